// Posting an event: the order of its steps, the not-ready queue and its replay, and
// the faults of the posting path that are mended here.
#include <type_traits>

#include "platform/engine/Prefs.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"
#include "sdk/tracking_module/ZorvanLogRecursive.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace analytics_test {
namespace {

using namespace ZorvanSdk;
using Zorvan::LogParameter;

// A test event: one text field, read when the event is sent; counts its builds.
class Probe : public BaseZorvanAnalyticLog {
    ZORVAN_LOG_MAKE(Probe)
public:
    // field is public so that a test can change it between the post and the send.
    std::string name, field = "before";
    int built = 0;
    std::string EventName() const override { return name; }
    ZorvanParams GetParameters() override {
        ++built;
        return {LogParameter("field", field)};
    }

protected:
    explicit Probe(std::string n) : name(std::move(n)) {}
};

// Events can only be made on the heap, where the queue can keep them.
static_assert(!std::is_default_constructible_v<ZorvanLogLevelStart>);
static_assert(!std::is_constructible_v<CustomZorvanLog, std::string, ZorvanParams>);

class PostingTest : public AnalyticsTest {};

// Three events are posted before analytics is ready, readiness comes just after 1 s, C is posted,
// and the replay empties the queue about five seconds later. C overtakes the older events because
// readiness alone, not an empty queue, decides whether a post goes out at once.
TEST_F(PostingTest, QueuedEventsLandAtTheFirstReplayBehindThoseSentDirectlyWithTheirValuesOfThatMoment) {
    engine::PlayerPrefs::SetInt("TRACKING_GDPR_FIREBASE_MAX", 1);  // the ad adapter's one-time consent event stays out
    testsupport::InstallKernel(/*withAds=*/false, /*analyticsReady=*/false);
    auto a = Probe::Make("A");
    a->SetExtraParameter({LogParameter("extra", 1)});
    a->Post(true);
    auto b = Probe::Make("B");
    b->Post(false);
    auto inter = ZorvanLogShowInterstitial::Make();
    inter->Post(false);
    // Changed after the post but before the replay. The queue holds the event object, not its
    // values, so the record sent later shows "after".
    a->field = "after";
    EXPECT_EQ(Queued(), 4u) << "A, B, the interstitial and its first-interstitial milestone";
    EXPECT_EQ(a->built, 0) << "nothing is built while queued";
    EXPECT_EQ(ZorvanLogRecursive::interstitialCalls, 1) << "counted at its post";

    // The dependency check passes one frame after the kernel's 1 s register.
    E().StepSeconds(1.0);
    EXPECT_FALSE(ZorvanAnalyticTracker::FirebaseReady);
    E().StepFrames(2);
    EXPECT_TRUE(ZorvanAnalyticTracker::FirebaseReady);
    EXPECT_TRUE(FireBaseController::DependencyStatusAvailable);
    auto c = Probe::Make("C");
    c->Post(false);

    E().StepSeconds(4.9);
    EXPECT_EQ(Queued(), 4u) << "the replay waits 5 s";
    E().StepSeconds(0.2);
    EXPECT_EQ(Queued(), 0u);
    // The test's own events, among those of the kit's start-up.
    std::vector<std::string> own = Trail();
    std::erase_if(own, [](const std::string& t) {
        return t != "firebase:C" && t != "firebase:A" && t != "appsflyer:A" && t != "firebase:B" &&
               t != "firebase:show_interstitial";
    });
    // A was posted with true, so attribution gets it right after analytics, before B has its turn.
    // B and the interstitial were posted with false and go to analytics alone.
    EXPECT_EQ(own, (std::vector<std::string>{"firebase:C", "firebase:A", "appsflyer:A", "firebase:B",
                                             "firebase:show_interstitial"}));
    const AnalyticsRecord sentA = Events("A")[0];
    EXPECT_EQ(ParamTexts(sentA, true),
              (std::vector<std::string>{"field=after", "network_connect_type=wifi", "extra=1"}));
    // About 1 s until readiness plus the 5 s wait: the record carries the time of the send, not of
    // the post.
    EXPECT_NEAR(sentA.time, 6.0, 0.1);
    EXPECT_EQ(ParamTexts(Events("A", "appsflyer")[0], true), ParamTexts(sentA, true));
    EXPECT_EQ(ZorvanLogRecursive::interstitialCalls, 1) << "the replay repeats only the send";

    // Posting the same object again sends a second record but leaves the counter at 1, so each
    // showing that should count needs an event object of its own.
    inter->Post(false);
    EXPECT_EQ(ZorvanLogRecursive::interstitialCalls, 1) << "once per event object";
    EXPECT_EQ(Events("show_interstitial").size(), 2u);
}

TEST_F(PostingTest, WithoutAnalyticsTheReplayTriesFiveTimesAndTheQueueStays) {
    // No kernel is installed, so nothing makes analytics ready while the routine runs.
    auto* fireBase = engine::GameObject::Create("FireBase")->AddComponent<FireBaseController>();
    engine::RoutineHandle replay = fireBase->StartCoroutine(fireBase->WaitToLog());
    Probe::Make("A")->Post(true);
    E().StepSeconds(24.9);
    EXPECT_FALSE(replay.Empty());
    E().StepSeconds(0.2);
    EXPECT_TRUE(replay.Empty()) << "tries at 5, 10, 15, 20 and 25 s";
    // Readiness that comes after the fifth try starts no new replay: A stays queued and neither
    // client receives it.
    Ready();
    E().StepSeconds(10);
    EXPECT_EQ(Queued(), 1u);
    EXPECT_TRUE(Recorder().Records().empty());
}

TEST_F(PostingTest, ARepeatedKeyGoesTwiceToAnalyticsAndOnceToAttributionTheFirstWins) {
    Ready();
    CustomZorvanLog::Make("dup", ZorvanParams{LogParameter("level", "1"), LogParameter("level", "2")})->Post(true);
    EXPECT_EQ(ParamTexts(Events("dup")[0]), (std::vector<std::string>{"level=1", "level=2"}));
    EXPECT_EQ(ParamTexts(Events("dup", "appsflyer")[0]), (std::vector<std::string>{"level=1"}));
}

TEST_F(PostingTest, ACustomEventPostsACopyOfItsCallersList) {
    Ready();
    ZorvanParams list{LogParameter("a", 1)};
    auto log = CustomZorvanLog::Make(zorvan_log_enum::cmp_user_consent, list);
    log->Post();
    // Each post adds the network type to a copy. Were it added to the stored list, _logs would
    // grow and the second event would carry the type twice.
    log->Post();
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(log->_logs.size(), 1u);
    const auto sent = Events("cmp_user_consent");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(ParamTexts(sent[1], true), (std::vector<std::string>{"a=1", "network_connect_type=wifi"}));
}

TEST_F(PostingTest, TheDebugEchoShowsTheListThatWasSentAndBuildsNothingTwice) {
    Ready();
    engine::LogCapture cap;
    auto direct = Probe::Make("direct");
    direct->Post(false, 2);
    EXPECT_EQ(direct->built, 1);
    EXPECT_TRUE(cap.Has("Zorvan Log: direct\nfield:String:before\nnetwork_connect_type:String:wifi"));
    ASSERT_EQ(UIDebugLog::GetLogs().size(), 1u) << "forced into the kit logger";

    // Sends the next post to the queue. Its echo request waits with it: nothing is echoed at the
    // post, and the replay prints the text once the list has been built.
    ZorvanAnalyticTracker::FirebaseReady = false;
    auto queued = Probe::Make("queued");
    queued->Post(false, 1);
    EXPECT_EQ(queued->built, 0);
    EXPECT_FALSE(cap.Has("Zorvan Log: queued"));
    Ready();
    ZorvanTrackingHelper::TryToPostQueues();
    EXPECT_EQ(queued->built, 1);
    EXPECT_TRUE(cap.Has("Zorvan Log: queued\nfield:String:before"));
}

TEST_F(PostingTest, AnalyticsThenAttributionThenTheEcho) {
    std::vector<std::string> echoes;
    // The suffix is the number of records at the moment of the echo. @0 shows that nothing was
    // recorded when A was queued, @2 that analytics and attribution both had their record before
    // the echo ran.
    BaseZorvanAnalyticLog::OnScreenConsole() = [&](const std::string& text) {
        echoes.push_back(text + " @" + std::to_string(Recorder().Records().size()));
    };
    auto a = Probe::Make("A");
    a->Post(true);
    Ready();
    ZorvanTrackingHelper::TryToPostQueues();
    EXPECT_EQ(echoes, (std::vector<std::string>{
                          "LogEvent: firebase_not_ready\t message:Firebase not ready : "
                          "ZorvanAnalyticTracker.FirebaseReady, push to queued @0",
                          "LogEvent: A\t field:before-network_connect_type:wifi @2"}));
}

TEST_F(PostingTest, AParameterOfUnknownTypeStopsThatEventOnly) {
    Ready();
    engine::LogCapture cap;
    // The first parameter is valid, yet the event is dropped whole and neither client gets a
    // partial one. The failure ends inside Post: no exception reaches the caller, and the next
    // event goes out as usual.
    const ZorvanParams bad{LogParameter("ok", 1), LogParameter("odd", false, 0, 0, "", static_cast<LogParameter::ParamType>(7))};
    EXPECT_NO_THROW(CustomZorvanLog::Make("broken", bad)->Post(true));
    EXPECT_TRUE(cap.Has("Analytics: broken: parameter \"odd\" has an unknown type; event not sent"));
    Probe::Make("next")->Post(true);
    EXPECT_EQ(Trail(), (std::vector<std::string>{"firebase:next", "appsflyer:next"}));
}

TEST_F(PostingTest, TheConnectionTypeFollowsReachability) {
    using services::NetworkReachability;
    struct Row {
        NetworkReachability reach;
        const char* type;
        bool online;
    };
    const Row rows[] = {{NetworkReachability::NotReachable, "none", false},
                        {NetworkReachability::ReachableViaCarrierDataNetwork, "mobile", true},
                        {NetworkReachability::ReachableViaLocalAreaNetwork, "wifi", true}};
    Ready();
    for (const Row& r : rows) {
        services::DeviceInfo::SetReachability(r.reach);
        EXPECT_EQ(BaseZorvanAnalyticLog::IsInternetConnection(), r.online);
        // Naming the event after the type lets Events find this row's record. Being offline does
        // not hold it back: with "none" the event is still handed to analytics.
        Probe::Make(r.type)->Post();
        EXPECT_EQ(Param(Events(r.type)[0], "network_connect_type"), r.type);
    }
}

}  // namespace
}  // namespace analytics_test
