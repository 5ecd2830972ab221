/*
 * Holds the member lists of the shop enums and converts the shop table between JSON and packs with
 * nested rewards. Parse works from the outside in: a bad key drops a whole pack, a bad id or type
 * drops one reward, and the other fields never drop anything. The lookups then scan the packs and
 * rewards in file order, so the first of two duplicates wins.
 */
#include "game/SO/ShopSO.h"

#include <nlohmann/json.hpp>

#include "game/Utils/JsonFields.h"
#include "platform/engine/Json.h"

namespace game {

const std::array<EnumMember<ShopItemKey>, 16>& EnumTable<ShopItemKey>::Members() {
    using K = ShopItemKey;
    // The array's size is part of the type here and in the header, so a new key needs both raised.
    // A row too many does not compile, but a size too large compiles and leaves a
    // value-initialised entry at the end.
    static const std::array<EnumMember<K>, 16> m{{{K::None, "None"},
                                                  {K::NoAds, "NoAds"},
                                                  {K::Coin1, "Coin1"},
                                                  {K::Coin2, "Coin2"},
                                                  {K::Coin3, "Coin3"},
                                                  {K::Coin4, "Coin4"},
                                                  {K::Coin5, "Coin5"},
                                                  {K::Coin6, "Coin6"},
                                                  {K::StarterPack, "StarterPack"},
                                                  {K::JustFun, "JustFun"},
                                                  {K::CompactBundle, "CompactBundle"},
                                                  {K::SedanBundle, "SedanBundle"},
                                                  {K::SUVBundle, "SUVBundle"},
                                                  {K::LimousineBundle, "LimousineBundle"},
                                                  {K::PresidentialBundle, "PresidentialBundle"},
                                                  {K::SafetyNetBundle, "SafetyNetBundle"}}};
    return m;
}

const std::array<EnumMember<RewardID>, 9>& EnumTable<RewardID>::Members() {
    using R = RewardID;
    // RewardSO::Parse walks this list to report ids without an icon, so an id added here is also
    // expected in the icon table.
    static const std::array<EnumMember<R>, 9> m{{{R::noAds, "noAds"},
                                                 {R::noAds24h, "noAds24h"},
                                                 {R::coin, "coin"},
                                                 {R::live, "live"},
                                                 {R::unlimitedLives, "unlimitedLives"},
                                                 {R::shuffer_car, "shuffer_car"},
                                                 {R::sorting_guest, "sorting_guest"},
                                                 {R::parking_vip, "parking_vip"},
                                                 {R::magnet, "magnet"}}};
    return m;
}

const std::array<EnumMember<RewardType>, 3>& EnumTable<RewardType>::Members() {
    using T = RewardType;
    static const std::array<EnumMember<T>, 3> m{{{T::noAds, "noAds"}, {T::booster, "booster"}, {T::currency, "currency"}}};
    return m;
}

// Amounts are not summed: coin 500 followed by coin 200 gives 500. A reward that carries only a
// time has amount 0, which a caller cannot tell from a missing reward.
int ShopPack::GetRewardAmount(RewardID id) const {
    for (const Reward& r : rewards)
        if (r.id == id) return r.amount;
    return 0;
}

// The pointer leads into packs, so it lasts only as long as this table and while packs is not
// changed.
const ShopPack* ShopSO::GetShopPack(ShopItemKey key) const {
    for (const ShopPack& p : packs)
        if (p.key == key) return &p;
    return nullptr;
}

std::optional<ShopSO> ShopSO::Parse(const std::string& text, const std::string& source) {
    const JsonFields f(source);
    nlohmann::json j = engine::ParseJson(text).value;
    if (j.is_discarded() || !j.is_object()) {
        f.Error("", "not a JSON object");
        return std::nullopt;
    }
    ShopSO so;
    const nlohmann::json& rows = f.List(j, "packs", "");
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "packs[" + std::to_string(i) + "]";
        const nlohmann::json& r = rows[i];
        if (!r.is_object()) {
            f.Error(where, "is not an object; left out");
            continue;
        }
        ShopPack p;
        // The key is the one field a pack cannot do without, and it is read first so that nothing
        // else is parsed for a pack that is dropped.
        if (!f.Enum(r, "key", p.key, where)) continue;
        f.String(r, "name", p.name, where);
        const nlohmann::json& rewards = f.List(r, "rewards", where);
        for (size_t k = 0; k < rewards.size(); ++k) {
            // Carries the pack's place along, as in "packs[2] rewards[0]". Both indexes count
            // left-out entries, so they match the file.
            const std::string rw = where + " rewards[" + std::to_string(k) + "]";
            const nlohmann::json& e = rewards[k];
            if (!e.is_object()) {
                f.Error(rw, "is not an object; left out");
                continue;
            }
            Reward reward;
            // The || stops at a bad id, so the type is then not read and only one of the two is
            // reported. The pack itself stays, even if it ends up with no rewards.
            if (!f.Enum(e, "id", reward.id, rw) || !f.Enum(e, "type", reward.type, rw)) continue;
            // The results of these two reads are ignored: a reward is kept whether it gives an
            // amount, a time, both or neither.
            f.Int(e, "amount", reward.amount, rw);
            f.Float(e, "time", reward.time, rw);
            p.rewards.push_back(reward);
        }
        f.Float(r, "costValue", p.costValue, where);
        f.Int(r, "limitBuyCount", p.limitBuyCount, where);
        f.String(r, "packIcon", p.packIcon, where);
        so.packs.push_back(std::move(p));
    }
    return so;
}

// Writes enums as their numbers, so renaming a member leaves the file as it is but renumbering one
// changes its meaning. The ordered JSON type keeps the fields in the order given here.
std::string ShopSO::ToJson() const {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const ShopPack& p : packs) {
        nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
        for (const Reward& r : p.rewards)
            rewards.push_back(
                {{"id", ToInt(r.id)}, {"type", ToInt(r.type)}, {"amount", r.amount}, {"time", ShortFloat(r.time)}});
        rows.push_back({{"name", p.name},
                        {"rewards", std::move(rewards)},
                        {"costValue", ShortFloat(p.costValue)},
                        {"limitBuyCount", p.limitBuyCount},
                        {"packIcon", p.packIcon},
                        {"key", ToInt(p.key)}});
    }
    nlohmann::ordered_json j;
    j["packs"] = std::move(rows);
    return j.dump(2);
}

}  // namespace game
