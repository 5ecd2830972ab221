// The ad service's bottom banner and MREC: every call goes to the adapters that have
// reported ready.
#include "platform/engine/Log.h"
#include "sdk/Services/AdsManager.h"

namespace ZorvanSdk {

void AdsManager::ShowBanner() {
    if (IsNoAds()) return;
    showBannerOnLoad = true;
    for (AdsInstance* a : _readyAdsInstances) a->ShowBanner();
}

void AdsManager::HideBanner() {
    // Cleared here too, so a banner that loads later is hidden whatever the adapters do.
    showBannerOnLoad = false;
    for (AdsInstance* a : _readyAdsInstances) a->HideBanner();
}

void AdsManager::DestroyBanner() {
    for (AdsInstance* a : _readyAdsInstances) a->DestroyBanner();
}

void AdsManager::CheckShowBanner() {
    engine::Debug::Log(std::string("Zorvan :CheckShowBanner :NoAds=") + (IsNoAds() ? "True" : "False"));
    if (IsNoAds()) return;
    for (AdsInstance* a : _readyAdsInstances) a->CheckShowBanner();
}

void AdsManager::StartEnableBanner() {
    NotShowBanner = false;
    CheckShowBanner();
}

void AdsManager::RequestBannerForce() {
    for (AdsInstance* a : _readyAdsInstances) {
        a->showBanner = !IsNoAds();
        a->CheckShowBanner();
    }
}

void AdsManager::SwitchBanner(bool toNative) {
    if (!_readyAdsInstances.empty()) _readyAdsInstances.front()->SwitchNativeBanner(toNative);
}

void AdsManager::HideNative() { HideNativeBanner(); }

void AdsManager::HideNativeBanner() {
    for (AdsInstance* a : _readyAdsInstances) a->HideNativeBanner();
}

void AdsManager::ShowNativeBanner() {
    for (AdsInstance* a : _readyAdsInstances)
        if (a->IsNativeReady()) {
            a->ShowNativeBanner();
            return;
        }
}

bool AdsManager::IsBannerShowing() {
    for (AdsInstance* a : _readyAdsInstances)
        if (a->BannerIsShowing()) return true;
    return false;
}

}  // namespace ZorvanSdk
