#pragma once
// Game constants and the few process-wide values the game keeps beside them.
#include <vector>

namespace game {

struct GameDefine {
    static constexpr int DEFAULT_COIN = 100;  // coins of a new player record
    static constexpr int COIN_REVIVE = 3000;  // coin price of a revive
    static constexpr int COIN_WIN = 200;      // coins for a won level

    // Number of built-in level files; 1 until they are counted at start.
    static inline int MAX_LEVEL = 1;

    // Levels that send the start-level and complete-level milestones.
    static const std::vector<int> LOG_LEVEL_TRACKING;
    // Counts of completed rewarded videos that send a milestone.
    static const std::vector<int> LOG_COMPLETE_REWARD_ADS;
    // Counts of full-screen ad requests that send a milestone.
    static const std::vector<int> LOG_SHOW_ADS;

    static bool Contains(const std::vector<int>& list, int value);
};

}  // namespace game
