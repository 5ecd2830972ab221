/*
 * Turns game calls into analytics events, milestone names and ad requests. Event methods fill an
 * event object, post it and in some cases write a log line; context the caller does not pass comes
 * from GameManager (location, screen) and DataManager (level, ad counters). Milestones go through
 * SendMilestone, and the counted ones first raise and save a counter in the player record. The ad
 * wrappers combine these pieces: they check readiness, update the counters, fill the event and
 * hand it to the ad service with a callback. Missing managers or services lead to fallback values
 * or skipped sends.
 */
#include "game/Managers/ZorvanTracking.h"

#include "game/Configs/GameDefine.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/GameManager.h"
#include "game/PopupFactory/PopupManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Numbers.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/AppFlyerController.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"

namespace game {

using namespace ZorvanSdk;

namespace {

// Empty when there is no GameManager, so events can still be posted without one.
std::string Location() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->location : std::string();
}

// The member name of the current screen.
std::string CurrentScreenName() {
    // Falls back to Home without a GameManager; otherwise it is the screen last stored by
    // SetCurrentScreenName or set directly on the manager.
    GameManager* gm = GameManager::Instance();
    return EnumName(gm ? gm->eScreen : EScreen::Home);
}

// The record's saved current level.
int RecordLevel() {
    // 0 stands for a missing record, so the events that use it still carry a number.
    DataManager* data = DataManager::Instance();
    return data ? data->playerData.saveLevelData.currentLevel : 0;
}

// The event fields hold plain strings, so an absent option is posted as empty text and cannot be
// told apart from an option that holds an empty string.
std::string Text(const ZorvanTracking::OptText& t) { return t.value_or(std::string()); }

void Log(const std::string& line) { engine::Debug::Log("ZorvanTracking: " + line); }

// Adds one to a counter of the record and saves it; nothing without a record.
std::optional<int> CountInRecord(int PlayerData::*counter) {
    // The pointer to member lets one function serve each counter. The raised value is saved at
    // once, before the caller decides whether it is a milestone, so counts that send nothing are
    // kept too. An empty result tells the caller to stop, as there is no count to compare.
    DataManager* data = DataManager::Instance();
    if (!data) return std::nullopt;
    const int count = ++(data->playerData.*counter);
    data->Save();
    return count;
}

// The milestone of a counted series: the bare name first, then name_02, name_03 ...
std::string PaddedCount(const std::string& name, int count) {
    // Count 1 gives the bare name, 5 gives name_05 and 12 gives name_12. The width of two is a
    // minimum for the number, unlike PlainCount, which never pads.
    return count == 1 ? name : name + "_" + engine::numbers::ZeroPad(count, 2);
}

// The bare name for one time, name_2, name_3 ... after.
std::string PlainCount(const std::string& name, int times) {
    // Anything up to 1, including 0, gives the bare name; 3 gives name_3.
    return times > 1 ? name + "_" + std::to_string(times) : name;
}

}  // namespace

// These strings are sent as event names or as the start of one, so editing one changes what the
// services receive. The return after the switch is reached only by a value outside the enum.
const char* ToString(EventNameUA e) {
    switch (e) {
        case EventNameUA::start_level: return "start_level";
        case EventNameUA::complete_level: return "complete_level";
        case EventNameUA::complete_tut_gameplay: return "complete_tut_gameplay";
        case EventNameUA::complete_tut_booster: return "complete_tut_booster";
        case EventNameUA::complete_rwd: return "complete_rwd";
        case EventNameUA::show_rwd: return "show_rwd";
        case EventNameUA::paid_ad_impression: return "paid_ad_impression";
        case EventNameUA::use_booster_ua: return "use_booster_ua";
        case EventNameUA::click_icon_shortcut_ua: return "click_icon_shortcut_ua";
        case EventNameUA::earn_virtual_currency_ua: return "earn_virtual_currency_ua";
    }
    return "";
}

