/*
 * Brings up the service kit and holds its process-wide tables. Awake fills the database and
 * service tables and starts ReadinessRoutine; Start reads the device memory and, a second later,
 * has services that are not yet registered do so. ReadinessRoutine polls CheckReady frame by frame
 * until the live services report initialized or the time limit runs out, then calls
 * OnKernelLoaded. The tables and flags are function-local statics, so they outlive a single Kernel
 * object and have to be cleared or pruned when a new one wakes. Around this sit a frame-rate
 * statistic, a repeating connection check and event senders that look up their services through
 * Resolve.
 */
#include "sdk/Kernel.h"

#include "sdk/Tool/OnScreenDebugLog.h"
#include "sdk/Tool/SdkCheck.h"

#include <climits>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/DeviceInfo.h"
#include "sdk/SdkExtensions.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/AppFlyerController.h"
#include "sdk/Services/BasePurchaser.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/Services/UIDebugLog.h"

namespace ZorvanSdk {

using engine::Debug;

namespace {
// Function-local statics are built on first use, so these accessors also work when called during
// the static initialization of another source file.
engine::WeakRef<Kernel>& Current() {
    static engine::WeakRef<Kernel> k;
    return k;
}
bool& ReadyFlag() {
    static bool ready = false;
    return ready;
}
std::optional<PlayerPrefInt>& AppOpenCountEntry() {
    static std::optional<PlayerPrefInt> entry;
    return entry;
}
// Not an owner: it points at a scene component or at the object DummyRetriever holds. Returned by
// reference so that callers can assign it.
ILogParameterValueRetriever*& Retriever() {
    static ILogParameterValueRetriever* r = nullptr;
    return r;
}
std::unique_ptr<DummyLogParameterValueRetriever>& DummyRetriever() {
    static std::unique_ptr<DummyLogParameterValueRetriever> d;
    return d;
}

constexpr const char* kDefaultHelpCenterUrl = "https://help.zorvan.example/";

std::string DuplicateKeyError(const engine::TypeTag& key) {
    return std::string("An item with the same key has already been added. Key: ") + key.fullName;
}
}  // namespace

const char* ToString(DeviceSegment s) {
    switch (s) {
        case DeviceSegment::low_end: return "low_end";
        case DeviceSegment::mid_range_low: return "mid_range_low";
        case DeviceSegment::mid_range_high: return "mid_range_high";
        case DeviceSegment::high_end: return "high_end";
    }
    // Reached only by a value outside the enum, for example one cast from an integer.
    return "low_end";
}

// ---- process-wide state ----

std::string Kernel::helpCenterBaseUrl = kDefaultHelpCenterUrl;

Kernel* Kernel::kernel() { return Current().get(); }

BaseAction<>& Kernel::KernelLoaded() {
    static BaseAction<> action;
    return action;
}
engine::Event<>& Kernel::OnInternetDisconnected() {
    static engine::Event<> e;
    return e;
}
engine::Event<bool>& Kernel::NeedPauseGame() {
    static engine::Event<bool> e;
    return e;
}

// Makes the entry on demand, so a caller that comes before Awake still gets a usable counter.
PlayerPrefInt& Kernel::appOpenCount() {
    auto& entry = AppOpenCountEntry();
    if (!entry) entry.emplace("ZORVAN_APP_OPEN_COUNT", 0);
    return *entry;
}

ILogParameterValueRetriever* Kernel::ParameterValueRetriever() { return Retriever(); }

std::vector<Kernel::ServiceEntry>& Kernel::ServiceRegistry() {
    static std::vector<ServiceEntry> services;
    return services;
}
std::map<const engine::TypeTag*, std::shared_ptr<ConfigurationAsset>>& Kernel::Dict() {
    static std::map<const engine::TypeTag*, std::shared_ptr<ConfigurationAsset>> dict;
    return dict;
}
std::map<const engine::TypeTag*, engine::WeakRef<BaseRemoteDatabaseScript>>& Kernel::RemoteDict() {
    static std::map<const engine::TypeTag*, engine::WeakRef<BaseRemoteDatabaseScript>> dict;
    return dict;
}
const std::vector<Kernel::ServiceEntry>& Kernel::Services() { return ServiceRegistry(); }

bool Kernel::IsReady() { return ReadyFlag(); }

void Kernel::ResetStatics() {
    Current() = {};
    ReadyFlag() = false;
    ServiceRegistry().clear();
    Dict().clear();
    RemoteDict().clear();
    KernelLoaded().Destroy();
    OnInternetDisconnected().Clear();
    NeedPauseGame().Clear();
    AppOpenCountEntry().reset();
    // The raw pointer is cleared before the dummy it may point to is freed.
    Retriever() = nullptr;
    DummyRetriever().reset();
    loadingComplete = false;
    segment = DeviceSegment::low_end;
    ram = 0;
    helpCenterBaseUrl = kDefaultHelpCenterUrl;
}

// The limits apply after truncation to whole thousands: 2999 gives 2 and low_end, 3000 gives 3 and
// mid_range_low, 5000 gives 5 and mid_range_high, 7000 gives 7 and high_end.
DeviceSegment Kernel::SegmentForMemory(int memoryMB, int* ramOut) {
    int gb = memoryMB / 1000;  // the engine reports MB; whole thousands
    if (memoryMB < 0) gb = 0;
    if (ramOut) *ramOut = gb;
    if (gb <= 2) return DeviceSegment::low_end;
    if (gb <= 4) return DeviceSegment::mid_range_low;
    if (gb <= 6) return DeviceSegment::mid_range_high;
    return DeviceSegment::high_end;
}

// ---- creation ----

void Kernel::Awake() {
    // Set first, so that kernel() already returns this object while the services run ForceInit
    // below. The latest kernel to wake replaces an earlier one.
    Current() = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // A flag left over from an earlier kernel would let IsReady callers go ahead before this one's
    // services are up.
    ReadyFlag() = false;

    // The launch count: the first launch stores 1.
    AppOpenCountEntry().emplace("ZORVAN_APP_OPEN_COUNT", 0);
    appOpenCount().SetValue(appOpenCount().Value() + 1);

    // The table survives the previous kernel; without clearing it, the same database types would
    // be refused as duplicates.
    Dict().clear();
    for (const auto& db : databases) {
        if (!db) continue;
        const engine::TypeTag* key = &db->GetType();
        if (!Dict().emplace(key, db).second) {
            // The return below also skips the service pass and ReadinessRoutine, so this kernel
            // does not go on to raise KernelLoaded.
            Debug::LogError(DuplicateKeyError(*key));
            return;  // a set-up error stops the creation here
        }
    }

    // Has to follow the loop above, because each remote script is matched to its local table in
    // Dict.
    if (!RegisterRemoteDatabases()) return;

    // The callbacks can outlive this object, so they hold a weak reference and do nothing once it
    // reads null.
    engine::WeakRef<Kernel> self(this);
    // While FireBaseRemoteReady is false, a second registration pass is queued for when
    // OnInitialized is raised. RegisterRemoteDatabases empties its table first, so repeating it
    // causes no duplicates.
    if (!FireBaseController::FireBaseRemoteReady)
        SharedRemoteConfigController::OnInitialized().Action.Subscribe([self](bool) {
            if (Kernel* k = self.get()) k->RegisterRemoteDatabases();
        });
    SharedRemoteConfigController::OnInitialized().Action.Subscribe([self](bool finish) {
        if (Kernel* k = self.get()) k->OnFireBaseInitialized(finish);
    });

    // Registrations of a kernel that is gone read null; drop them.
    auto& registry = ServiceRegistry();
    // A dead entry would still hold its key and make the new service of that type look like a
    // duplicate.
    std::erase_if(registry, [](const ServiceEntry& e) { return !e.service.get(); });
    for (BaseService* service : gameObject()->GetComponentsInChildren<BaseService>()) {
        const engine::TypeTag& key = service->GetThisType();
        Debug::Log(key.fullName);
        for (const auto& e : registry)
            if (e.key == &key) {
                Debug::LogError(DuplicateKeyError(key));
                return;
            }
        // Entered before ForceInit, so during its initialization a service can already resolve
        // itself and those ahead of it, but not the ones that follow.
        registry.push_back({&key, service});
        service->ForceInit();
    }

    LoadParameterValueRetriever();
    // CheckReady is true for an empty registry, so polling starts only after the services are
    // entered.
    StartCoroutine("ReadinessRoutine", ReadinessRoutine());
}

// Hands each script the local table of its database type, lets it load, and enters it under that
// type. Fails on a type without a local table or on a second script for the same type; entries
// made before the failure stay.
bool Kernel::RegisterRemoteDatabases() {
    RemoteDict().clear();
    for (BaseRemoteDatabaseScript* script : remoteDatabases) {
        if (!script) continue;
        const engine::TypeTag& type = script->GetDatabaseType();
        auto origin = Dict().find(&type);
        if (origin == Dict().end()) {
            Debug::LogError(std::string("The given key '") + type.fullName + "' was not present in the dictionary.");
            return false;
        }
        script->Register(origin->second);
        script->LoadRemote();
        if (!RemoteDict().emplace(&type, script).second) {
            Debug::LogError(DuplicateKeyError(type));
            return false;
        }
        // A script that holds no database yet causes no update call; GetDatabase uses the local
        // table in its place.
        if (script->GetDatabase()) OnUpdateRemote(type);
    }
    return true;
}

// The first component that implements the interface wins. With no object or no match a dummy is
// installed, so the retriever is not null after this call.
void Kernel::LoadParameterValueRetriever() {
    if (parameterValueRetriever) {
        for (const auto& c : parameterValueRetriever->components())
            if (auto* r = dynamic_cast<ILogParameterValueRetriever*>(c.get())) {
                Retriever() = r;
                return;
            }
    }
    // This assignment frees an earlier dummy, so the raw pointer must be set again straight after
    // it.
    DummyRetriever() = std::make_unique<DummyLogParameterValueRetriever>();
    Retriever() = DummyRetriever().get();
    Debug::Log("current game doesn't have CustomParameterRetriever'");
}

void Kernel::OnDestroy() {
    // A newer kernel may have taken over in its Awake; destroying the older one must then leave
    // the shared state alone. Users of the retriever have to accept null, as LogInterstitial does.
    if (Current().get() == this) {
        Current() = {};
        // A retriever on a scene object dies with the scene; fall back to the default.
        if (Retriever() != DummyRetriever().get()) Retriever() = nullptr;
    }
}

// ---- start ----

void Kernel::Start() {
    // Both values are static and stay at low_end and 0 until this runs.
    segment = SegmentForMemory(services::DeviceInfo::SystemMemoryMB(), &ram);
    StartCoroutine("RegisterRoutine", RegisterRoutine());
}

engine::Routine Kernel::RegisterRoutine() {
    co_await engine::WaitForSeconds(1.0);
    // The loop walks a copy, so a registry change made during CheckRegister cannot invalidate its
    // iterators.
    std::vector<ServiceEntry> snapshot = ServiceRegistry();
    for (const auto& e : snapshot)
        if (BaseService* s = e.service.get(); s && !s->IsRegistered()) s->CheckRegister();
    // The scene reference may name a service outside the registry; one that the loop has already
    // registered is skipped.
    if (FireBaseController* fb = fireBase.get(); fb && !fb->IsRegistered()) fb->CheckRegister();
}

// Each time elapsed passes 5 s without success it restarts at 0 and steps goes up by one. From the
// third step, after about 15 s, the service that holds things up is logged; at the sixth, after
// about 30 s, the kernel counts as loaded anyway and _timeOut records that.
engine::Routine Kernel::ReadinessRoutine() {
    float elapsed = 0;
    int steps = 0;
    ReadyFlag() = false;
    co_await engine::NextFrame{};
    while (true) {
        bool ready = CheckReady(false, false);
        ReadyFlag() = ready;
        elapsed += engine::Time::deltaTime();
        if (elapsed > 5.0f && !ready) {
            elapsed = 0;
            ++steps;
            if (steps >= 3) ReadyFlag() = ready = CheckReady(true, false);
            if (steps >= 6 && !ready) {
                // Called for its log line and its service_not_ready event; the result is dropped
                // because readiness is forced next.
                CheckReady(true, true);
                Debug::LogError("time out CheckService ready");
                _timeOut = true;
                ready = true;
            }
        }
        if (ready) {
            Debug::Log("[zorvan check iron source] - Kernel is ready!!");
            // Set before OnKernelLoaded, so that subscribers already see IsReady as true. After a
            // timeout the flag is still false at this point.
            ReadyFlag() = true;
            OnKernelLoaded();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Stops at the first service that is not ready, in registration order, so one call names one
// service at most. Destroyed services are passed over and do not hold up loading.
bool Kernel::CheckReady(bool log, bool logFirebase) {
    std::vector<ServiceEntry> snapshot = ServiceRegistry();
    for (const auto& e : snapshot) {
        BaseService* s = e.service.get();
        if (!s || s->Initialized()) continue;
        if (log) UIDebugLog::Log(std::string(e.key->fullName) + " is not ready " + e.key->shortName, false, LogType::Service);
        if (logFirebase)
            if (FireBaseController* fb = FireBase()) fb->LogEvent("service_not_ready", LogParameter("name", e.key->shortName));
        return false;
    }
    return true;
}

void Kernel::OnKernelLoaded() {
    BaseAction<>& loaded = KernelLoaded();
    if (!loaded.Action.Empty()) loaded.Action.Raise();
    // Subscribers are dropped after the raise, so one added later is not called for this kernel.
    // Latecomers test IsReady first, as KernelLoadedView does.
    loaded.Destroy();
    for (OnServiceLoadedScript* s : gameObject()->GetComponents<OnServiceLoadedScript>()) s->Register();
    if (autoCheckInternet) CheckConnectInternet();
    UIDebugLog::Log("Kernel loaded!", false, LogType::Service);
}

// Has an effect only after a forced load, when services may still be uninitialized although
// IsReady says true.
void Kernel::CheckConsent() {
    if (!_timeOut) return;
    StartCoroutine(ConsentRoutine());
}

// Takes readiness back and polls ten times a second until it is real. There is no time limit, and
// OnKernelLoaded is not called again since it already ran at the timeout.
engine::Routine Kernel::ConsentRoutine() {
    ReadyFlag() = false;
    while (true) {
        co_await engine::WaitForSeconds(0.1);
        ReadyFlag() = CheckReady(false, false);
        if (ReadyFlag()) co_return;
    }
}

// The scene reference comes first; the registry serves when that is empty or its object is gone.
FireBaseController* Kernel::FireBase() const {
    if (FireBaseController* fb = fireBase.get()) return fb;
    return Resolve<FireBaseController>();
}

// ---- per frame: the frame-rate statistic ----

void Kernel::Update() {
    // Exponential average: each frame moves the value a tenth of the way to the latest frame time.
    // From 0, steady frames of 0.02 s give 0.002, then 0.0038, and close in on 0.02.
    _deltaTime += (engine::Time::unscaledDeltaTime() - _deltaTime) * 0.1f;
    // Every 18000th frame is five minutes at 60 frames per second. A report that falls due before
    // the kernel is ready is dropped, not postponed.
    if (engine::Time::frameCount() % 18000 != 0 || !ReadyFlag()) return;
    // A frame time of 0 would divide by zero: nothing is measured then.
    if (!(_deltaTime > 0)) return;
    const float perSecond = 1.0f / _deltaTime;
    // Converting a float beyond the int range is undefined, so a huge rate is capped before the
    // cast.
    int fps = perSecond >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(perSecond);
    // Rounds down to a multiple of 3: 59 becomes 57, 60 stays 60 and 2 becomes 0.
    fps = fps / 3 * 3;
    if (FireBaseController* fb = FireBase()) fb->LogEvent("statistics", "fps_value", std::to_string(fps));
}

// ---- remote-configuration ready: the memory user properties ----

void Kernel::OnFireBaseInitialized(bool finish) {
    // The flag is a stored preference, so the properties are sent at most once across launches,
    // not once per launch.
    if (!finish || _logSystemState.Value() != 0) return;
    _logSystemState.SetValue(1);
    if (FireBaseController* fb = FireBase()) {
        fb->SetUserProperty("system_memory", std::to_string(ram));
        fb->SetUserProperty("device_segment", ToString(segment));
    }
}

// ---- internet watch ----

bool Kernel::IsInternetConnection() {
    return services::DeviceInfo::Reachability() != services::NetworkReachability::NotReachable;
}

void Kernel::StartCheckConnectInternet() {
    if (Kernel* k = kernel()) k->CheckConnectInternet();
}

// While online, this, ScheduleInternetCheck and InternetGapRoutine call each other in a loop.
// Going offline ends the loop: the event is raised and no check is scheduled, so the watch resumes
// only when this is called again.
void Kernel::CheckConnectInternet() {
    if (IsInternetConnection()) {
        ScheduleInternetCheck();
        return;
    }
    if (!waitCheckInternet.Empty()) StopCoroutine(waitCheckInternet);
    waitCheckInternet.Reset();
    OnInternetDisconnected().Raise();
}

void Kernel::ScheduleInternetCheck() {
    // Without this test each outside call would start another chain of checks beside the running
    // one.
    if (!waitCheckInternet.Empty()) return;
    // Read anew for each check, so a changed remote value counts from the next one. Zero or less
    // ends the watch.
    const int gap = static_cast<int>(RemoteConfigHelper::GetValueInt(RemoteConfigKey::check_internet_time_gap, 30));
    if (gap > 0) waitCheckInternet = StartCoroutine(InternetGapRoutine(gap));
}

engine::Routine Kernel::InternetGapRoutine(int gapSeconds) {
    co_await engine::WaitForSeconds(gapSeconds);
    // The handle still names this running routine. Left set, it would make ScheduleInternetCheck
    // return as if a check were pending, and the offline branch would stop the very routine it
    // runs in.
    waitCheckInternet.Reset();
    CheckConnectInternet();
}

// ---- help centre ----

std::string Kernel::HelpAndSupportUrl() {
    using services::DeviceInfo;
    auto enc = [](const std::string& v) { return SdkExtenstions::PercentEncode(v); };
    FireBaseController* fb = Resolve<FireBaseController>();
    BasePurchaser* purchaser = Resolve<BasePurchaser>();
    std::string base = helpCenterBaseUrl;
    // A base with or without a closing slash ends up with exactly one before the page name; an
    // empty base stays empty.
    if (!base.empty() && base.back() != '/') base += '/';
    // The ids are encoded because an ampersand or equals sign inside one would otherwise split the
    // query. A missing service gives empty ids or the membership "free".
    return base + "home" + "?bundle_id=" + enc(DeviceInfo::ApplicationIdentifier()) + "&platform=" + enc("android") +
           "&user_id=" + enc(AppFlyerController::CustomerUserId()) +
           "&fb_analytics_instance_id=" + enc(fb ? fb->AnalyticsInstanceId : "") +
           "&fb_instance_id=" + enc(fb ? fb->FirebaseInstanceId : "") + "&af_user_id=" + enc(AppFlyerController::GetUserId()) +
           "&membership=" + (purchaser && purchaser->PaidUser() ? "paid" : "free") +
           "&app_version=" + enc(DeviceInfo::ApplicationVersion());
}

void Kernel::OpenHelpAndSupport(std::function<void()> /*callback*/) { services::DeviceInfo::OpenURL(HelpAndSupportUrl()); }

// ---- QA hooks of later tools ----

void Kernel::ShowSdkInfo() { ZorvanSdkInspector::GetInstance()->ShowInfo(); }

namespace {
// Made once on an object kept across scenes; shown again on every later call.
template <typename Console>
void ShowConsole(engine::WeakRef<Console>& remembered, const char* objectName) {
    Console* console = Console::Instance();
    if (!console) {
        // Covers a console that was made here earlier but is not reported by Instance(), so that a
        // second one is not created.
        if (!remembered) {
            engine::GameObject* go = engine::GameObject::Create(objectName);
            engine::GameObject::DontDestroyOnLoad(go);
            remembered = go->template AddComponent<Console>();
        }
        console = remembered.get();
    }
    if (!console) return;
    console->IsShow = true;
    console->gameObject()->SetActive(true);
}
}  // namespace

void Kernel::AddOnScreenDebugLog() { ShowConsole(onScreenDebugLog, "OnScreenDebugLog"); }
void Kernel::AddOnScreenDebugLog2() { ShowConsole(onScreenDebugLog2, "OnScreenDebugLogForUIDebugLog"); }

// ---- event senders ----

void Kernel::LogFirebase(EventNameEnum eventName) {
    if (FireBaseController* fb = Resolve<FireBaseController>()) fb->LogEvent(eventName);
}

void Kernel::LogFirebase(EventNameEnum eventName, const std::vector<LogParameter>& parameters) {
    if (FireBaseController* fb = Resolve<FireBaseController>()) fb->LogEvent(eventName, parameters);
}

// The values go out as a map with unique keys; a repeated key drops the whole event instead of
// silently losing one of the two values.
void Kernel::LogAppFlyer(EventNameEnumForAf eventName, const std::vector<LogParameter>& parameters) {
    services::AttributionValues values;
    for (const auto& p : parameters)
        if (!values.emplace(p.stringKey(), p.ValueText())) {
            Debug::LogError(std::string("LogAppFlyer ") + ToString(eventName) + ": repeated parameter " + p.stringKey() +
                            "; event not sent");
            return;
        }
    AppFlyerController::SendEvent(ToString(eventName), values);
}

void Kernel::LogAppFlyer(EventNameEnumForAf eventName) { AppFlyerController::SendEvent(ToString(eventName)); }

void Kernel::LogInterstitial(const std::string& placement) { LogInterstitial(placement, {}); }

// The caller's list comes first and the standard parameters are appended, so logs must not already
// hold placement, level, mode or af_adrev_ad_type: LogAppFlyer refuses an event with a repeated
// key.
void Kernel::LogInterstitial(const std::string& placement, const std::vector<LogParameter>& logs) {
    std::vector<LogParameter> list = logs;
    ILogParameterValueRetriever* r = ParameterValueRetriever();
    list.emplace_back(ParameterEnum::placement, placement);
    list.emplace_back(ParameterEnum::level, r ? r->LevelDisplay() : 0);
    list.emplace_back(ParameterEnum::mode, r ? r->Mode() : std::string("classic"));
    LogFirebase(EventNameEnum::show_interstitial, list);
    // Added after the Firebase call, so only the af_ad_view event carries it.
    list.emplace_back(ParameterEnum::af_adrev_ad_type, "show_interstitial");
    LogAppFlyer(EventNameEnumForAf::af_ad_view, list);
    LogAppFlyer(EventNameEnumForAf::show_interstitial);
}

void Kernel::LogStartVideo(const std::string& placement) {
    LogFirebase(EventNameEnum::show_video, {LogParameter(ParameterEnum::placement, placement)});
    LogAppFlyer(EventNameEnumForAf::show_video,
                {LogParameter(ParameterEnum::placement, placement), LogParameter(ParameterEnum::af_adrev_ad_type, "video")});
}

void Kernel::LogShowVideo(const std::string& placement) {
    LogFirebase(EventNameEnum::show_video, {LogParameter(ParameterEnum::placement, placement)});
}

// A negative index means the tutorial as a whole and sends the bare name; 0 sends
// start_tutorial_0.
void Kernel::LogStartTutorial(int index) {
    const std::string name = index < 0 ? "start_tutorial" : "start_tutorial_" + std::to_string(index);
    if (FireBaseController* fb = Resolve<FireBaseController>()) fb->LogEvent(name);
    AppFlyerController::SendEvent(name);
}

void Kernel::LogFinishTutorial(int index) {
    const std::string name = index < 0 ? "finish_tutorial" : "finish_tutorial_" + std::to_string(index);
    if (FireBaseController* fb = Resolve<FireBaseController>()) fb->LogEvent(name);
    AppFlyerController::SendEvent(name);
    // Only the end of the whole tutorial goes on to enable the banner; step 3 just sends
    // finish_tutorial_3.
    if (index >= 0) return;
    if (AdsManager* ads = ResolveDirty<AdsManager>()) ads->StartEnableBanner();
    Debug::Log("LogFinishTutorial");
}

}  // namespace ZorvanSdk
