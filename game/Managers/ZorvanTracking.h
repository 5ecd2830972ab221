#pragma once
// Placeholder of the game's analytics facade: the calls the board, the level driver and
// the popups make, recording nothing until the analytics task fills them in. The ad
// wrappers ask a stand-in ad service that never has an ad ready.
#include <functional>
#include <optional>
#include <string>

#include "game/Configs/GameConfigs.h"
#include "game/PopupFactory/PopupAnalytics.h"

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
    static void LogUseBoosterUA() {}
    static void LogCompleteTutGameplay(int /*level*/) {}
    static void ClickIcon(const std::string& /*icon*/, int /*level*/, const std::string& /*screen*/,
                          const std::string& /*placement*/) {}

    // ---- Screens: popups report their opening, closing and time on top ----
    // The current screen of GameManager (read by the ad wrappers and the analytics).
    static void SetCurrentScreenName(EScreen screen);
    static void LogShowUI(const std::string& openBy, int level, const std::string& name, const std::string& screen,
                          const std::string& placement, const std::string& action) {
        PopupAnalytics::LogShowUI(openBy, level, name, screen, placement, action);
    }
    static void LogSpentTime(int level, const std::string& name, const std::string& screen,
                             const std::string& placement, float time) {
        PopupAnalytics::LogSpentTime(level, name, screen, placement, time);
    }

    // ---- Full-screen ads ----
    // The ad service as the facade asks it. Until the kit's ad service exists nothing is
    // ever ready: an interstitial's continuation runs at once and a video only toasts.
    class AdService {
    public:
        virtual ~AdService() = default;
        virtual bool IsInterstitialAdsReady() { return false; }
        virtual bool IsVideoAdsReady() { return false; }
        // Runs the continuation exactly once, when the ad is over or refused.
        virtual void ShowInterstitial(std::function<void()> continuation) {
            if (continuation) continuation();
        }
        virtual void ShowVideoAds(std::function<void()> /*reward*/) {}
    };
    // Null puts the nothing-ready service back.
    static void UseAds(AdService* ads);
    static AdService& Ads();

    static constexpr const char* kNoVideoText = "No videos available!";
    // Without a ready interstitial the action runs at once.
    static void ShowInterstitial(int level, const std::string& screen, const std::string& placement,
                                 std::function<void()> action, int loadingIndex);
    // Without a ready video: the toast and nothing else.
    static void PlayVideoAds(const std::string& itemId, std::function<void()> reward, const std::string& itemType,
                             const std::string& screen, const std::string& placement);
};

}  // namespace game
