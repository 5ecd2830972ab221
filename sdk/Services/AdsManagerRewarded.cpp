// The ad service's rewarded videos: the show through the first adapter with a video,
// the reward and the availability handlers.
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/AdsManagerInternal.h"
#include "sdk/tracking_module/LogParameter.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"
#include "sdk/tracking_module/ZorvanLogEvents.h"

namespace ZorvanSdk {

// The placement is kept in the tracker, where ShowVideoAds reads it back for the start event. A
// null log leaves the previous placement in place.
void AdsManager::SetRewardedLogName(const std::shared_ptr<ZorvanLogVideoRewarded>& log) {
    if (log) ZorvanAnalyticTracker::RewardedLogPlacement = log->placement;
}

void AdsManager::ShowVideoAds(std::function<void()> rewardedAction, const std::string& placementName,
                              const std::vector<LogParameter>& /*logs*/) {
    auto log = ZorvanLogVideoRewarded::Make();
    log->placement = placementName;
    ShowVideoAds(std::move(rewardedAction), log);
}

// The action and the log are stored before the adapter is called, since OnVideoRewardedHandler
// takes both from these members. When no ready adapter has a video, the loop ends without a show
// and the action is not run here.
void AdsManager::ShowVideoAds(std::function<void()> rewardedAction, std::shared_ptr<ZorvanLogVideoRewarded> log) {
    SetRewardedLogName(log);
    TimeStartVideo = static_cast<float>(engine::Time::unscaledTime());
    _videoLog = log;
    _rewardedAction = rewardedAction;
    for (AdsInstance* a : _readyAdsInstances) {
        if (!a->IsVideoAdsReady()) continue;
        _rewardedAction = rewardedAction;
        a->ShowVideoAds();
        // VideoOpened makes the interstitial policy refuse while it is set. The time below starts
        // the rewarded gap at the show, not at the close: with a gap of 30, a video started at 200
        // s holds interstitials back until 230 s.
        VideoOpened = true;
        _lastTimeShowRewardAds = ads_detail::GameTime();
        Kernel::LogStartVideo(ZorvanAnalyticTracker::RewardedLogPlacement);
        auto view = ZorvanLogScreenView::Make();
        view->screen_name = ToString(ParameterValue::RewardedAds);
        view->saveLastScreen = false;
        view->Post();
        return;
    }
}

bool AdsManager::IsVideoAdsReady() {
    for (AdsInstance* a : _readyAdsInstances)
        if (a->IsVideoAdsReady()) return true;
    return false;
}

bool AdsManager::IsVideoShowing() {
    for (AdsInstance* a : _readyAdsInstances)
        if (a->VideoIsShowing()) return true;
    return false;
}

// Keeps interstitials refused for three more seconds before the flag drops.
engine::Routine AdsManager::WaitForVideoOpenedFalse() {
    co_await engine::WaitForSeconds(3.0);
    VideoOpened = false;
}

void AdsManager::OnVideoRewardedHandler() {
    // A show without a reward action (the QA panel's bare call) rewards nothing.
    if (_rewardedAction) _rewardedAction();
    if (_videoLog) _videoLog->Post();
    // Asked again from the adapters, as the video just watched may have been the last one loaded.
    isVideoReady = IsVideoAdsReady();
    Kernel::LogAppFlyer(EventNameEnumForAf::video_rewarded);
    Kernel::LogAppFlyer(EventNameEnumForAf::af_ad_view,
                        {LogParameter(ParameterEnum::af_adrev_ad_type, "video_rewarded")});
}

// One adapter's report does not settle availability: if it reports false while another still has a
// video, isVideoReady stays true.
void AdsManager::OnVideoLoadedHandler(bool /*loaded*/) { isVideoReady = IsVideoAdsReady(); }

}  // namespace ZorvanSdk