// Inside the class this overload hides the free ToString, which is why the milestone methods write
// game::ToString for an EventNameUA and plain ToString for an EventNameEnum.
const char* ZorvanTracking::ToString(EventNameEnum e) {
    switch (e) {
        case EventNameEnum::complete_level: return "complete_level";
        case EventNameEnum::complete_tut_gameplay: return "complete_tut_gameplay";
        case EventNameEnum::complete_tut_booster: return "complete_tut_booster";
        case EventNameEnum::complete_rwd: return "complete_rwd";
        case EventNameEnum::paid_ad_impression: return "paid_ad_impression";
        case EventNameEnum::complete_scene_time: return "complete_scene_time";
    }
    return "";
}

// ---- events ----

void ZorvanTracking::LogLevelStart(int level, bool isFirstPlay, StartLevelType type, const std::string& continueWith,
                                   int continueTimes) {
    auto log = ZorvanLogLevelStart::Make();
    log->level = level;
    log->phase = 0;
    log->mode = "classic";
    log->continue_with = continueWith;
    log->start_level_type = type;
    log->is_first_play = isFirstPlay;
    log->setUserProperty = true;
    log->continue_times = continueTimes;
    log->Post(false);
    Log("level_start " + std::to_string(level) + (isFirstPlay ? " first play" : ""));
}

void ZorvanTracking::LogLevelEnd(int level, int useBoosterCount, bool success, int playTime, bool isFirstPlay,
                                 const std::string& loseCause, int moveCount, int score, const std::string& continueWith,
                                 int continueTimes) {
    // The outcome fields go in through Make and the rest are set before Post. The lose cause is
    // put in the event for wins too; only the log line leaves it out.
    auto log = ZorvanLogLevelEnd::Make(level, 0, playTime, success, isFirstPlay, std::string("classic"));
    log->lose_cause = loseCause;
    log->use_booster_count = useBoosterCount;
    log->continue_with = continueWith;
    log->continue_times = continueTimes;
    log->move_count = moveCount;
    log->score = score;
    log->Post(true);
    Log("level_end " + std::to_string(level) + (success ? " won" : " lost " + loseCause));
}

void ZorvanTracking::LogLevelUp(int level) {
    auto log = ZorvanLogLevelUp::Make();
    log->level = level;
    log->Post(false);
}

void ZorvanTracking::LogUseBooster(int level, const std::string& name) {
    auto log = ZorvanLogUseBooster::Make();
    log->name = name;
    log->level = level;
    log->phase = 0;
    log->mode = "classic";
    log->Post(true);
    Log("use_booster " + name);
}

void ZorvanTracking::LogEarnCurrency(const std::string& currencyName, const std::string& currencyType, int value,
                                     const std::string& screen, const std::string& placement, const std::string& source,
                                     int level, const OptText& spendItemType, const OptText& spendItemId,
                                     bool isFirstBuy) {
    auto log = ZorvanLogEarnVirtualCurrency::Make();
    log->virtual_currency_name = currencyName;
    log->virtual_currency_type = currencyType;
    log->value = value;
    log->location = Location();
    log->screen = screen;
    log->placement = placement;
    log->source = source;
    // What was given in exchange is optional: an earning without it posts both fields as empty
    // text.
    log->spend_item_type = Text(spendItemType);
    log->spend_item_id = Text(spendItemId);
    log->is_first_buy = isFirstBuy;
    // The level is the caller's here, whereas LogSpendCurrency reads it from the record, so the
    // two can differ if the record has already moved to another level.
    log->level = level;
    log->Post(true);
    Log("earn " + std::to_string(value) + " " + currencyName + " at " + placement);
}

void ZorvanTracking::LogSpendCurrency(const std::string& currencyName, const std::string& currencyType, int value,
                                      const std::string& screen, const std::string& placement,
                                      const OptText& earnItemType, const OptText& earnItemId) {
    auto log = ZorvanLogSpendVirtualCurrency::Make();
    log->virtual_currency_name = currencyName;
    log->virtual_currency_type = currencyType;
    log->value = value;
    log->location = Location();
    log->screen = screen;
    log->placement = placement;
    log->earn_item_type = Text(earnItemType);
    log->earn_item_id = Text(earnItemId);
    log->level = RecordLevel();
    log->phase = 0;
    log->Post(true);
    Log("spend " + std::to_string(value) + " " + currencyName + " at " + placement);
}

