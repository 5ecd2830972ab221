#pragma once
// One ad-network adapter on the ad service's object. The service chooses among the
// adapters, hands them its event holders in SetupAction and drives them through the
// operations below; an adapter reports ready by raising InitializedEvent with its
// index once it is both initialised and consent ready.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/TypeTag.h"
#include "sdk/BaseAction.h"

namespace ZorvanSdk {

class AdsInstance : public engine::Component {
    ENGINE_TYPE_TAG_ROOT(AdsInstance, "ZorvanSdk.AdsInstance")
public:
    enum class AdsState { NotStart = 0, Requesting = 1, Failed = 2, Loaded = 3, Showing = 4, Closed = 5, Hidden = 6 };

    bool testAds = false;
    // The adapter's own holders until SetupAction hands it the service's.
    IntAction* InitializedEvent = &ownInitialized_;
    BaseAction<>* VideoRewarded = &ownRewarded_;
    BaseAction<>* OnPaidAd = &ownPaid_;
    BooleanAction* OnBannerShow = &ownBannerShow_;
    BooleanAction* VideoLoaded = &ownVideoLoaded_;
    bool showBanner = true;
    bool isDefault = true;  // scene data: may be chosen as the fallback
    int _index = 0;
    bool isNative = false;

    virtual bool LoadNative() const;
    virtual bool ConsentReady() const { return consentReady_; }
    virtual void SetConsentReady(bool v) { consentReady_ = v; }
    virtual bool Initialized() const { return initialized_; }
    virtual void SetInitialized(bool v) { initialized_ = v; }
    virtual void SetupAction(int index, IntAction* onInitialized, BooleanAction* onVideoAdsLoaded,
                             BaseAction<>* onVideoAdsRewarded, BooleanAction* bannerShowed, bool bannerShow,
                             BaseAction<>* onPaidAd);
    virtual void LoadGDPR() {}
    virtual void OnTrackingYes(bool /*value*/) {}
    virtual void FillTestAdsId() {}
    virtual void EnableTestAds() { testAds = true; }
    virtual void ShowId() {}
    virtual void ShowVideoAds() = 0;
    virtual void LoadVideoAds() = 0;
    virtual bool IsVideoAdsReady() = 0;
    virtual bool IsInterstitialReady() = 0;
    // False when nothing was shown (no ad loaded at the moment of the show).
    virtual bool ShowInterstitial(bool isOnFocus) = 0;
    virtual void CheckShowBanner() = 0;
    virtual bool BannerIsShowing() = 0;
    virtual bool IntersIsShowing() = 0;
    virtual bool VideoIsShowing() = 0;
    virtual void DestroyBanner() = 0;
    virtual bool IsInitialized() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideNativeBanner() = 0;
    virtual void ShowNativeBanner() = 0;
    virtual bool IsNativeReady() = 0;
    virtual bool IsRemoteActive() = 0;
    virtual void HideNative() { HideNativeBanner(); }
    virtual bool SwitchNativeBanner(bool toNative);
    virtual void RequestNewAds() = 0;
    virtual void ShowDebugger() = 0;
    // A full-screen ad stops the game clock; its close restores the speed saved here.
    virtual void OnAdsShowed();
    virtual void OnAdsClosed();
    // Focus came back: restarts the clock only when this adapter's ad stopped it.
    void RestoreAdClock();

    void CheckInitialized();
    static std::string GetLast(const std::string& source, int tailLength);

private:
    bool consentReady_ = false;
    bool initialized_ = false;
    bool clockStopped_ = false;
    float savedTimeScale_ = 1.0f;
    IntAction ownInitialized_;
    BaseAction<> ownRewarded_;
    BaseAction<> ownPaid_;
    BooleanAction ownBannerShow_;
    BooleanAction ownVideoLoaded_;
};

}  // namespace ZorvanSdk
