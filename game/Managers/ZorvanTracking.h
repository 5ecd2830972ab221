#pragma once
// The game's one entry point to analytics and to the two full-screen ad kinds, all
// static. Event operations fill one of the kit's event objects and post it (the
// attribution flag only where noted); milestones send a plain named event to the
// attribution service and then to Firebase; the ad wrappers ask the kernel's ad
// service and add their events and counters. The location is GameManager's at the
// moment of the call; a service that is not registered counts as not ready.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "sdk/tracking_module/LogParameter.h"
#include "sdk/tracking_module/ZorvanLogEvents.h"
#include "sdk/tracking_module/ZorvanLogLevel.h"

namespace game {

using ZorvanSdk::StartLevelType;

// Names of the plain milestone events.
enum class EventNameUA {
    start_level = 0,
    complete_level = 1,
    complete_tut_gameplay = 2,
    complete_tut_booster = 3,
    complete_rwd = 4,
    show_rwd = 5,
    paid_ad_impression = 6,
    use_booster_ua = 7,
    click_icon_shortcut_ua = 8,
    earn_virtual_currency_ua = 9,
};
const char* ToString(EventNameUA e);

class ZorvanTracking {
public:
    enum class EventNameEnum {
        complete_level = 0,
        complete_tut_gameplay = 1,
        complete_tut_booster = 2,
        complete_rwd = 3,
        paid_ad_impression = 4,
        complete_scene_time = 5,
    };
    static const char* ToString(EventNameEnum e);

    using OptText = std::optional<std::string>;
    using ShowRateOpenBy = ZorvanSdk::ZorvanLogShowRate::ShowRateOpenBy;
    using ShowRateAction = ZorvanSdk::ZorvanLogShowRate::ShowRateAction;

    // ---- events (attribution flag in brackets) ----
    static void LogLevelStart(int level, bool isFirstPlay, StartLevelType type, const std::string& continueWith,
                              int continueTimes);
    static void LogLevelEnd(int level, int useBoosterCount, bool success, int playTime, bool isFirstPlay,
                            const std::string& loseCause, int moveCount, int score, const std::string& continueWith,
                            int continueTimes);  // [yes]
    static void LogLevelUp(int level);
    static void LogUseBooster(int level, const std::string& name);  // [yes]
    static void LogEarnCurrency(const std::string& currencyName, const std::string& currencyType, int value,
                                const std::string& screen, const std::string& placement, const std::string& source,
                                int level, const OptText& spendItemType, const OptText& spendItemId,
                                bool isFirstBuy);  // [yes]
    // The level is the record's current level.
    static void LogSpendCurrency(const std::string& currencyName, const std::string& currencyType, int value,
                                 const std::string& screen, const std::string& placement, const OptText& earnItemType,
                                 const OptText& earnItemId);  // [yes]
    // A screen_view only when the screen changes.
    static void SetCurrentScreenName(EScreen screen);
    static void LogShowUI(const std::string& openBy, int level, const std::string& name, const std::string& screen,
                          const std::string& placement, const std::string& action);
    // time_msec = round-half-even(time x 1000).
    static void LogSpentTime(int level, const std::string& name, const std::string& screen,
                             const std::string& placement, float time);
    static void ClickIcon(const std::string& icon, int level, const std::string& screen, const std::string& placement);

    // ---- events the game does not send yet ----
    static void LogEventTutorialStart(const std::string& phase, int step);
    static void LogEventTutorialFinish(const std::string& phase, int step);  // [yes]
    static void LogShowRate(ShowRateOpenBy who, ShowRateAction value);
    static void LogCompleteSceneTime(int level, int timeMsec, const std::string& placement);
    static void LogOpenShop();
    // [yes], then DataManager::BuyItem.
    static void LogBuyShopItem(const std::string& itemType, const std::string& itemId, float value,
                               const std::string& currency, bool isFirstBuy);

    // ---- milestones ----
    static void LogStartLevelUA(int level);     // start_level_007, listed levels only
    static void LogCompleteLevelUA(int level);  // complete_level_7, listed levels only
    static void LogCompleteTutGameplay(int level);
    static void LogCompleteTutBooster(int level);
    static void LogUseBoosterUA();
    static void LogShowRewardAdsUA();
    static void LogClickIconShortcutUA();
    static void LogEarnVirtualCurrencyUA();
    // Count the request in the record; paid_ad_impression, paid_ad_impression_05 ... _50.
    static void LogShowAdsUA();
    // Count the reward in the record; complete_rwd, complete_rwd_02 ... _15.
    static void LogCompleteRewardAdsUA();
    static void LogCompleteRewardAds(int times);
    static void LogCountShowAds(int times);
    static void SendEventAF(const std::string& name);
    static void SendEventFireBase(const std::string& name);
    static void SendEventFireBase(const std::string& name, const std::vector<ZorvanSdk::LogParameter>& parameters);

    // ---- full-screen ads ----
    static constexpr const char* kNoVideoText = "No videos available!";
    // Without a ready interstitial the action runs at once.
    static void ShowInterstitial(int level, const std::string& screen, const std::string& placement,
                                 std::function<void()> action, int loadingIndex);
    // Without a ready video: the toast and nothing else.
    static void PlayVideoAds(const std::string& itemId, std::function<void()> reward, const std::string& itemType,
                             const std::string& screen, const std::string& placement);

private:
    static void SendMilestone(const std::string& name);
};

}  // namespace game
