/*
 * Drives the Firebase service controller through simulated game time and scripted service answers,
 * then checks the log lines, analytics records and client calls it leaves behind. A test takes the
 * bare controller from Fire(), builds the whole kernel with BuildKernel(), or wires a kernel by
 * hand when it needs a controller subclass. Script the answers and stored preferences before
 * building the kernel, because start-up reads them; results of asynchronous calls show up after
 * the test steps seconds or frames. The readiness flags on the controller and the tracker are
 * static, so a test can raise them directly. Tests that play several launches in one body separate
 * them with Restart() or RestartKeepingFiles().
 */
#include <gtest/gtest.h>

#include <functional>

#include "ServicesFixture.h"
#include "platform/engine/Prefs.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Firebase.h"
#include "sdk/QuabeSerializationExtensions.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/BaseZorvanAnalyticLog.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanTrackingHelper.h"

using namespace ZorvanSdk;
using engine::GameObject;
using engine::LogCapture;
using engine::PlayerPrefs;
using services::AnalyticsParam;
using services::ClientCalls;
using services::DependencyStatus;

namespace {

class FirebaseTest : public servicestest::ServicesTest {
protected:
    // Null when nothing is recorded yet, so check it before reading through it. The pointer leads
    // to an element of the recorder's list; fetch it again after each call instead of keeping it
    // while more records arrive.
    static const services::AnalyticsRecord* Last() {
        const auto& r = services::Analytics::Recorder()->Records();
        return r.empty() ? nullptr : &r.back();
    }
    // The guard texts are compared whole, so the game time is narrowed to float and formatted by
    // the kit's own helper to match digit for digit.
    static std::string Time() { return QuabeSerializationExtensions::FloatText(static_cast<float>(engine::Time::time())); }
};

// Before the check every guarded call is dropped with its text and the game time.
TEST_F(FirebaseTest, GuardTextsBeforeTheDependencyCheck) {
    FireBaseController* fb = Fire();
    // Moves the clock on before the calls. No step follows until the loop is done, so Time() read
    // after a call equals the time that call put in its text.
    E().StepSeconds(0.25);
    // The two texts differ by one trailing space. With a time of 0.25 the first gives "event 0.25"
    // and the second "event0.25"; the table fixes which call uses which.
    const std::string blank = "Firebase Not ready to log event ";
    const std::string none = "Firebase Not ready to log event";
    struct Row {
        const char* name;
        std::function<void()> call;
        std::string text;  // empty: silent
    };
    // The argument types choose the overload: std::string("e") or an enum value for the
    // one-argument forms, 3 for int, 1.5f for float. One row, the single old record, is expected
    // to log nothing.
    const Row rows[] = {
        {"LogEvent(name)", [&] { fb->LogEvent(std::string("e")); }, blank},
        {"LogEvent(enum)", [&] { fb->LogEvent(EventNameEnum::level_up); }, blank},
        {"LogEventName", [&] { fb->LogEventName("e"); }, none},
        {"LogEvent(name, text, text)", [&] { fb->LogEvent("e", "p", "v"); }, blank},
        {"LogEvent(name, params)", [&] { fb->LogEvent("e", std::vector<AnalyticsParam>{{"p", "v"}}); }, none},
        {"LogEvent(name, param)", [&] { fb->LogEvent("e", AnalyticsParam{"p", "v"}); }, none},
        {"LogEvent(name, text, int)", [&] { fb->LogEvent("e", "p", 3); }, none},
        {"LogEvent(name, text, float)", [&] { fb->LogEvent("e", "p", 1.5f); }, none},
        {"LogEvent(name, old record)", [&] { fb->LogEvent("e", LogParameter("p", 1)); }, ""},
        {"LogEvent(enum, records)", [&] { fb->LogEvent(EventNameEnum::level_up, std::vector<LogParameter>{}); }, none},
        {"LogEvent(name, records)", [&] { fb->LogEvent("e", std::vector<LogParameter>{LogParameter("p", 1)}); }, none},
        {"SetUserProperty", [&] { fb->SetUserProperty("p", "v"); }, none},
        {"SetScreenView", [&] { fb->SetScreenView("s", "c"); }, none},
        {"SetUserLevel", [&] { fb->SetUserLevel(7, "hard"); }, none},
        {"EventEarnVirtualCurrency", [&] { fb->EventEarnVirtualCurrency("coin", 5, "win"); }, none},
        {"EventSpendVirtualCurrency", [&] { fb->EventSpendVirtualCurrency("magnet", 5, "coin", "shop"); }, none},
        {"EventLevelUp", [&] { fb->EventLevelUp("car", 3); }, none},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LogCapture cap;
        r.call();
        // The silent row must leave no line at all. Its event is dropped like the others, which
        // the empty recorder after the loop confirms.
        if (r.text.empty()) {
            EXPECT_TRUE(cap.Lines().empty());
        } else {
            // Stops the test before index 0 is read from an empty list.
            ASSERT_EQ(cap.Lines().size(), 1u);
            EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Error);
            EXPECT_EQ(cap.Lines()[0].text, r.text + Time());
        }
    }
    EXPECT_TRUE(services::Analytics::Recorder()->Records().empty());
    // The level and mode are stored whatever the check says.
    EXPECT_EQ(FireBaseController::UserPropertyLevel(), 7);
    EXPECT_EQ(FireBaseController::UserPropertyMode(), "hard");
    // Crash reports pass without the guard.
    fb->LogCrash("line");
    fb->LogCrashException(std::runtime_error("boom"));
    EXPECT_EQ(ClientCalls::Count("crashlytics", "Log"), 1);
    EXPECT_EQ(ClientCalls::Count("crashlytics", "LogException"), 1);
}

