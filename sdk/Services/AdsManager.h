#pragma once
// The ad service, so far as the kernel and the game's ad wrappers need it. The ad
// policy and adapters are not here yet: no ad is ever ready, an interstitial's
// continuation runs at once and a video grants nothing.
#include <functional>
#include <memory>

#include "sdk/BaseService.h"

namespace ZorvanSdk {

class ZorvanLogShowInterstitial;
class ZorvanLogVideoRewarded;

class AdsManager : public BaseService {
    ENGINE_TYPE_TAG(AdsManager, BaseService, "ZorvanSdk.AdsManager")
public:
    // Lets loaded banners show again; no banners exist yet.
    virtual void StartEnableBanner() {}

    virtual bool IsInterstitialAdsReady() { return false; }
    virtual bool IsVideoAdsReady() { return false; }
    // Runs `action` exactly once: when the ad is over, or at once when it is refused.
    virtual void ShowInterstitial(std::shared_ptr<ZorvanLogShowInterstitial> /*log*/, bool /*isOnFocus*/,
                                  bool /*conditionLevel*/, std::function<void()> action, int /*loadingIndex*/) {
        if (action) action();
    }
    // Runs `rewardedAction` when the video grants its reward.
    virtual void ShowVideoAds(std::function<void()> /*rewardedAction*/, std::shared_ptr<ZorvanLogVideoRewarded> /*log*/) {}
};

}  // namespace ZorvanSdk