void ZorvanTracking::SetCurrentScreenName(EScreen screen) {
    GameManager* gm = GameManager::Instance();
    // Repeating the current screen posts nothing, so callers may set it freely. Without a
    // GameManager there is nowhere to remember the screen, and no event is sent either.
    if (!gm || gm->eScreen == screen) return;
    // Stored before posting, so later calls that read CurrentScreenName, such as LogOpenShop,
    // report the new screen.
    gm->eScreen = screen;
    auto log = ZorvanLogScreenView::Make();
    log->screen_name = EnumName(screen);
    log->screen_class = log->screen_name;
    log->Post(false);
}

void ZorvanTracking::LogShowUI(const std::string& openBy, int level, const std::string& name, const std::string& screen,
                               const std::string& placement, const std::string& action) {
    auto log = ZorvanLogShowUi::Make();
    log->name = name;
    log->open_by = openBy;
    log->level = level;
    log->location = Location();
    log->screen = screen;
    log->placement = placement;
    log->action = action;
    log->Post(false);
}

void ZorvanTracking::LogSpentTime(int level, const std::string& name, const std::string& screen,
                                  const std::string& placement, float time) {
    auto log = ZorvanLogSpentTime::Make();
    log->level = level;
    log->location = Location();
    log->screen = screen;
    log->placement = placement;
    log->name = name;
    // The product in single precision, as the float argument gives it; halves go to even.
    const float ms = time * 1000.0f;
    log->time_msec = static_cast<int64_t>(engine::numbers::RoundHalfEven(static_cast<double>(ms)));
    log->Post(false);
}

void ZorvanTracking::ClickIcon(const std::string& icon, int level, const std::string& screen,
                               const std::string& placement) {
    auto log = ZorvanLogClickIconShortcut::Make(icon);
    log->level = level;
    log->location = Location();
    log->screen = screen;
    log->placement = placement;
    log->Post(false);
}

void ZorvanTracking::LogEventTutorialStart(const std::string& phase, int step) {
    ZorvanLogTutorialBegin::Make(phase, step)->Post(false);
}

void ZorvanTracking::LogEventTutorialFinish(const std::string& phase, int step) {
    ZorvanLogTutorialComplete::Make(phase, step)->Post(true);
}

void ZorvanTracking::LogShowRate(ShowRateOpenBy who, ShowRateAction value) {
    auto log = ZorvanLogShowRate::Make();
    log->open_by = who;
    log->action = value;
    log->Post(false);
}

void ZorvanTracking::LogCompleteSceneTime(int level, int timeMsec, const std::string& placement) {
    auto log = ZorvanCompleteSceneTime::Make();
    log->placement = placement;
    log->millisecond = timeMsec;
    log->level = level;
    log->Post(false);
}

void ZorvanTracking::LogOpenShop() {
    auto log = ZorvanLogOpenShop::Make();
    log->level = RecordLevel();
    // The placement is the screen stored at this moment, so a caller that also switches screens
    // decides by its order of calls which name is reported.
    log->placement = CurrentScreenName();
    log->Post(false);
}

void ZorvanTracking::LogBuyShopItem(const std::string& itemType, const std::string& itemId, float value,
                                    const std::string& currency, bool isFirstBuy) {
    auto log = ZorvanLogBuyShopItem::Make();
    log->level = RecordLevel();
    log->placement = CurrentScreenName();
    log->currency = currency;
    log->item_id = itemId;
    log->is_first_buy = isFirstBuy;
    log->value = value;
    log->item_type = itemType;
    log->Post(true);
    // Follows the post, so the event is built and sent before DataManager handles the purchase.
    // Without a DataManager the event still goes out, with level 0.
    if (DataManager* data = DataManager::Instance()) data->BuyItem();
}

// ---- milestones ----

