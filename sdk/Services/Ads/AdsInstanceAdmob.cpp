/*
 * Set-up for the two stub adapters, which report ready inside SetupAction without starting any
 * client. Both go through the base set-up to install the service's holders before CheckInitialized
 * raises the event with the index.
 */
#include "sdk/Services/Ads/AdsInstanceAdmob.h"

#include "platform/engine/Log.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace ZorvanSdk {

void AdsInstanceAdmob::SetupAction(int index, IntAction* onInitialized, BooleanAction* onVideoAdsLoaded,
                                   BaseAction<>* onVideoAdsRewarded, BooleanAction* bannerShowed, bool bannerShow,
                                   BaseAction<>* onPaidAd) {
    AdsInstance::SetupAction(index, onInitialized, onVideoAdsLoaded, onVideoAdsRewarded, bannerShowed, bannerShow,
                             onPaidAd);
    // Must follow the base call, or the event would go to the adapter's own holder. It is raised
    // before the ready event, so video availability is announced first.
    VideoLoaded->Invoke(true);
    SetConsentReady(true);
    SetInitialized(true);
    CheckInitialized();
}

void AdsInstanceAdmob::ShowVideoAds() {
    // The reward is raised without OnAdsShowed, so the game clock keeps running.
    VideoRewarded->Invoke();
    engine::Debug::Log("Dummy : ShowVideoAds");
}

void AdsInstanceIronSource::SetupAction(int index, IntAction* onInitialized, BooleanAction* onVideoAdsLoaded,
                                        BaseAction<>* onVideoAdsRewarded, BooleanAction* bannerShowed,
                                        bool bannerShow, BaseAction<>* onPaidAd) {
    // The base call neither reads nor resets these flags, so they may be set before it;
    // CheckInitialized may not move, as it needs the new holder and index.
    SetConsentReady(true);
    SetInitialized(true);
    AdsInstance::SetupAction(index, onInitialized, onVideoAdsLoaded, onVideoAdsRewarded, bannerShowed, bannerShow,
                             onPaidAd);
    CheckInitialized();
}

bool AdsInstanceIronSource::IsRemoteActive() {
    return RemoteConfigHelper::GetValueString("mediation_platform") == "iron_source";
}

}  // namespace ZorvanSdk
