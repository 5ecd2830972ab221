#pragma once
// The root of the service kit. One object carries the Kernel with every service
// (a BaseService) on it or below it. At creation the kernel counts the launch,
// registers its databases and services and starts waiting for them; 1 s after it
// starts it lets each service Register; once all report Initialized (or after 30 s
// of game time) it is loaded and views derived from KernelLoadedView get their call.
// Other code reaches services only through Resolve.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeTag.h"
#include "sdk/BaseAction.h"
#include "sdk/BaseService.h"
#include "sdk/ConfigurationAsset.h"
#include "sdk/PlayerPrefEntries.h"
#include "sdk/RemoteLoadDatabase/BaseRemoteDatabaseScript.h"
#include "sdk/Services/LogParameterValueRetriever.h"
#include "sdk/tracking_module/AnalyticsNames.h"
#include "sdk/tracking_module/LogParameter.h"

namespace ZorvanSdk {

class FireBaseController;
class OnScreenDebugLog;
class OnScreenDebugLogForUIDebugLog;

// The device's memory class, sent as the user property "device_segment".
enum class DeviceSegment { low_end = 0, mid_range_low = 1, mid_range_high = 2, high_end = 3 };
const char* ToString(DeviceSegment s);

// Components on the kernel's own object whose Register runs when it is loaded.
class OnServiceLoadedScript : public engine::Component {
public:
    virtual void Register() = 0;
};
class OnServiceLoadingScript : public engine::Component {};

class Kernel : public engine::Component {
public:
    struct ServiceEntry {
        const engine::TypeTag* key;
        engine::WeakRef<BaseService> service;
    };

    // ---- scene data ----
    // The Firebase service; registered by the start routine if the registry pass missed it.
    engine::WeakRef<FireBaseController> fireBase;
    std::vector<std::shared_ptr<ConfigurationAsset>> databases;
    std::vector<BaseRemoteDatabaseScript*> remoteDatabases;
    bool autoCheckInternet = false;
    // Optional object whose component implements ILogParameterValueRetriever.
    engine::GameObject* parameterValueRetriever = nullptr;
    // The consoles AddOnScreenDebugLog and AddOnScreenDebugLog2 made.
    engine::WeakRef<OnScreenDebugLog> onScreenDebugLog;
    engine::WeakRef<OnScreenDebugLogForUIDebugLog> onScreenDebugLog2;

    // ---- process-wide state ----
    static Kernel* kernel();
    // Raised once when the kernel is loaded, then cleared.
    static BaseAction<>& KernelLoaded();
    static engine::Event<>& OnInternetDisconnected();
    static engine::Event<bool>& NeedPauseGame();
    static inline bool loadingComplete = false;
    static inline DeviceSegment segment = DeviceSegment::low_end;
    static inline int ram = 0;
    // "ZORVAN_APP_OPEN_COUNT"; made at the kernel's creation.
    static PlayerPrefInt& appOpenCount();
    static ILogParameterValueRetriever* ParameterValueRetriever();
    // The help-centre base address (a setting).
    static std::string helpCenterBaseUrl;

    // ---- registry ----
    // The service registered under T; else ResolveDirty<T>.
    template <typename T>
    static T* Resolve();
    // The first registration (insertion order) whose key is T or a base of T, as a T;
    // null when that service is not a T or nothing matches.
    template <typename T>
    static T* ResolveDirty();
    // The override of T's remote database script when it holds one, else the table
    // registered under T, else null.
    template <typename T>
    static T* GetDatabase();
    static const std::vector<ServiceEntry>& Services();

    static bool IsReady();
    // True unless the platform reports the network as not reachable.
    static bool IsInternetConnection();
    static void StartCheckConnectInternet();
    static void ShowSdkInfo();
    // Opens the help-centre page with the player's ids as (percent-encoded) query values.
    static void OpenHelpAndSupport(std::function<void()> callback = {});
    static std::string HelpAndSupportUrl();

