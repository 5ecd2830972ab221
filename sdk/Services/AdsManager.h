#pragma once
// The kit's ad service: chooses the ad-network adapters on its object, sets them up
// with its event holders, owns the no-ads flag and the first-time countdown, and
// runs the interstitial policy and rewarded videos over the adapters that have
// reported ready. Interstitials and rewarded videos come with the analytics events.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "sdk/BaseAction.h"
#include "sdk/BaseService.h"
#include "sdk/PlayerPrefEntries.h"
#include "sdk/Services/Ads/AdsInstance.h"

namespace ZorvanSdk {

class ZorvanLogShowInterstitial;
class ZorvanLogVideoRewarded;

class AdsManager : public BaseService {
    ENGINE_TYPE_TAG(AdsManager, BaseService, "ZorvanSdk.AdsManager")
public:
    AdsManager();

    // ---- scene data ----
    bool waitConsentForm = false;
    bool inFocusIntersLevelCondition = true;
    int countDownFirstTime = 0;  // seconds of play before the first interstitial of an install

    // ---- state ----
    bool ConsentReady = false;
    bool _initilized = false;
    static inline bool showBannerOnLoad = true;
    BaseAction<> onReady, onVideoRewarded, onPaidAdEvent;
    BooleanAction onVideoLoaded, onBannerShow, onInterstitialShow;
    IntAction _onAnAdsInstanceInitialized;
    bool isVideoReady = false;
    static inline int AppLeaving = 0;
    static inline bool VideoOpened = false;
    static inline bool OpenAdsOrInterstitialOpened = false;
    static inline bool BannerOpened = false;
    static inline float BannerHeight = 0;
    std::function<void()> _rewardedAction;
    static inline float _lastTimeShowInters = -999, _lastTimeShowInGameInter = -999, _lastTimeShowOnFocusInter = -999,
                        _lastTimeShowRewardAds = -999;
    static inline bool NotShowBanner = false;
    std::vector<AdsInstance*> _adsInstances;
    std::vector<std::pair<const engine::TypeTag*, AdsInstance*>> _screenContainer;
    std::vector<AdsInstance*> _readyAdsInstances;
    std::function<void(bool)> OnNoAdsUpdate;
    bool ValidTimePlayShowAds = false;
    std::string mediation_platform;  // the mirrored remote text
    bool TrueInitialized = false;
    float TimeStartVideo = 0, TimeStartInters = 0;
    float _lastTimeFailed = -999;
    engine::RoutineHandle waitCallbackInter;
    bool waitCallbackInterStarted = false;
    std::function<void()> callbackInter;
    float timeOutInter = 5;
    PlayerPrefInt showInterCount{"ZORVAN_INTER_COUNT"};
    float _applicationOutTime = 0;
    static inline std::function<void(bool)> OnInterstitialAdsNotShow;
    static inline bool countingDown = false;

    // "NoAds" (int 1 = ads removed) and "PlayTimesOrLevel".
    static bool NoAds();
    static void SetNoAds(bool v);
    static int PlayTimesOrLevel();
    static void SetPlayTimesOrLevel(int v);

    // ---- service ----
    bool Initialized() const override;
    void SetInitialized(bool) override {}  // the kernel's ForceInit does not make it ready
    void Register() override;
    void Start() override;
    bool CalculateWaitConsent() const;
    void ForceConsenReady() { ConsentReady = true; }
    std::vector<AdsInstance*> ActiveAds();
    void CheckInitialized(int index);
    template <typename T>
    T* Resolve() const {
        for (const auto& [type, a] : _screenContainer)
            if (type == &T::StaticType()) return dynamic_cast<T*>(a);
        return nullptr;
    }
    void AddOnVideoLoaded(std::function<void(bool)> handler) { onVideoLoaded.Action += std::move(handler); }

    // ---- no-ads ----
    virtual bool IsNoAds() { return NoAds(); }
    virtual void EnableNoAds();
    void DisableNoAds();
    void ClearAds();
    static bool IsAdsOpened() { return VideoOpened || OpenAdsOrInterstitialOpened || BannerOpened; }
    void EnableTestAdsThenClearAds();
    void ShowAdsIds();
    void ShowDebugInspector();
    void LoadGdpr();
    engine::Routine WaitCheckAtt();
    void test();

    // ---- bottom banner and MREC, over the ready adapters (AdsManagerBanner.cpp) ----
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void CheckShowBanner();
    virtual void StartEnableBanner();
    void RequestBannerForce();
    void SwitchBanner(bool toNative);
    void HideNative();
    void HideNativeBanner();
    void ShowNativeBanner();
    bool IsBannerShowing();

    // ---- focus and pause (AdsManagerFocus.cpp) ----
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;
    void ShowIntersOnFocus();
    engine::Routine WaitForShopClosed();
    engine::Routine WaitForBannerOpenedFalse();
    // Waits `seconds` of game time, then runs `action`.
    engine::Routine DelayAction(float seconds, std::function<void()> action);
    int64_t _lastOutFocusTime = 0;  // wall clock, unix ms, at the last focus loss

    // Runs the continuation of the interstitial that just closed; the interstitial
    // policy is not here yet.
    virtual void StartCallbackInter() {}

    // ---- the game's two full-screen kinds ----
    // Until the interstitial policy: no interstitial is ready, and a show runs its
    // continuation at once.
    virtual bool IsInterstitialAdsReady() { return false; }
    virtual void ShowInterstitial(std::shared_ptr<ZorvanLogShowInterstitial> /*log*/, bool /*isOnFocus*/,
                                  bool /*conditionLevel*/, std::function<void()> action, int /*loadingIndex*/) {
        if (action) action();
    }
    // Until rewarded videos are shown: the reward never comes.
    virtual void ShowVideoAds(std::function<void()> /*rewardedAction*/, std::shared_ptr<ZorvanLogVideoRewarded> /*log*/) {}

    // ---- rewarded readiness ----
    virtual bool IsVideoAdsReady();
    bool IsVideoShowing();
    static engine::Routine WaitForVideoOpenedFalse();

    virtual bool OnApplicationFocusValid() { return true; }

    // Between tests: the shared values back at their first use.
    static void ResetStatics();

private:
    engine::Routine SetupAds();
    engine::Routine CountDownFirstTime();
    void OnVideoLoadedHandler(bool loaded);
};

}  // namespace ZorvanSdk