TEST_F(FirebaseTest, GuardedCallsOnceAvailable) {
    FireBaseController* fb = Fire();
    // Raising the static flag by hand opens the guard without a kernel or a dependency check.
    FireBaseController::DependencyStatusAvailable = true;
    using P = std::vector<AnalyticsParam>;
    struct Row {
        std::function<void()> call;
        std::string name;
        P params;
    };
    // Expected parameters carry the type that reaches the recorder: an int arrives as int64_t, a
    // float as double, a bool as the text "True". 1.5 is exact in both float and double, so
    // widening keeps it equal. The lists are compared in order, so moving a parameter in the
    // controller fails its row.
    const Row rows[] = {
        {[&] { fb->LogEvent(EventNameEnum::app_loading); }, "app_loading", {}},
        {[&] { fb->LogEvent("e", "p", "v"); }, "e", {{"p", "v"}}},
        {[&] { fb->LogEvent("e", "n", 3); }, "e", {{"n", int64_t{3}}}},
        {[&] { fb->LogEvent("e", "x", 1.5f); }, "e", {{"x", 1.5}}},
        {[&] { fb->LogEvent("e", LogParameter("b", true)); }, "e", {{"b", "True"}}},
        {[&] { fb->LogEvent(EventNameEnum::show_video, {LogParameter("placement", "win"), LogParameter("n", 2)}); },
         "show_video",
         {{"placement", "win"}, {"n", int64_t{2}}}},
        {[&] { fb->SetScreenView("Home", "HomeView"); }, "screen_view", {{"screen_name", "Home"}, {"screen_class", "HomeView"}}},
        {[&] { fb->EventEarnVirtualCurrency("coin", 200, "win"); },
         "earn_virtual_currency",
         {{"value", int64_t{200}}, {"virtual_currency_name", "coin"}, {"placement", "win"}}},
        {[&] { fb->EventSpendVirtualCurrency("magnet", 50, "coin", "ingame"); },
         "spend_virtual_currency",
         {{"item_name", "magnet"}, {"value", int64_t{50}}, {"virtual_currency_name", "coin"}, {"placement", "ingame"}}},
        {[&] { fb->EventLevelUp("car", 4); }, "level_up", {{"character", "car"}, {"level", int64_t{4}}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.call();
        // Ends the test if nothing was recorded at all, since the lines below read through the
        // pointer.
        ASSERT_TRUE(Last());
        EXPECT_EQ(Last()->client, "firebase");
        EXPECT_EQ(Last()->name, r.name);
        EXPECT_EQ(Last()->params, r.params);
    }
    // The level is the last record this call leaves, and it goes out as text: 12 becomes "12".
    fb->SetUserLevel(12, "classic");
    EXPECT_EQ(Last()->kind, services::AnalyticsRecord::Kind::UserProperty);
    EXPECT_EQ(Last()->name, "level");
    EXPECT_EQ(Last()->value, "12");
}

// The kernel registers the service at 1 s: the check answers a frame later.
TEST_F(FirebaseTest, StartUpWhenAvailable) {
    ZorvanSdk::UseDataFolder(Folder());
    LogCapture cap;
    BuildKernel();
    // 0.9 s is still short of the registration at 1 s, so no check may have been asked for. The
    // next 0.2 s passes that point with room for the frame the answer takes.
    E().StepSeconds(0.9);
    EXPECT_EQ(ClientCalls::Count("firebase", "CheckAndFixDependenciesAsync"), 0);
    E().StepSeconds(0.2);
    EXPECT_TRUE(FireBaseController::DependencyStatusAvailable);
    EXPECT_TRUE(ZorvanAnalyticTracker::FirebaseReady);
    EXPECT_EQ(FireBaseController::dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(services::FirebaseAnalytics::CollectionEnabled());
    EXPECT_EQ(ClientCalls::Count("firebase", "SetAnalyticsCollectionEnabled"), 1);
    // Three more frames give the fetch and the id requests time to answer before the log is read.
    E().StepFrames(3);
    const std::vector<std::string> lines = Texts(cap);
    // Each search resumes at the previous hit, so this checks order as well as presence, and other
    // lines may stand between. A missing line leaves the iterator at the end, and the lines after
    // it then fail too.
    auto at = lines.begin();
    for (const char* line : {"CheckAndFixDependenciesAsync Available", "Fetch completed successfully!",
                             "Service:Zorvan FireBaseController initialized", "GetIdAsync completed"}) {
        at = std::find(at, lines.end(), std::string(line));
        EXPECT_NE(at, lines.end()) << line;
    }
    EXPECT_TRUE(cap.Has("Installations " + Fire()->FirebaseInstanceId));
    EXPECT_FALSE(Fire()->FirebaseInstanceId.empty());
    EXPECT_FALSE(Fire()->AnalyticsInstanceId.empty());
    EXPECT_EQ(Events("app_loading", "firebase"), 2);  // at the start and after the fetch
    EXPECT_EQ(Events("my_first_open", "firebase"), 1);
    // The installation id must also have gone to analytics as a user property, with the same value
    // the controller keeps.
    auto props = services::Analytics::Recorder()->Records();
    EXPECT_TRUE(std::any_of(props.begin(), props.end(), [&](const auto& r) {
        return r.kind == services::AnalyticsRecord::Kind::UserProperty && r.name == "fb_instance_id" &&
               r.value == Fire()->FirebaseInstanceId;
    }));
    EXPECT_EQ(ClientCalls::Count("messaging", "TokenReceived+="), 1);
    EXPECT_EQ(ClientCalls::Count("messaging", "MessageReceived+="), 1);

    // "my_first_open" once per installation; the installation id is kept.
    const std::string id = Fire()->FirebaseInstanceId;
    // Plays a second launch on the same stored data. Event counts begin anew, which is why
    // app_loading is 2 again and not 4, while the first-open mark and the id carry over.
    RestartKeepingFiles();
    BuildKernel();
    E().StepSeconds(1.2);
    EXPECT_EQ(Events("my_first_open"), 0);
    EXPECT_EQ(Events("app_loading"), 2);
    EXPECT_EQ(Fire()->FirebaseInstanceId, id);
}

TEST_F(FirebaseTest, DependencyFailureStartsNothingButStillReportsInitialised) {
    // Scripted before the kernel exists, because the check takes its answer about a second after
    // start.
    services::FirebaseApp::ScriptDependencyStatus(DependencyStatus::UnavailableOther);
    LogCapture cap;
    BuildKernel();
    // 30 s is well past the check and the last replay try, so a count of 0 below means the call
    // was not made, not that it is still to come.
    E().StepSeconds(30);
    EXPECT_TRUE(cap.Has("CheckAndFixDependenciesAsync UnavailableOther"));
    EXPECT_TRUE(cap.Has("Could not resolve all Fire base dependencies: UnavailableOther"));
    EXPECT_FALSE(FireBaseController::DependencyStatusAvailable);
    EXPECT_FALSE(ZorvanAnalyticTracker::FirebaseReady);
    EXPECT_EQ(Client().fetchCount(), 0);
    EXPECT_EQ(SharedRemoteConfigController::FetchStatus, ConfigFetchStatus::NotStarted);
    EXPECT_EQ(ClientCalls::Count("firebase", "Installations.GetIdAsync"), 0);
    EXPECT_EQ(ClientCalls::Count("firebase", "GetAnalyticsInstanceIdAsync"), 0);
    EXPECT_EQ(ClientCalls::Count("firebase", "SetUserId"), 0);
    // Readiness does not depend on the outcome of the check: the service still reports itself
    // initialised, so the kernel does not stay waiting on a failed Firebase start.
    EXPECT_TRUE(Fire()->Initialized());
    EXPECT_TRUE(Kernel::IsReady());
    // Other clients may have recorded events by now, so the records are filtered by client instead
    // of expecting an empty list.
    for (const auto& r : services::Analytics::Recorder()->Records()) EXPECT_NE(r.client, "firebase") << r.name;
}

// Without the dependencies the replay still tries five times, 5 s apart, and keeps its
// queue: analytics that starts before the fifth try gets the queue, later never.
TEST_F(FirebaseTest, DependencyFailureReplaysFiveTimesAndKeepsTheQueue) {
    // Registration at 1 s plus five waits of 5 s puts the last try near 26 s. Ready at 25 s, that
    // try sends the queue: 0 entries left, one event. Ready at 27 s, no try remains: the entry
    // stays and nothing is sent.
    for (double readyAt : {25.0, 27.0}) {
        SCOPED_TRACE(readyAt);
        Restart();
        kernelRoot = nullptr;
        services::FirebaseApp::ScriptDependencyStatus(DependencyStatus::UnavailableOther);
        PlayerPrefs::SetInt("TRACKING_GDPR_FIREBASE_MAX", 1);  // the ad adapter's one-time consent event stays out
        BuildKernel();
        // Posted before any client is ready, so it lands in the not-ready queue, where it counts
        // as the single entry checked below.
        CustomZorvanLog::Make("queued", ZorvanParams{})->Post(false);
        E().StepSeconds(readyAt);
        EXPECT_EQ(ZorvanTrackingHelper::NotReadyQueues().size(), 1u);
        // Raises the tracker's own flag while the scripted dependency status stays unavailable, so
        // the replay is shown to depend on this flag.
        ZorvanAnalyticTracker::FirebaseReady = true;
        // Long enough to reach the last try from 25 s, and from 27 s long enough that a further
        // try 5 s after the fifth would show.
        E().StepSeconds(10);
        EXPECT_EQ(ZorvanTrackingHelper::NotReadyQueues().size(), readyAt < 26 ? 0u : 1u);
        EXPECT_EQ(Events("queued", "firebase"), readyAt < 26 ? 1 : 0);
    }
}

TEST_F(FirebaseTest, FaultedAndCancelledIdTasks) {
    // Two errors in one failed task, the first with a code and the second without, to cover both
    // forms of the error line.
    services::FirebaseInstallations::ScriptGetId(
        {services::TaskOutcome::Failure,
         {{"Firebase.FirebaseException", "offline", 7}, {"System.InvalidOperationException", "no app", std::nullopt}}});
    services::FirebaseAnalytics::ScriptInstanceId({services::TaskOutcome::Cancel, {}});
    LogCapture cap;
    BuildKernel();
    E().StepSeconds(1.2);
    const std::vector<std::string> lines = Texts(cap);
    auto at = std::find(lines.begin(), lines.end(), "GetIdAsync encounted an error.");
    ASSERT_NE(at, lines.end());
    // Both following lines must exist before at[1] and at[2] are read.
    ASSERT_LT(at + 2, lines.end());
    // An error with a code gets "Error code=7: offline" in front of its type and message, so the
    // message stands in the line twice. An error without a code has just type and message.
    EXPECT_EQ(at[1], "Error code=7: offline Firebase.FirebaseException: offline");
    EXPECT_EQ(at[2], "System.InvalidOperationException: no app");
    EXPECT_TRUE(cap.Has("GetAnalyticsInstanceIdAsync canceled."));
    EXPECT_TRUE(Fire()->FirebaseInstanceId.empty());
    EXPECT_TRUE(Fire()->AnalyticsInstanceId.empty());
    // A failed request leaves no id, and then no property may be sent, not even an empty one.
    for (const auto& r : services::Analytics::Recorder()->Records()) EXPECT_NE(r.name, "fb_instance_id");
}

TEST_F(FirebaseTest, RemoteReadyHandlerRunsOnceAFrameBeforeOnRemoteFetched) {
    struct Derived : FireBaseController {
        int fetched = 0;
        void OnRemoteFetched() override { ++fetched; }
    };
    GameObject* root = GameObject::Create("Kernel");
    // The root stays inactive while components are added and linked, so that they start with their
    // references already set. The same pattern is used for the timeline test below.
    root->SetActive(false);
    Kernel* kernel = root->AddComponent<Kernel>();
    GameObject* fbObject = GameObject::Create("FireBaseController", root);
    auto* fb = fbObject->AddComponent<Derived>();
    fb->remoteConfigController = fbObject->AddComponent<RemoteConfigController>();
    kernel->fireBase = fb;
    root->SetActive(true);
    LogCapture cap;
    E().StepSeconds(1.0);
    // Steps single frames to stop on the very frame the fetch completes, because the next checks
    // depend on a difference of one frame. Ten tries bound the loop, and the assertion after it
    // reports a fetch that did not finish.
    for (int i = 0; i < 10 && SharedRemoteConfigController::FetchStatus != ConfigFetchStatus::Fetched; ++i) E().StepFrames(1);
    ASSERT_EQ(SharedRemoteConfigController::FetchStatus, ConfigFetchStatus::Fetched);
    EXPECT_EQ(cap.Count("FireBaseController initialized"), 1);
    // The ready handler has already logged its line, but the overridable hook is due one frame
    // later.
    EXPECT_EQ(fb->fetched, 0);
    E().StepFrames(1);
    EXPECT_EQ(fb->fetched, 1);
    // The handler has left the ready event after its first run, so the second fetch below finds
    // nobody to call and both counts stay at 1.
    EXPECT_TRUE(fb->remoteConfigController->Ready.Action.Empty());
    fb->remoteConfigController->FetchDataAsync(false);  // ready again
    E().StepFrames(3);
    EXPECT_EQ(cap.Count("FireBaseController initialized"), 1);
    EXPECT_EQ(fb->fetched, 1);
}

// A service that records every change of its readiness, with the game time.
struct RecordingFireBase : FireBaseController {
    std::vector<std::pair<double, bool>> changes;
    void SetInitialized(bool v) override {
        // Notes each call before passing it on, also one that repeats the current value, so the
        // length of the list counts calls and not just flips.
        changes.push_back({engine::Time::time(), v});
        FireBaseController::SetInitialized(v);
    }
};

TEST_F(FirebaseTest, FirstLaunchHoldTimeline) {
    auto build = [&] {
        GameObject* root = GameObject::Create("Kernel");
        root->SetActive(false);
        Kernel* kernel = root->AddComponent<Kernel>();
        GameObject* fbObject = GameObject::Create("FireBaseController", root);
        auto* fb = fbObject->AddComponent<RecordingFireBase>();
        // Set before the root is activated, because the hold is decided during activation: the
        // entries checked right after build() are already there without a step.
        fb->waitFirstTime = true;
        fb->remoteConfigController = fbObject->AddComponent<RemoteConfigController>();
        kernel->fireBase = fb;
        root->SetActive(true);
        return fb;
    };
    // With internet: not ready from creation to Register at 1 s; remote configuration
    // at 2.5 s lets the hold end at about 2.6 s.
    Client().SetFetchOutcome(services::FetchOutcome::NoAnswer);
    RecordingFireBase* fb = build();
    // The second entry, stamped 0.0 and false, is the hold withdrawing readiness at creation.
    ASSERT_EQ(fb->changes.size(), 2u);
    EXPECT_FALSE(fb->Initialized());
    E().StepSeconds(0.95);
    EXPECT_FALSE(fb->Initialized());
    E().StepSeconds(0.1);
    EXPECT_TRUE(fb->Initialized());
    E().StepSeconds(1.45);
    // The clock stands at 0.95 + 0.1 + 1.45 = 2.5 s. The hold notices the flag about 0.1 s later,
    // hence 2.6 with a tolerance for the frame length.
    FireBaseController::FireBaseRemoteReady = true;
    E().StepSeconds(0.5);
    ASSERT_EQ(fb->changes.size(), 4u);
    EXPECT_EQ(fb->changes[1], std::make_pair(0.0, false));
    EXPECT_NEAR(fb->changes[2].first, 1.0, 0.02);
    EXPECT_TRUE(fb->changes[3].second);
    EXPECT_NEAR(fb->changes[3].first, 2.6, 0.04);
    EXPECT_EQ(PlayerPrefs::GetInt("first_time_check_remote"), 1);

    // The hold ends after timeWait when nothing arrives.
    Restart();
    // The stored mark of the finished check outlives Restart(), so it is deleted to get a first
    // launch again. The last block leaves this out on purpose to get a later launch.
    PlayerPrefs::DeleteAll();
    Client().SetFetchOutcome(services::FetchOutcome::NoAnswer);
    fb = build();
    E().StepSeconds(6);
    ASSERT_EQ(fb->changes.size(), 4u);
    EXPECT_NEAR(fb->changes[3].first, 4.1, 0.04);

    // Without internet no hold starts, and the check counts as made.
    Restart();
    PlayerPrefs::DeleteAll();
    // Must precede build(), which decides on the hold at once: one entry instead of two shows that
    // none began.
    services::DeviceInfo::SetReachability(services::NetworkReachability::NotReachable);
    fb = build();
    EXPECT_EQ(fb->changes.size(), 1u);
    EXPECT_TRUE(fb->Initialized());
    EXPECT_EQ(PlayerPrefs::GetInt("first_time_check_remote"), 1);
    Restart();
    fb = build();
    EXPECT_EQ(fb->changes.size(), 1u);  // later launches never hold
}

TEST_F(FirebaseTest, NotificationChainsAndTheTokenOfTheirOwnMaking) {
    BuildKernel();
    E().StepSeconds(1.2);
    FireBaseController* fb = Fire();
    LogCapture cap;
    services::FirebaseMessaging::RaiseMessage("news");
    EXPECT_TRUE(cap.Has("Received a new message from: news"));

    // The chain's new token is announced while the chain runs: it must not restart it.
    fb->DisableNotification();
    // Far more frames than the chain needs, so a chain restarted by its own token would show as a
    // second DeleteTokenAsync.
    E().StepFrames(60);
    EXPECT_TRUE(fb->IsNotificationDisable());
    EXPECT_EQ(ClientCalls::Count("messaging", "DeleteTokenAsync"), 1);
    const std::vector<std::string> lines = Texts(cap);
    auto at = lines.begin();
    for (const char* line : {"FirebaseManager - Deleted Token", "FirebaseManager - Got New Token",
                             "FirebaseManager - UnSubscribed To Topic - game"}) {
        at = std::find(at, lines.end(), std::string(line));
        EXPECT_NE(at, lines.end()) << line;
    }
    fb->EnableNotifications();
    E().StepFrames(10);
    EXPECT_FALSE(fb->IsNotificationDisable());
    EXPECT_EQ(services::FirebaseMessaging::Topics(), (std::vector<std::string>{"game"}));
    EXPECT_TRUE(cap.Has("FirebaseManager - Subscribed To Topic - game"));
    // One deletion from switching off and one from switching on.
    EXPECT_EQ(ClientCalls::Count("messaging", "DeleteTokenAsync"), 2);
    // A token that arrives later, with notifications off, runs the chain once.
    fb->disableNoti.SetBoolValue(true);
    services::FirebaseMessaging::DeleteTokenAsync();
    // Lets the deletion finish first, so that the token asked for next is a new one and gets
    // announced.
    E().StepFrames(1);
    services::FirebaseMessaging::GetTokenAsync();
    E().StepFrames(30);
    EXPECT_EQ(ClientCalls::Count("messaging", "DeleteTokenAsync"), 4);

    // With notifications off at start nothing is subscribed.
    Restart();
    kernelRoot = nullptr;
    // Stored before the kernel is built, since start-up reads it to decide whether to listen for
    // tokens.
    PlayerPrefs::SetInt("disableNoti", 1);
    BuildKernel();
    E().StepSeconds(1.2);
    EXPECT_EQ(ClientCalls::Count("messaging", "TokenReceived+="), 0);
}

}  // namespace
