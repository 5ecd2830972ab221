/*
 * Creates, searches, writes and reads the player record. Writing puts every field into one ordered
 * JSON object. Reading starts from a default record, overwrites what the text supplies in usable
 * form and then repairs the rest, so only text that is not a JSON object is refused. Problems go
 * to the log as they are met, and those that mean stored data was lost or unusable are also
 * collected for the caller.
 */
#include "game/Configs/PlayerData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "game/Configs/GameDefine.h"
#include "game/Utils/Helper.h"
#include "game/Utils/JsonFields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Json.h"

namespace game {

namespace {
using ordered = nlohmann::ordered_json;

// The types every record must hold. NewRecord and the repair in FromJson both walk this list, so a
// type added here also reaches players with an existing record. Its order is the order of the
// entries in a new record.
constexpr BoosterType kBoosterOrder[] = {BoosterType::sorting_guest, BoosterType::shuffle_car,
                                         BoosterType::parking_vip, BoosterType::magnet};
}  // namespace

// Fields not set here, such as preLevel and the counters, keep their defaults from the struct.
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

// With duplicate entries of a type the first one wins. The pointer goes into the vector, so adding
// a booster can leave it dangling.
Booster* PlayerData::FindBooster(BoosterType type) {
    for (Booster& b : boosters)
        if (b.type == type) return &b;
    return nullptr;
}

const Booster* PlayerData::FindBooster(BoosterType type) const {
    // Casting const away is sound because the other overload only reads, and the result becomes
    // const again on return.
    return const_cast<PlayerData*>(this)->FindBooster(type);
}

std::string PlayerData::ToJson() const {
    // ordered_json keeps the order of insertion, where plain nlohmann::json would sort the keys.
    // The order of these statements is thus the order in the stored text.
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

// *error is written only when nullopt is returned and *damage only when a record is, so a caller
// should not read either one in the other case.
std::optional<PlayerData> PlayerData::FromJson(const std::string& text, std::string* error,
                                               std::vector<std::string>* damage) {
    engine::JsonParse parsed = engine::ParseJson(text);
    const nlohmann::json& j = parsed.value;
    if (!parsed.ok() || !j.is_object()) {
        if (error) *error = !parsed.ok() ? parsed.error : "not a JSON object";
        return std::nullopt;
    }
    const JsonFields f("PlayerData");
    std::vector<std::string> found;
    // A read that fails has logged why; the field is then damaged.
    auto check = [&](bool ok, const std::string& field) {
        if (!ok) found.push_back(field + " has the wrong kind");
    };
    // A key holding null counts as absent, the same as no key at all.
    auto present = [](const nlohmann::json& o, const char* key) {
        auto it = o.find(key);
        return it != o.end() && !it->is_null();
    };
    // The presence test has to come first: operator[] on a const object must not be given a key it
    // lacks.
    auto listOk = [&](const nlohmann::json& o, const char* key) { return !present(o, key) || o[key].is_array(); };

    PlayerData p;
    check(f.Int(j, "preLevel", p.preLevel, ""), "preLevel");
    // Set before any reading, because the default in Level is 0 and a field that cannot be read
    // keeps what it holds.
    p.saveLevelData.currentLevel = 1;
    if (!present(j, "saveLevelData")) {
        f.Error("", "'saveLevelData' is missing; level 1 is used");
        found.push_back("saveLevelData is missing");
    } else if (const nlohmann::json& level = j["saveLevelData"]; !level.is_object()) {
        f.Error("", "'saveLevelData' is not an object; level 1 is used");
        found.push_back("saveLevelData has the wrong kind");
    } else {
        if (!present(level, "currentLevel")) {
            f.Error("saveLevelData", "'currentLevel' is missing; level 1 is used");
            found.push_back("saveLevelData.currentLevel is missing");
        }
        check(f.Int(level, "currentLevel", p.saveLevelData.currentLevel, "saveLevelData"), "saveLevelData.currentLevel");
        check(f.Int(level, "playCount", p.saveLevelData.playCount, "saveLevelData"), "saveLevelData.playCount");
    }
    // A stored 0 or -3 becomes 1. This is logged but not added to the damage list, as the field
    // was there and of the right kind.
    if (p.saveLevelData.currentLevel < 1) {
        f.Error("saveLevelData", "'currentLevel' = " + std::to_string(p.saveLevelData.currentLevel) +
                                     " is below 1; level 1 is used");
        p.saveLevelData.currentLevel = 1;
    }
    check(f.Int(j, "nextLevel", p.nextLevel, ""), "nextLevel");
    check(f.Int(j, "realLevel", p.realLevel, ""), "realLevel");
    check(f.String(j, "timeFirstOpen", p.timeFirstOpen, ""), "timeFirstOpen");
    // The struct default is 0, so the starting amount is put in first. A missing key leaves 100,
    // while a stored 0 stays 0.
    p.coins = GameDefine::DEFAULT_COIN;
    if (!present(j, "coins")) {
        f.Error("", "'coins' is missing; " + std::to_string(p.coins) + " is used");
        found.push_back("coins is missing");
    }
    check(f.Int(j, "coins", p.coins, ""), "coins");

    check(listOk(j, "boosters"), "boosters");
    const nlohmann::json& boosters = f.List(j, "boosters", "");
    for (size_t i = 0; i < boosters.size(); ++i) {
        const std::string where = "boosters[" + std::to_string(i) + "]";
        const nlohmann::json& e = boosters[i];
        if (!e.is_object()) {
            f.Error(where, "is not an object; left out");
            found.push_back(where + " has the wrong kind");
            continue;
        }
        Booster b;
        // An entry is useless without its type, so it is dropped whole. A bad amount or end time
        // below costs only that field, and the entry stays.
        if (!f.Enum(e, "type", b.type, where)) {  // logged by the reader
            found.push_back(where + ".type is unknown");
            continue;
        }
        check(f.Int(e, "amount", b.amount, where), where + ".amount");
        check(f.String(e, "unlimitedTimeEnd", b.unlimitedTimeEnd, where), where + ".unlimitedTimeEnd");
        p.boosters.push_back(std::move(b));
    }
    std::string added;
    // Runs after the stored entries are in, so it adds only what they lack. A record with types 0
    // and 2 gains one each of 1 and 3, and the warning names "1, 3". A type stored with amount 0
    // is found and gets nothing.
    for (BoosterType t : kBoosterOrder)
        if (!p.FindBooster(t)) {
            p.boosters.emplace_back(t, 1, "");
            added += (added.empty() ? "" : ", ") + std::to_string(ToInt(t));
        }
    if (!added.empty()) engine::Debug::LogWarning("PlayerData: booster types " + added + " were missing; one of each is added");

    check(listOk(j, "restoredPacks"), "restoredPacks");
    const nlohmann::json& packs = f.List(j, "restoredPacks", "");
    for (size_t i = 0; i < packs.size(); ++i) {
        std::optional<long long> n = JsonFields::Integer(packs[i]);
        // The range is checked on the long long before the cast: 2147483648 would not fit an int
        // and is left out.
        if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
            f.Error("restoredPacks[" + std::to_string(i) + "]", JsonFields::Quote(packs[i]) + " is not a whole number; left out");
            found.push_back("restoredPacks[" + std::to_string(i) + "] has the wrong kind");
            continue;
        }
        p.restoredPacks.push_back(static_cast<int>(*n));
    }
    check(f.Int(j, "numShowAds", p.numShowAds, ""), "numShowAds");
    check(f.Int(j, "numCompleteRewardAds", p.numCompleteRewardAds, ""), "numCompleteRewardAds");
    check(f.Int(j, "buyCount", p.buyCount, ""), "buyCount");
    if (damage) *damage = std::move(found);
    return p;
}

}  // namespace game
