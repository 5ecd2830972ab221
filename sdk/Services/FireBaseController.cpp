/*
 * Brings Firebase up and funnels analytics, crash and push calls to it. Register starts the
 * dependency check; its result sets DependencyStatusAvailable, which the analytics calls test
 * before sending, and on success InitializeFirebase logs the first events, starts remote
 * configuration and requests the ids. On a first launch ForceInit can hold the service
 * uninitialised for a limited time while remote values arrive. Results of asynchronous tasks come
 * back through weak references, since the controller may be gone by then.
 */
#include "sdk/Services/FireBaseController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "sdk/Kernel.h"
#include "sdk/QuabeSerializationExtensions.h"
#include "sdk/Services/LogParameterValueRetriever.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanTrackingHelper.h"

namespace ZorvanSdk {

using engine::Debug;
using services::AnalyticsParam;

namespace {
// Gives 0 when no engine is running, so Guard can build its message without one.
std::string GameTime() {
    return QuabeSerializationExtensions::FloatText(engine::Engine::Current() ? static_cast<float>(engine::Time::time()) : 0.0f);
}
}  // namespace

// The text for my_first_open serves both as event name and as the saved key that marks it sent.
const char* ToString(FireBaseDefaultEvent e) {
    switch (e) {
        case FireBaseDefaultEvent::my_first_open: return "my_first_open";
        case FireBaseDefaultEvent::my_first_game_play: return "my_first_game_play";
        case FireBaseDefaultEvent::my_first_action: return "my_first_action";
        case FireBaseDefaultEvent::my_first_game_win: return "my_first_game_win";
    }
    return "my_first_open";
}

// ---- properties ----

int FireBaseController::UserPropertyLevel() { return DummyLogParameterValueRetriever::UserPropertyLevel(); }

std::string FireBaseController::UserPropertyMode() { return DummyLogParameterValueRetriever::UserPropertyMode(); }

services::FirebaseApp::AppOptions FireBaseController::App() { return services::FirebaseApp::DefaultInstanceOptions(); }

// Null when there is no remote config controller, so callers have to test the result.
BooleanAction* FireBaseController::RemoteConfigReady() {
    RemoteConfigController* c = remoteConfigController.get();
    return c ? &c->Ready : nullptr;
}

// ---- start-up ----

void FireBaseController::ForceInit() {
    BaseService::ForceInit();
    // The hold needs both waitFirstTime and a launch not yet marked; otherwise the base
    // initialisation stands.
    if (firstTime.BoolValue() || !waitFirstTime) return;
    // Marked before the connection test, so a first launch made offline also uses up the hold.
    firstTime.SetBoolValue(true);
    if (!Kernel::IsInternetConnection()) return;
    // Takes back the initialised state until Wait, or Register if it comes sooner, sets it again.
    SetInitialized(false);
    StartCoroutine("Wait", Wait());
}

engine::Routine FireBaseController::Wait() {
    float waited = 0;
    // Ends when remote configuration is ready or timeWait has passed, so missing remote values
    // can't hold the service for good.
    while (!FireBaseRemoteReady && waited < timeWait) {
        waited += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds(0.1);
    SetInitialized(true);
}

void FireBaseController::Register() {
    // This also ends a first-launch hold as far as the kernel's readiness goes.
    SetInitialized(true);
    engine::WeakRef<FireBaseController> self(this);
    // The check finishes later, in OnDependencyResult; until then Guard turns analytics calls
    // away.
    services::FirebaseApp::CheckAndFixDependenciesAsync().ContinueWith(
        [self](const services::Task<services::DependencyStatus>& task) {
            if (FireBaseController* fb = self.get()) fb->OnDependencyResult(task);
        });
    if (RemoteConfigController* c = remoteConfigController.get())
        c->Ready.Action.Subscribe([this](bool ready) { OnRemoteReady(ready); }, this);
}

void FireBaseController::OnDependencyResult(const services::Task<services::DependencyStatus>& task) {
    // A check that did not complete reports nothing available.
    dependencyStatus = task.IsCompletedSuccessfully() ? task.Result() : services::DependencyStatus::UnavailableOther;
    const std::string name = services::ToString(dependencyStatus);
    Debug::Log("CheckAndFixDependenciesAsync " + name);
    if (dependencyStatus == services::DependencyStatus::Available) {
        // Has to come before InitializeFirebase, whose own LogEvent calls would otherwise be
        // stopped by Guard.
        DependencyStatusAvailable = true;
        InitializeFirebase();
    } else {
        DependencyStatusAvailable = false;
        Debug::LogError("Could not resolve all Fire base dependencies: " + name);
    }
    // Started after a failed check too; the replay loop decides by itself when to stop.
    StartCoroutine("WaitToLog", WaitToLog());
}

void FireBaseController::InitializeFirebase() {
    services::FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
    LogEvent(EventNameEnum::app_loading);
    const char* firstOpen = ToString(FireBaseDefaultEvent::my_first_open);
    // The saved value limits this event to one send across runs: 0 or missing sends it and stores
    // 1, later starts skip it.
    if (engine::PlayerPrefs::GetInt(firstOpen, 0) == 0) {
        LogEvent(std::string(firstOpen));
        engine::PlayerPrefs::SetInt(firstOpen, 1);
    }

    // Set after the two start events above, so they go out before the tracker sees Firebase as
    // ready.
    ZorvanAnalyticTracker::FirebaseReady = true;

    if (RemoteConfigController* c = remoteConfigController.get()) c->InitRemoteConfig(defaultConfig());

    GetIdAsync();
    GetAnalyticsInstanceIdAsync();

    // With notifications switched off, neither handler is attached in this start.
    if (!disableNoti.BoolValue()) {
        services::FirebaseMessaging::SubscribeTokenReceived([this](const std::string& t) { OnTokenReceived(t); }, this);
        services::FirebaseMessaging::SubscribeMessageReceived([this](const std::string& f) { OnMessageReceived(f); }, this);
    }
}

// Waits kReplayGap before each try and stops at the first one that returns true, or after
// kReplayTries.
engine::Routine FireBaseController::WaitToLog() {
    for (int attempt = 0; attempt < ZorvanTrackingHelper::kReplayTries; ++attempt) {
        co_await engine::WaitForSeconds(ZorvanTrackingHelper::kReplayGap);
        if (ZorvanTrackingHelper::TryToPostQueues()) co_return;
    }
}

// The value itself is ignored: a raise with false is handled like one with true, and only the
// first raise counts.
void FireBaseController::OnRemoteReady(bool /*ready*/) {
    if (remoteReadyHandled_) return;  // the holder is cleared below; this guards a re-raise mid-call
    remoteReadyHandled_ = true;
    UIDebugLog::Log("FireBaseController initialized", false, LogType::Service);
    // OnRemoteFetched is put off to the next frame, so it runs outside the Ready notification that
    // is still in progress here.
    StartCoroutine("RemoteFetchedNextFrame", RemoteFetchedNextFrame());
    if (BooleanAction* ready = RemoteConfigReady()) ready->Destroy();
}

engine::Routine FireBaseController::RemoteFetchedNextFrame() {
    co_await engine::NextFrame{};
    OnRemoteFetched();
}

void FireBaseController::GetIdAsync() {
    engine::WeakRef<FireBaseController> self(this);
    services::FirebaseInstallations::GetIdAsync().ContinueWith([self](const services::Task<std::string>& task) {
        FireBaseController* fb = self.get();
        // Result() is read only after LogTaskCompletion has accepted the task; a failed one leaves
        // FirebaseInstanceId as it was.
        if (!fb || !LogTaskCompletion(task, "GetIdAsync")) return;
        fb->FirebaseInstanceId = task.Result();
        // Passes through Guard like other callers, so the property is dropped if Firebase isn't
        // available.
        fb->SetUserProperty("fb_instance_id", task.Result());
        Debug::Log("Installations " + task.Result());
    });
}

// Works like GetIdAsync, but the id is only stored and logged, not set as a user property.
void FireBaseController::GetAnalyticsInstanceIdAsync() {
    engine::WeakRef<FireBaseController> self(this);
    services::FirebaseAnalytics::GetAnalyticsInstanceIdAsync().ContinueWith([self](const services::Task<std::string>& task) {
        FireBaseController* fb = self.get();
        if (!fb || !LogTaskCompletion(task, "GetAnalyticsInstanceIdAsync")) return;
        fb->AnalyticsInstanceId = task.Result();
        Debug::Log("GetAnalyticsInstanceIdAsync " + task.Result());
    });
}

// ---- guarded call API ----

bool FireBaseController::Guard(bool blankBeforeTime) {
    // Calls made before the dependency check succeeds are dropped with an error line, not queued.
    if (DependencyStatusAvailable) return true;
    // The flag only chooses whether a blank stands between the text and the game time.
    Debug::LogError(std::string(blankBeforeTime ? "Firebase Not ready to log event " : "Firebase Not ready to log event") +
                    GameTime());
    return false;
}

// Doesn't test readiness itself, so callers have to pass Guard first.
void FireBaseController::Send(const std::string& name, const std::vector<AnalyticsParam>& parameters) {
    services::FirebaseAnalytics::LogEvent(name, parameters);
}

std::vector<AnalyticsParam> FireBaseController::Params(const std::vector<LogParameter>& parameters) {
    std::vector<AnalyticsParam> params;
    params.reserve(parameters.size());
    for (const auto& p : parameters) params.push_back(p.Param());
    return params;
}

void FireBaseController::LogEvent(const std::string& eventName) {
    // LogEventName tests again because it can be called directly. A refused call still logs one
    // error, since it returns here.
    if (!Guard(true)) return;
    LogEventName(eventName);
}

// Turns the enum into its text and uses the string overload, which does the guarding.
void FireBaseController::LogEvent(EventNameEnum eventName) { LogEvent(std::string(ToString(eventName))); }

void FireBaseController::LogEventName(const std::string& eventName) {
    if (!Guard(false)) return;
    Send(eventName, {});
}

void FireBaseController::LogEvent(const std::string& eventName, const std::string& paramName,
                                  const std::string& paramValue) {
    if (!Guard(true)) return;
    Send(eventName, {{paramName, paramValue}});
}

void FireBaseController::LogEvent(const std::string& eventName, const std::vector<AnalyticsParam>& parameters) {
    if (!Guard(false)) return;
    Send(eventName, parameters);
}

void FireBaseController::LogEvent(const std::string& eventName, const AnalyticsParam& parameter) {
    if (!Guard(false)) return;
    Send(eventName, {parameter});
}

void FireBaseController::LogEvent(const std::string& eventName, const std::string& paramName, int value) {
    if (!Guard(false)) return;
    Send(eventName, {{paramName, static_cast<int64_t>(value)}});
}

void FireBaseController::LogEvent(const std::string& eventName, const std::string& paramName, float value) {
    if (!Guard(false)) return;
    Send(eventName, {{paramName, static_cast<double>(value)}});
}

void FireBaseController::LogEvent(const std::string& eventName, const LogParameter& parameter) {
    // Unlike the other overloads, this one drops the event without an error line when Firebase
    // isn't available.
    if (!DependencyStatusAvailable) return;
    Send(eventName, {parameter.Param()});
}

void FireBaseController::LogEvent(EventNameEnum eventName, const std::vector<LogParameter>& parameters) {
    if (!Guard(false)) return;
    Send(ToString(eventName), Params(parameters));
}

void FireBaseController::LogEvent(const std::string& eventName, const std::vector<LogParameter>& parameters) {
    if (!Guard(false)) return;
    Send(eventName, Params(parameters));
}

void FireBaseController::SetUserProperty(const std::string& property, const std::string& value) {
    if (!Guard(false)) return;
    services::FirebaseAnalytics::SetUserProperty(property, value);
}

void FireBaseController::SetScreenView(const std::string& screenName, const std::string& screenClass) {
    if (!Guard(false)) return;
    Send("screen_view", {{"screen_name", screenName}, {"screen_class", screenClass}});
}

void FireBaseController::SetUserLevel(int level, const std::string& mode) {
    // Both values are stored before Guard, so UserPropertyLevel and UserPropertyMode are current
    // even without Firebase. Only the level goes on to analytics, as text.
    DummyLogParameterValueRetriever::SetUserPropertyLevel(level);
    DummyLogParameterValueRetriever::SetUserPropertyMode(mode);
    if (!Guard(false)) return;
    services::FirebaseAnalytics::SetUserProperty("level", std::to_string(level));
}

void FireBaseController::EventEarnVirtualCurrency(const std::string& currency, int amount, const std::string& placement) {
    if (!Guard(false)) return;
    Send("earn_virtual_currency",
         {{"value", static_cast<int64_t>(amount)}, {"virtual_currency_name", currency}, {"placement", placement}});
}

void FireBaseController::EventSpendVirtualCurrency(const std::string& itemName, int amount, const std::string& currency,
                                                   const std::string& placement) {
    if (!Guard(false)) return;
    Send("spend_virtual_currency", {{"item_name", itemName},
                                    {"value", static_cast<int64_t>(amount)},
                                    {"virtual_currency_name", currency},
                                    {"placement", placement}});
}

void FireBaseController::EventLevelUp(const std::string& character, int level) {
    if (!Guard(false)) return;
    Send("level_up", {{"character", character}, {"level", static_cast<int64_t>(level)}});
}

// Derives a placement from the ad type and hands the record to the tracker, along with the
// installation id. That id is whatever GetIdAsync has stored so far.
void FireBaseController::LogFirebaseRevenue(AdsPlatform platform, const std::string& adNetwork, double revenue,
                                            const std::string& precision, const std::string& adType,
                                            const std::string& currencyCode) {
    if (!Guard(false)) return;
    // Stays empty for an ad type not matched below. Comparison is exact, so "Banner" wouldn't
    // match "banner".
    std::string placement;
    if (adType == "interstitial" || adType == "app_open")
        placement = ZorvanAnalyticTracker::InterstitialLogName;
    else if (adType == "banner")
        placement = "banner";
    else if (adType == "rewarded")
        placement = ZorvanAnalyticTracker::RewardedLogPlacement;
    ZorvanAnalyticTracker::LogFirebaseRevenue(platform, adNetwork, revenue, precision, adType, FirebaseInstanceId,
                                              placement, currencyCode);
}

// Without a tracking script the input comes back unchanged; with one, the script decides the whole
// parameter list.
std::vector<LogParameter> FireBaseController::GetAdmobParameter(int step, const std::vector<LogParameter>& input,
                                                                AdTypeLog adType) {
    if (!customTrackingScript) return input;
    return customTrackingScript->GetAdmobLog(step, input, adType);
}

// Crash calls don't pass through Guard, so they reach Crashlytics whatever the dependency check
// said.
void FireBaseController::LogCrash(const std::string& message) { services::Crashlytics::Log(message); }

void FireBaseController::LogCrashException(const std::exception& exception) {
    // Only the what() text is passed on, not the type of the exception.
    services::Crashlytics::LogException(exception.what());
}

// ---- push messages ----

void FireBaseController::OnTokenReceived(const std::string& /*token*/) {
    // The token itself is never written anywhere.
    if (ownTokenChain_) return;
    // A token that arrives while notifications are off is deleted again. The chain started here
    // fetches a token itself, and the ownTokenChain_ test above keeps that one from starting
    // another round.
    if (disableNoti.BoolValue()) DisableNotification();
}

void FireBaseController::OnMessageReceived(const std::string& from) { Debug::Log("Received a new message from: " + from); }

void FireBaseController::EnableNotifications() {
    // Saved before the chain starts, so the choice holds even if the chain never finishes.
    disableNoti.SetBoolValue(false);
    TopicChain(true);
}

void FireBaseController::DisableNotification() {
    disableNoti.SetBoolValue(true);
    TopicChain(false);
}

// Deletes the token, fetches a new one, then subscribes to or leaves DefaultTopic. The steps are
// nested so that each starts after the one before has ended, and none of them looks at the earlier
// result.
void FireBaseController::TopicChain(bool subscribe) {
    using services::FirebaseMessaging;
    // Raised before the first request and lowered only in the last step, so it covers a token
    // notice raised in between.
    ownTokenChain_ = true;
    engine::WeakRef<FireBaseController> self(this);
    FirebaseMessaging::DeleteTokenAsync().ContinueWith([self, subscribe](const services::Task<>&) {
        Debug::Log("FirebaseManager - Deleted Token");
        FirebaseMessaging::GetTokenAsync().ContinueWith([self, subscribe](const services::Task<std::string>&) {
            Debug::Log("FirebaseManager - Got New Token");
            FireBaseController* fb = self.get();
            if (!fb) return;
            // Copied, so the final log line can name the topic even if the controller is gone by
            // then.
            const std::string topic = fb->DefaultTopic;
            auto done = [self, subscribe, topic](const services::Task<>&) {
                Debug::Log(std::string(subscribe ? "FirebaseManager - Subscribed To Topic - "
                                                 : "FirebaseManager - UnSubscribed To Topic - ") +
                           topic);
                if (FireBaseController* f = self.get()) f->ownTokenChain_ = false;
            };
            if (subscribe)
                FirebaseMessaging::SubscribeAsync(topic).ContinueWith(done);
            else
                FirebaseMessaging::UnsubscribeAsync(topic).ContinueWith(done);
        });
    });
}

}  // namespace ZorvanSdk