void ZorvanTracking::SendMilestone(const std::string& name) {
    // Each sender looks up its own service, so a missing attribution service does not keep the
    // milestone from Firebase, or the other way round.
    SendEventAF(name);
    SendEventFireBase(name);
}

void ZorvanTracking::LogStartLevelUA(int level) {
    // A level outside the tracking list sends nothing at all.
    if (!GameDefine::Contains(GameDefine::LOG_LEVEL_TRACKING, level)) return;
    // Padded to three digits, while LogCompleteLevelUA does not pad: level 12 gives
    // start_level_012 but complete_level_12.
    SendMilestone(std::string(game::ToString(EventNameUA::start_level)) + "_" + engine::numbers::ZeroPad(level, 3));
}

void ZorvanTracking::LogCompleteLevelUA(int level) {
    if (!GameDefine::Contains(GameDefine::LOG_LEVEL_TRACKING, level)) return;
    SendMilestone(std::string(game::ToString(EventNameUA::complete_level)) + "_" + std::to_string(level));
}

// Not filtered by the level list, unlike the two methods above. TutorialManager calls it at the
// end of each run, so finishing on level 1 sends complete_tut_gameplay_1.
void ZorvanTracking::LogCompleteTutGameplay(int level) {
    SendMilestone(std::string(game::ToString(EventNameUA::complete_tut_gameplay)) + "_" + std::to_string(level));
}

void ZorvanTracking::LogCompleteTutBooster(int level) {
    SendMilestone(std::string(game::ToString(EventNameUA::complete_tut_booster)) + "_" + std::to_string(level));
}

// The next four send a fixed name on each call, with no counter, level or list to limit them.
void ZorvanTracking::LogUseBoosterUA() { SendMilestone(game::ToString(EventNameUA::use_booster_ua)); }
void ZorvanTracking::LogShowRewardAdsUA() { SendMilestone(game::ToString(EventNameUA::show_rwd)); }
void ZorvanTracking::LogClickIconShortcutUA() { SendMilestone(game::ToString(EventNameUA::click_icon_shortcut_ua)); }
void ZorvanTracking::LogEarnVirtualCurrencyUA() {
    SendMilestone(game::ToString(EventNameUA::earn_virtual_currency_ua));
}

void ZorvanTracking::LogShowAdsUA() {
    // Interstitials and rewarded videos share this counter: two interstitials and then one video
    // bring it to 3.
    const std::optional<int> count = CountInRecord(&PlayerData::numShowAds);
    // The empty check has to come first, since reading the value of an empty optional is
    // undefined. A count that is not listed has still been saved and brings the next listed one
    // closer.
    if (!count || !GameDefine::Contains(GameDefine::LOG_SHOW_ADS, *count)) return;
    SendMilestone(PaddedCount(game::ToString(EventNameUA::paid_ad_impression), *count));
}

void ZorvanTracking::LogCompleteRewardAdsUA() {
    // Counts finished videos, separately from the requests counted in LogShowAdsUA, so the two
    // numbers drift apart when a requested video brings no reward.
    const std::optional<int> count = CountInRecord(&PlayerData::numCompleteRewardAds);
    if (!count || !GameDefine::Contains(GameDefine::LOG_COMPLETE_REWARD_ADS, *count)) return;
    SendMilestone(PaddedCount(game::ToString(EventNameUA::complete_rwd), *count));
}

// The caller supplies the number: the record is neither read nor changed and no list applies. The
// suffix is not padded, so 2 gives complete_rwd_2, where LogCompleteRewardAdsUA would give
// complete_rwd_02.
void ZorvanTracking::LogCompleteRewardAds(int times) {
    SendMilestone(PlainCount(ToString(EventNameEnum::complete_rwd), times));
}

// Works like LogCompleteRewardAds, with the caller's own count: 1 gives paid_ad_impression and 5
// gives paid_ad_impression_5.
void ZorvanTracking::LogCountShowAds(int times) {
    SendMilestone(PlainCount(ToString(EventNameEnum::paid_ad_impression), times));
}