    // ---- event senders ----
    static void LogFirebase(EventNameEnum eventName);
    static void LogFirebase(EventNameEnum eventName, const std::vector<LogParameter>& parameters);
    static void LogAppFlyer(EventNameEnumForAf eventName, const std::vector<LogParameter>& parameters);
    static void LogAppFlyer(EventNameEnumForAf eventName);
    static void LogInterstitial(const std::string& placement);
    static void LogInterstitial(const std::string& placement, const std::vector<LogParameter>& logs);
    static void LogStartVideo(const std::string& placement);
    static void LogShowVideo(const std::string& placement);
    static void LogStartTutorial(int index);
    static void LogFinishTutorial(int index);

    // ---- instance operations ----
    template <typename T>
    T* FindDatabase() const {
        for (const auto& d : databases)
            if (auto* t = dynamic_cast<T*>(d.get())) return t;
        return nullptr;
    }
    void AddOnScreenDebugLog();
    void AddOnScreenDebugLog2();
    void CheckConsent();
    // The first service not yet initialised: logged when `log`, reported as
    // "service_not_ready" when `logFirebase`. True when all are ready.
    bool CheckReady(bool log, bool logFirebase);
    bool timedOut() const { return _timeOut; }
    // Connection check: with a network, schedule the next check; without, stop the
    // pending one and raise OnInternetDisconnected.
    void CheckConnectInternet();
    // The next check after the remote gap check_internet_time_gap (default 30 s);
    // nothing when one is pending or the gap is not positive.
    void ScheduleInternetCheck();
    bool internetCheckPending() const { return !waitCheckInternet.Empty(); }

    // ---- hooks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    virtual void LoadParameterValueRetriever();
    virtual void OnUpdateRemote(const engine::TypeTag& /*type*/) {}
    virtual void OnKernelLoaded();

    // Memory in MB → whole gigabytes (floor of MB / 1000) and class.
    static DeviceSegment SegmentForMemory(int memoryMB, int* ramOut = nullptr);

    // Forget every registration and process-wide flag (between tests).
    static void ResetStatics();

private:
    bool RegisterRemoteDatabases();
    void OnFireBaseInitialized(bool finish);
    FireBaseController* FireBase() const;
    engine::Routine ReadinessRoutine();
    engine::Routine RegisterRoutine();
    engine::Routine InternetGapRoutine(int gapSeconds);
    engine::Routine ConsentRoutine();

    static std::vector<ServiceEntry>& ServiceRegistry();
    static std::map<const engine::TypeTag*, std::shared_ptr<ConfigurationAsset>>& Dict();
    static std::map<const engine::TypeTag*, engine::WeakRef<BaseRemoteDatabaseScript>>& RemoteDict();

    float _deltaTime = 0;
    PlayerPrefInt _logSystemState{"logSystemState"};
    bool _timeOut = false;
    engine::RoutineHandle waitCheckInternet;
};

// ---- templates ----

template <typename T>
T* Kernel::Resolve() {
    for (const auto& e : ServiceRegistry())
        if (e.key == &T::StaticType()) return dynamic_cast<T*>(e.service.get());
    return ResolveDirty<T>();
}

template <typename T>
T* Kernel::ResolveDirty() {
    for (const auto& e : ServiceRegistry())
        if (T::StaticType().Is(*e.key)) return dynamic_cast<T*>(e.service.get());
    return nullptr;
}

template <typename T>
T* Kernel::GetDatabase() {
    const engine::TypeTag* key = &T::StaticType();
    auto r = RemoteDict().find(key);
    if (r != RemoteDict().end())
        if (BaseRemoteDatabaseScript* script = r->second.get())
            if (auto db = script->GetDatabase()) return dynamic_cast<T*>(db.get());
    auto d = Dict().find(key);
    return d != Dict().end() ? dynamic_cast<T*>(d->second.get()) : nullptr;
}

}  // namespace ZorvanSdk
