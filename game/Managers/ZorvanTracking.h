#pragma once
// Placeholder of the game's analytics facade: the calls the board and the level driver
// make, recording nothing until the analytics task fills them in. Rewarded videos are
// never available yet.
#include <functional>
#include <optional>
#include <string>

namespace game {

// The kinds of level start the level-start event tells apart.
enum class StartLevelType : int { New = 0, Revive = 1, NextPhase = 2 };

class ZorvanTracking {
public:
    using OptText = std::optional<std::string>;
    static void LogEarnCurrency(const std::string& /*currencyName*/, const std::string& /*currencyType*/,
                                int /*value*/, const std::string& /*screen*/, const std::string& /*placement*/,
                                const std::string& /*source*/, int /*level*/, const OptText& /*spendItemType*/,
                                const OptText& /*spendItemId*/, bool /*isFirstBuy*/) {}
    static void LogUseBooster(int /*level*/, const std::string& /*boosterName*/) {}
    static void LogSpendCurrency(const std::string& /*currencyName*/, const std::string& /*currencyType*/,
                                 int /*value*/, const std::string& /*screen*/, const std::string& /*placement*/,
                                 const OptText& /*itemType*/, const OptText& /*itemId*/) {}
    static void LogLevelStart(int /*level*/, bool /*isFirstPlay*/, StartLevelType /*type*/,
                              const std::string& /*continueWith*/, int /*continueTimes*/) {}
    static void LogLevelEnd(int /*level*/, int /*useBoosterCount*/, bool /*success*/, int /*playTime*/,
                            bool /*isFirstPlay*/, const std::string& /*loseCause*/, int /*moveCount*/,
                            int /*score*/, const std::string& /*continueWith*/, int /*continueTimes*/) {}
    static void LogLevelUp(int /*level*/) {}
    static void LogCompleteLevelUA(int /*level*/) {}
    static void LogSpentTime(int /*level*/, const std::string& /*name*/, const std::string& /*screen*/,
                             const std::string& /*placement*/, float /*time*/) {}
    // No video is ever ready yet: the player gets the notice and no reward.
    static void PlayVideoAds(const std::string& itemId, std::function<void()> reward, const std::string& itemType,
                             const std::string& screen, const std::string& placement);
};

}  // namespace game
