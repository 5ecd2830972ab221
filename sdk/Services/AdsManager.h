#pragma once
// The kit's ad service: chooses the ad-network adapters on its object, sets them up
// with its event holders, owns the no-ads flag and the first-time countdown, and
// runs the interstitial policy and rewarded videos over the adapters that have
// reported ready.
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
class LogParameter;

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
    std::shared_ptr<ZorvanLogVideoRewarded> _videoLog;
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
    virtual void DisableNoAds();
    void ClearAds();
    static bool IsAdsOpened() { return VideoOpened || OpenAdsOrInterstitialOpened || BannerOpened; }
    void EnableTestAdsThenClearAds();
    void ShowAdsIds();
    void ShowDebugInspector();
    void LoadGdpr();
    engine::Routine WaitCheckAtt();
    void test();

    static void AskAtt() { CheckShowLogAtt("CALL", "call"); }
    static void CheckShowLogAtt(const std::string& action, const std::string& status);

    // ---- bottom banner and MREC, over the ready adapters (AdsManagerBanner.cpp) ----
    virtual void ShowBanner();
    virtual void HideBanner();
    virtual void DestroyBanner();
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

    // ---- interstitials (AdsManagerInterstitial.cpp) ----
    virtual bool CustomValid() { return true; }
    // True when an ad is being shown; the continuation runs exactly once either way.
    virtual bool ShowInterstitial(std::shared_ptr<ZorvanLogShowInterstitial> log, bool isOnFocus, bool conditionLevel,
                                  std::function<void()> actionAfterAds, int loadingIndex);
    bool ShowInterstitial(const std::string& placementName, bool isOnFocus, int level,
                          const std::vector<LogParameter>& logs);
    AdsInstance* IsInterstitialAdsValid(int level, bool conditionLevel, bool isOnFocus);
    bool CheckConditionTimeGap(int level, bool isOnFocus);
    AdsInstance* GetInterstitialAds();
    virtual bool IsInterstitialAdsReady() { return GetInterstitialAds() != nullptr; }
    bool IsIntersShowing();
    // False when the adapter had nothing to show after all; nothing is then recorded.
    bool ShowInters(std::shared_ptr<ZorvanLogShowInterstitial> log, bool isOnFocus, AdsInstance* source);
    virtual void StartCallbackInter();
    bool CanShowPopupNoAds(bool onetime);
    static void FakeLastTimeShowBanner();
    static engine::Routine WaitForInterstitialOpenedFalse();

    // ---- rewarded (AdsManagerRewarded.cpp) ----
    virtual void ShowVideoAds(std::function<void()> rewardedAction, std::shared_ptr<ZorvanLogVideoRewarded> log);
    void ShowVideoAds(std::function<void()> rewardedAction, const std::string& placementName,
                      const std::vector<LogParameter>& logs);
    virtual void SetRewardedLogName(const std::shared_ptr<ZorvanLogVideoRewarded>& log);
    virtual bool IsVideoAdsReady();
    bool IsVideoShowing();
    static engine::Routine WaitForVideoOpenedFalse();

    virtual bool OnApplicationFocusValid() { return true; }

    // Between tests: the shared values back at their first use.
    static void ResetStatics();

private:
    engine::Routine SetupAds();
    engine::Routine CountDownFirstTime();
    engine::Routine InterstitialIn(std::shared_ptr<ZorvanLogShowInterstitial> log, bool isOnFocus,
                                   AdsInstance* source, int loadingIndex);
    engine::Routine CallbackInter();
    void OnVideoRewardedHandler();
    void OnVideoLoadedHandler(bool loaded);
};

}  // namespace ZorvanSdk
