/*
 * Implements what the adapters have in common: event holders, the swap between ordinary and native
 * banner, and the game clock around a full-screen ad. SetupAction must come before
 * CheckInitialized if the service is to hear of it, since it installs the holder and index used
 * there. OnAdsShowed and OnAdsClosed work as a pair through clockStopped_ and savedTimeScale_.
 */
#include "sdk/Services/Ads/AdsInstance.h"

#include "platform/engine/Engine.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace ZorvanSdk {

bool AdsInstance::LoadNative() const { return RemoteConfigHelper::GetValueBoolean("load_native_ads"); }

void AdsInstance::SetupAction(int index, IntAction* onInitialized, BooleanAction* onVideoAdsLoaded,
                              BaseAction<>* onVideoAdsRewarded, BooleanAction* bannerShowed, bool bannerShow,
                              BaseAction<>* onPaidAd) {
    // A null holder keeps the adapter's own, so raising it stays harmless.
    InitializedEvent = onInitialized ? onInitialized : &ownInitialized_;
    _index = index;
    VideoLoaded = onVideoAdsLoaded ? onVideoAdsLoaded : &ownVideoLoaded_;
    VideoRewarded = onVideoAdsRewarded ? onVideoAdsRewarded : &ownRewarded_;
    OnBannerShow = bannerShowed ? bannerShowed : &ownBannerShow_;
    OnPaidAd = onPaidAd ? onPaidAd : &ownPaid_;
    showBanner = bannerShow;
}

// True means a swap took place. Going native needs a ready ad, otherwise the ordinary banner is
// left alone; going back has no such condition.
bool AdsInstance::SwitchNativeBanner(bool toNative) {
    if (toNative == isNative) return false;
    if (toNative) {
        if (!IsNativeReady()) return false;
        HideBanner();
        ShowNativeBanner();
        isNative = true;
        return true;
    }
    isNative = false;
    HideNativeBanner();
    ShowBanner();
    return true;
}

void AdsInstance::OnAdsShowed() {
    // The speed is saved only on the first of several shows. A second one would read the 0 set
    // below, and the close would then leave the game frozen.
    if (!clockStopped_) {
        savedTimeScale_ = engine::Time::timeScale();
        clockStopped_ = true;
    }
    engine::Time::SetTimeScale(0);
}

void AdsInstance::OnAdsClosed() {
    // Only a clock this adapter stopped is restarted, and to the speed it had: a
    // level paused under a popup stays paused.
    if (clockStopped_) {
        engine::Time::SetTimeScale(savedTimeScale_);
        clockStopped_ = false;
    }
    if (auto* ads = Kernel::Resolve<AdsManager>()) ads->StartCallbackInter();
}

// Clears the flag as well, so a close arriving later does not set the speed again. Unlike
// OnAdsClosed, it does not notify the service.
void AdsInstance::RestoreAdClock() {
    if (!clockStopped_) return;
    engine::Time::SetTimeScale(savedTimeScale_);
    clockStopped_ = false;
}

void AdsInstance::CheckInitialized() {
    if (Initialized() && ConsentReady()) InitializedEvent->Invoke(_index);
}

std::string AdsInstance::GetLast(const std::string& source, int tailLength) {
    // GetLast("abcdef", 2) gives "ef". A tail longer than the source gives an empty string, not
    // the whole source, and the negative test must precede the cast to an unsigned size.
    if (tailLength < 0 || source.size() < static_cast<size_t>(tailLength)) return "";
    return source.substr(source.size() - static_cast<size_t>(tailLength));
}

}  // namespace ZorvanSdk