void ZorvanTracking::SendEventAF(const std::string& name) {
    // The service is looked up on each send rather than cached, so one registered later is picked
    // up; until then the event is dropped, not queued.
    if (auto* attribution = Kernel::Resolve<AppFlyerController>()) attribution->SendEvent(name);
}

void ZorvanTracking::SendEventFireBase(const std::string& name) {
    if (auto* fireBase = Kernel::Resolve<FireBaseController>()) fireBase->LogEvent(name);
}

void ZorvanTracking::SendEventFireBase(const std::string& name, const std::vector<ZorvanSdk::LogParameter>& parameters) {
    if (auto* fireBase = Kernel::Resolve<FireBaseController>()) fireBase->LogEvent(name, parameters);
}

// ---- full-screen ads ----

void ZorvanTracking::ShowInterstitial(int level, const std::string& screen, const std::string& placement,
                                      std::function<void()> action, int loadingIndex) {
    AdsManager* ads = Kernel::Resolve<AdsManager>();
    // The action is what the game does next, so it has to run even when no ad can be shown, or the
    // flow would stop here. An empty action is allowed.
    if (!ads || !ads->IsInterstitialAdsReady()) {
        if (action) action();
        return;
    }
    // Counted when the ad is requested, before the service shows it, and only past the readiness
    // check, so skipped ads do not raise the number.
    LogShowAdsUA();
    auto log = ZorvanLogShowInterstitial::Make();
    log->location = Location();
    log->screen = screen;
    log->placement = placement;
    log->level = level;
    ILogParameterValueRetriever* source = Kernel::ParameterValueRetriever();
    // The mode comes from the kernel's value source when there is one; the other events here that
    // set a mode always use the fixed text.
    log->mode = source ? source->Mode() : std::string("classic");
    Log("ShowInterstitial level=" + std::to_string(level) + " screen=" + screen + " placement=" + placement);
    // From here the ad service owns the action, and it must not be used again in this method after
    // the move.
    ads->ShowInterstitial(log, false, true, std::move(action), loadingIndex);
}

void ZorvanTracking::PlayVideoAds(const std::string& itemId, std::function<void()> reward, const std::string& itemType,
                                  const std::string& screen, const std::string& placement) {
    AdsManager* ads = Kernel::Resolve<AdsManager>();
    // Unlike ShowInterstitial, the callback is not run when no ad is ready: the reward is given
    // only through the ad service's callback.
    if (!ads || !ads->IsVideoAdsReady()) {
        Log("no rewarded video for " + itemId);
        // Without a PopupManager the log line above is the only trace of the refusal.
        if (PopupManager* pm = PopupManager::Instance()) pm->ShowNotiAlert(kNoVideoText);
        return;
    }
    auto log = ZorvanLogVideoRewarded::Make();
    log->mode = "classic";
    log->level = RecordLevel();
    log->placement = placement;
    log->item_type = itemType;
    log->item_id = itemId;
    log->location = Location();
    log->screen = screen;
    // Both calls come before the video is shown: the first sends show_rwd for each request, the
    // second raises the ad counter shared with interstitials.
    LogShowRewardAdsUA();
    LogShowAdsUA();
    Log("PlayVideoAds item=" + itemId + " type=" + itemType + " screen=" + screen + " placement=" + placement);
    ads->ShowVideoAds(
        [reward = std::move(reward), itemType, itemId] {
            // The finished video is counted and saved before the reward runs, so the reward code
            // already sees the raised counter.
            LogCompleteRewardAdsUA();
            if (reward) reward();
            // The placement sent here is the name of the screen showing when the callback runs,
            // while the ad's own event carries the placement argument from the time of the
            // request.
            if (auto* attribution = Kernel::Resolve<AppFlyerController>())
                attribution->SendEvent(ZorvanSdk::ToString(ZorvanSdk::EventNameEnum::video_rewarded),
                                       {{"placement", CurrentScreenName()}, {"item_type", itemType}, {"item_id", itemId}});
        },
        log);
}

}  // namespace game
