#include "game/Configs/PlayerData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "game/Configs/GameDefine.h"
#include "game/Utils/Helper.h"
#include "game/Utils/JsonFields.h"
#include "platform/engine/Json.h"

namespace game {

namespace {
using ordered = nlohmann::ordered_json;

constexpr BoosterType kBoosterOrder[] = {BoosterType::sorting_guest, BoosterType::shuffle_car,
                                         BoosterType::parking_vip, BoosterType::magnet};
}  // namespace

PlayerData PlayerData::NewRecord(const engine::DateTime& now) {
    PlayerData p;
    p.saveLevelData = {1, 0};
    p.timeFirstOpen = Helper::DateTimeToString(now);
    p.coins = GameDefine::DEFAULT_COIN;
    for (BoosterType t : kBoosterOrder) p.boosters.emplace_back(t, 1, "");
    p.nextLevel = 1;
    p.realLevel = 1;
    return p;
}

Booster* PlayerData::FindBooster(BoosterType type) {
    for (Booster& b : boosters)
        if (b.type == type) return &b;
    return nullptr;
}

const Booster* PlayerData::FindBooster(BoosterType type) const {
    return const_cast<PlayerData*>(this)->FindBooster(type);
}

std::string PlayerData::ToJson() const {
    ordered j;
    j["preLevel"] = preLevel;
    j["saveLevelData"] = ordered{{"currentLevel", saveLevelData.currentLevel}, {"playCount", saveLevelData.playCount}};
    j["nextLevel"] = nextLevel;
    j["realLevel"] = realLevel;
    j["timeFirstOpen"] = timeFirstOpen;
    j["coins"] = coins;
    ordered list = ordered::array();
    for (const Booster& b : boosters)
        list.push_back(ordered{{"type", ToInt(b.type)}, {"amount", b.amount}, {"unlimitedTimeEnd", b.unlimitedTimeEnd}});
    j["boosters"] = std::move(list);
    j["restoredPacks"] = restoredPacks;
    j["numShowAds"] = numShowAds;
    j["numCompleteRewardAds"] = numCompleteRewardAds;
    j["buyCount"] = buyCount;
    return j.dump();
}

std::optional<PlayerData> PlayerData::FromJson(const std::string& text, std::string* error) {
    engine::JsonParse parsed = engine::ParseJson(text);
    const nlohmann::json& j = parsed.value;
    if (!parsed.ok() || !j.is_object()) {
        if (error) *error = !parsed.ok() ? parsed.error : "not a JSON object";
        return std::nullopt;
    }
    const JsonFields f("PlayerData");
    PlayerData p;
    f.Int(j, "preLevel", p.preLevel, "");
    if (auto it = j.find("saveLevelData"); it != j.end() && !it->is_null()) {
        if (it->is_object()) {
            f.Int(*it, "currentLevel", p.saveLevelData.currentLevel, "saveLevelData");
            f.Int(*it, "playCount", p.saveLevelData.playCount, "saveLevelData");
        } else {
            f.Error("", "'saveLevelData' is not an object; level 0 is kept");
        }
    }
    f.Int(j, "nextLevel", p.nextLevel, "");
    f.Int(j, "realLevel", p.realLevel, "");
    f.String(j, "timeFirstOpen", p.timeFirstOpen, "");
    f.Int(j, "coins", p.coins, "");
    const nlohmann::json& boosters = f.List(j, "boosters", "");
    for (size_t i = 0; i < boosters.size(); ++i) {
        const std::string where = "boosters[" + std::to_string(i) + "]";
        const nlohmann::json& e = boosters[i];
        if (!e.is_object()) {
            f.Error(where, "is not an object; left out");
            continue;
        }
        Booster b;
        if (!f.Enum(e, "type", b.type, where)) continue;  // logged by the reader
        f.Int(e, "amount", b.amount, where);
        f.String(e, "unlimitedTimeEnd", b.unlimitedTimeEnd, where);
        p.boosters.push_back(std::move(b));
    }
    const nlohmann::json& packs = f.List(j, "restoredPacks", "");
    for (size_t i = 0; i < packs.size(); ++i) {
        std::optional<long long> n = JsonFields::Integer(packs[i]);
        if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
            f.Error("restoredPacks[" + std::to_string(i) + "]", JsonFields::Quote(packs[i]) + " is not a whole number; left out");
            continue;
        }
        p.restoredPacks.push_back(static_cast<int>(*n));
    }
    f.Int(j, "numShowAds", p.numShowAds, "");
    f.Int(j, "numCompleteRewardAds", p.numCompleteRewardAds, "");
    f.Int(j, "buyCount", p.buyCount, "");
    return p;
}

}  // namespace game
