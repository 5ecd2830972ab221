#pragma once
// The player record: progress, coins, booster stock and a few counters, kept as one
// JSON text in the preference "PlayerData" and rewritten whole after each change.
// Keys are the field names in declaration order; enums are written as integers.
#include <optional>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "platform/engine/DateTime.h"

namespace game {

struct Level {
    int currentLevel = 0;
    int playCount = 0;  // level starts since the level number last changed
    bool operator==(const Level&) const = default;
};

struct Booster {
    BoosterType type = BoosterType::sorting_guest;
    int amount = 0;
    std::string unlimitedTimeEnd;  // carried, not read by the game

    Booster() = default;
    Booster(BoosterType t, int a, std::string end) : type(t), amount(a), unlimitedTimeEnd(std::move(end)) {}
    bool operator==(const Booster&) const = default;
};

struct PlayerData {
    int preLevel = 0;      // the level just won
    Level saveLevelData;   // current level and its play count
    int nextLevel = 1;     // the file actually loaded at the last level start
    int realLevel = 1;     // current level when it has a file, else the level count + 1
    std::string timeFirstOpen;  // "MM/dd/yyyy hh:mm:ss tt", UTC
    int coins = 0;
    std::vector<Booster> boosters;
    std::vector<int> restoredPacks;  // ShopItemKey values
    int numShowAds = 0;
    int numCompleteRewardAds = 0;
    int buyCount = 0;

    bool operator==(const PlayerData&) const = default;

    // The record of a first run: level 1, 100 coins, one of each booster.
    static PlayerData NewRecord(const engine::DateTime& now);

    // The first entry of that type, or null.
    Booster* FindBooster(BoosterType type);
    const Booster* FindBooster(BoosterType type) const;

    // Compact JSON, field order as declared.
    std::string ToJson() const;
    // nullopt when the text is not a JSON object (why goes to *error). A missing key
    // keeps its default; a field of the wrong kind is logged and keeps its default; a
    // booster entry of an unknown type is logged and left out. A record without a
    // level, or below level 1, reads as level 1; without coins, as a new record's
    // coins; booster types it lacks are added as a new record has them (an older
    // record may not know them). What was wrong beyond a missing optional field (a
    // wrong kind, a missing `saveLevelData.currentLevel` or `coins`) is listed in
    // *damage: the stored text then deserves a copy before it is replaced.
    static std::optional<PlayerData> FromJson(const std::string& text, std::string* error = nullptr,
                                              std::vector<std::string>* damage = nullptr);
};

}  // namespace game
