#include <gtest/gtest.h>

#include <fstream>

#include "ServicesFixture.h"
#include "platform/services/AnalyticsJsonLines.h"
#include "platform/services/AppsFlyer.h"
#include "platform/services/Facebook.h"
#include "platform/services/Firebase.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/StandIns.h"

using engine::LogCapture;
using services::ClientCalls;
using services::DependencyStatus;
using services::Services;
using services::TaskOutcome;

namespace {

class StandInTest : public servicestest::ServicesTest {};

// Each row loads a small document and expects the full set of defaults afterwards, whatever was
// wrong with it. A bad field costs only itself: the load still returns true and logs one
// recognisable fragment. Text that is broken or not an object makes the load return false.
TEST_F(StandInTest, ServicesFileFieldsAndFallbacks) {
    struct Row {
        const char* name;
        const char* json;
        bool usable;
        // With nullptr the load has to be completely silent, so an unexpected warning fails the
        // row too.
        const char* line;  // a fragment of the warning or error, or nullptr for none
    };
    const Row rows[] = {
        {"empty object", "{}", true, nullptr},
        {"broken", "{ \"firebase\": ", false, "using the built-in defaults"},
        {"not an object", "[1]", false, "is not a JSON object"},
        {"unknown status", R"({"firebase":{"dependency_status":"Sometimes"}})", true, "firebase.dependency_status names no dependency status"},
        {"key of the wrong kind", R"({"appsflyer":{"dev_key":12345}})", true, "appsflyer.dev_key is not a text"},
        {"section of the wrong kind", R"({"facebook":"yes"})", true, "facebook is not an object"},
        {"bad outcome", R"({"firebase":{"installations_id":"later"}})", true, "installations_id is not success, failure"},
        {"unknown sections are the ad issue's", R"({"max":{"sdk_key":""}})", true, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Made anew for each row, so a line logged by an earlier row cannot satisfy this one.
        LogCapture cap;
        EXPECT_EQ(Services::LoadJson(r.json, "test.json"), r.usable);
        const services::ServiceSettings& s = Services::Settings();
        EXPECT_EQ(s.dependencyStatus, DependencyStatus::Available);
        EXPECT_EQ(s.appsFlyerDevKey, "");
        EXPECT_EQ(s.installationsId, TaskOutcome::Success);
        EXPECT_FALSE(s.conversionData);
        EXPECT_FALSE(s.facebookInitFails);
        EXPECT_EQ(s.consent, services::AttributionConsent{});
        if (r.line) {
            EXPECT_TRUE(cap.Has(r.line)) << r.line;
        } else {
            EXPECT_TRUE(cap.Lines().empty());
        }
        // A secret never reaches a line.
        for (const auto& l : cap.Lines()) EXPECT_EQ(l.text.find("12345"), std::string::npos);
    }

    // Moves fields of all three sections away from their defaults in one load, which the failed
    // loads at the end of the test rely on.
    ASSERT_TRUE(Services::LoadJson(R"({
        "appsflyer": {"dev_key": " Key1 ", "store_id": "com.example", "consent": {"ad_personalization": false},
                      "conversion_data": {"n": 2, "campaign": "c1"}, "conversion_failure": null},
        "facebook": {"app_id": "42", "initialize": "failure"},
        "firebase": {"project_id": "p", "dependency_status": "UnavailableOther",
                     "installations_id": "cancel", "analytics_instance_id": "no_answer"}})",
                                   "test.json"));
    const services::ServiceSettings& s = Services::Settings();
    // The key is kept exactly as written, with its surrounding spaces.
    EXPECT_EQ(s.appsFlyerDevKey, " Key1 ");
    EXPECT_EQ(s.appsFlyerStoreId, "com.example");
    // The document names only ad_personalization, so this flag is expected to hold without being
    // mentioned.
    EXPECT_TRUE(s.consent.isUserSubjectToGDPR);
    EXPECT_FALSE(s.consent.hasConsentForAdsPersonalization);
    // The object is stored as compact text. A container that sorts its keys would put campaign
    // before n and fail here.
    EXPECT_EQ(s.conversionData, R"({"n":2,"campaign":"c1"})");  // in the file's order
    EXPECT_EQ(s.facebookAppId, "42");
    EXPECT_TRUE(s.facebookInitFails);
    EXPECT_EQ(s.firebaseProjectId, "p");
    EXPECT_EQ(s.dependencyStatus, DependencyStatus::UnavailableOther);
    EXPECT_EQ(s.installationsId, TaskOutcome::Cancel);
    EXPECT_EQ(s.analyticsInstanceId, TaskOutcome::NoAnswer);

    LogCapture cap;
    EXPECT_FALSE(Services::LoadFile(Folder() / "missing.json"));
    EXPECT_TRUE(cap.Has("cannot open"));
    // A folder can be a valid path and still not be a readable file, so it gets its own message
    // rather than "cannot open".
    EXPECT_FALSE(Services::LoadFile(Folder()));
    EXPECT_TRUE(cap.Has("is a directory"));
    // The load above left UnavailableOther here. Seeing Available again shows that a failed load
    // goes back to the defaults instead of keeping the previous settings.
    EXPECT_EQ(Services::Settings().dependencyStatus, DependencyStatus::Available);
}

TEST_F(StandInTest, ShippedServicesFileHoldsNoSecrets) {
    LogCapture cap;
    ASSERT_TRUE(Services::LoadFile(std::string(CURBSIDE_SOURCE_DIR) + "/assets/services.json"));
    EXPECT_TRUE(cap.Lines().empty());
    const services::ServiceSettings& s = Services::Settings();
    // The joined text is empty only if each of the four fields is, so one comparison covers them
    // all.
    EXPECT_EQ(s.appsFlyerDevKey + s.appsFlyerStoreId + s.facebookAppId + s.firebaseProjectId, "");
    EXPECT_EQ(s.consent, services::AttributionConsent{});
    EXPECT_EQ(s.dependencyStatus, DependencyStatus::Available);
}

// Tasks must be unfinished when the call returns, so callers cannot come to depend on an immediate
// answer. One frame is enough to complete them.
TEST_F(StandInTest, AnswersComeOnALaterFrame) {
    auto check = services::FirebaseApp::CheckAndFixDependenciesAsync();
    auto id = services::FirebaseInstallations::GetIdAsync();
    auto instance = services::FirebaseAnalytics::GetAnalyticsInstanceIdAsync();
    // The negated "or" demands that none of the three is complete; a single early answer fails it.
    EXPECT_FALSE(check.IsCompleted() || id.IsCompleted() || instance.IsCompleted());
    E().StepFrames(1);
    EXPECT_EQ(check.Result(), DependencyStatus::Available);
    EXPECT_TRUE(id.IsCompletedSuccessfully());
    EXPECT_FALSE(id.Result().empty());
    EXPECT_TRUE(instance.IsCompletedSuccessfully());
    EXPECT_EQ(ClientCalls::Count("firebase", "CheckAndFixDependenciesAsync"), 1);

    // Scripted per call, then the settings again.
    services::FirebaseApp::ScriptDependencyStatus(DependencyStatus::UnavilableMissing);
    // The error carries a type, a message and a code. The 7 is read back from the faulted task
    // below.
    services::FirebaseInstallations::ScriptGetId({TaskOutcome::Failure, {{"Firebase.FirebaseException", "offline", 7}}});
    services::FirebaseAnalytics::ScriptInstanceId({TaskOutcome::Cancel, {}});
    check = services::FirebaseApp::CheckAndFixDependenciesAsync();
    id = services::FirebaseInstallations::GetIdAsync();
    instance = services::FirebaseAnalytics::GetAnalyticsInstanceIdAsync();
    // Only one status was scripted. The first check uses it up and gets UnavilableMissing, while
    // this second check, made in the same frame, falls back to the configured Available.
    auto second = services::FirebaseApp::CheckAndFixDependenciesAsync();
    E().StepFrames(1);
    EXPECT_EQ(check.Result(), DependencyStatus::UnavilableMissing);
    EXPECT_EQ(second.Result(), DependencyStatus::Available);
    ASSERT_TRUE(id.IsFaulted());
    EXPECT_EQ(id.Errors().at(0).code, 7);
    EXPECT_TRUE(instance.IsCanceled());
}

TEST_F(StandInTest, IdsAreMadeOnceAndKeptAcrossRestarts) {
    // Has to come before the first id is requested, so the ids are written to the test's own
    // folder.
    ZorvanSdk::UseDataFolder(Folder());
    auto first = services::FirebaseInstallations::GetIdAsync();
    // Unlike the installation id, this one is returned directly and needs no frame.
    const std::string device = services::AppsFlyer::getAppsFlyerId();
    E().StepFrames(1);
    const std::string id = first.Result();
    RestartKeepingFiles();
    auto again = services::FirebaseInstallations::GetIdAsync();
    E().StepFrames(1);
    EXPECT_EQ(again.Result(), id);
    EXPECT_EQ(services::AppsFlyer::getAppsFlyerId(), device);

    // Unreadable files are logged and made afresh.
    for (const char* name : {"firebase.json", "appsflyer.json"}) std::ofstream(Folder() / name) << "{ broken";
    // The files are damaged before this restart, so the next requests meet the broken text instead
    // of ids already read.
    RestartKeepingFiles();
    LogCapture cap;
    auto fresh = services::FirebaseInstallations::GetIdAsync();
    E().StepFrames(1);
    EXPECT_FALSE(fresh.Result().empty());
    EXPECT_NE(services::AppsFlyer::getAppsFlyerId(), "");
    EXPECT_TRUE(cap.Has("firebase.json: "));
    EXPECT_TRUE(cap.Has("starting afresh"));
    // One more restart shows that the replacement id was written back over the broken file.
    // Without that write, the id would change on every start.
    RestartKeepingFiles();
    auto kept = services::FirebaseInstallations::GetIdAsync();
    E().StepFrames(1);
    EXPECT_EQ(kept.Result(), fresh.Result());
}

TEST_F(StandInTest, MessagingTokenComesAFrameAfterSubscribingAndIsNeverRecorded) {
    std::vector<std::string> tokens, senders;
    // Held by pointer so the test can end both subscriptions at a chosen moment by destroying the
    // owner.
    auto owner = std::make_unique<engine::SubscriptionOwner>();
    services::FirebaseMessaging::SubscribeTokenReceived([&](const std::string& t) { tokens.push_back(t); }, owner.get());
    services::FirebaseMessaging::SubscribeMessageReceived([&](const std::string& f) { senders.push_back(f); }, owner.get());
    EXPECT_TRUE(tokens.empty());
    E().StepFrames(1);
    ASSERT_EQ(tokens.size(), 1u);
    // Messages are delivered inside the call, so the check that follows needs no frame. Tokens
    // take one.
    services::FirebaseMessaging::RaiseMessage("news");
    EXPECT_EQ(senders, (std::vector<std::string>{"news"}));

    // delete, get (a new token is announced), subscribe, chained.
    auto del = services::FirebaseMessaging::DeleteTokenAsync();
    // Each task is given its frame before the next begins: the token must be gone before a new one
    // is asked for.
    E().StepFrames(1);
    ASSERT_TRUE(del.IsCompletedSuccessfully());
    auto get = services::FirebaseMessaging::GetTokenAsync();
    E().StepFrames(1);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_NE(tokens[1], tokens[0]);
    // The new token arrives twice, through the subscription and as the task's result, and the two
    // must agree.
    EXPECT_EQ(get.Result(), tokens[1]);
    auto sub = services::FirebaseMessaging::SubscribeAsync("game");
    E().StepFrames(1);
    EXPECT_EQ(services::FirebaseMessaging::Topics(), (std::vector<std::string>{"game"}));
    services::FirebaseMessaging::UnsubscribeAsync("game");
    E().StepFrames(1);
    EXPECT_TRUE(services::FirebaseMessaging::Topics().empty());

    // Looks for both tokens, the deleted and the current one, in the arguments of each recorded
    // call.
    for (const auto& c : ClientCalls::All())
        for (const auto& a : c.args)
            for (const auto& t : tokens) EXPECT_EQ(a.find(t), std::string::npos) << c.call;
    // Destroying the owner unsubscribes both callbacks, so the message raised next leaves the list
    // at one entry.
    owner.reset();
    services::FirebaseMessaging::RaiseMessage("later");
    EXPECT_EQ(senders.size(), 1u);
}

// User ids, crash lines and exceptions reach the records and their JSON lines.
TEST_F(StandInTest, CrashReportsAndUserIdsAreRecordsOfTheirOwnKinds) {
    using K = services::AnalyticsRecord::Kind;
    LogCapture cap;
    services::Crashlytics::Log("table broke");
    services::Crashlytics::LogException("by-level table is not JSON");
    services::Crashlytics::SetUserId("u-1");
    services::FirebaseAnalytics::SetUserId("u-1");
    // A reference to the live list, so the later size check sees records added after this line.
    const auto& records = services::Analytics::Recorder()->Records();
    ASSERT_EQ(records.size(), 4u);
    const std::pair<std::string, K> expected[] = {
        {"crashlytics", K::CrashLog}, {"crashlytics", K::Exception}, {"crashlytics", K::UserId}, {"firebase", K::UserId}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].client, expected[i].first);
        EXPECT_EQ(records[i].kind, expected[i].second);
    }
    EXPECT_TRUE(cap.Has("Crashlytics log: table broke"));
    EXPECT_TRUE(cap.Has("Crashlytics non-fatal exception: by-level table is not JSON"));
    EXPECT_TRUE(cap.Has("Crashlytics user id: u-1"));
    // Index 1 is the exception and index 3 the Firebase user id, following the order of the calls
    // above. The closing brace in the first search also requires value to be the last field.
    const std::string line = services::JsonLinesAnalytics::ToJsonLine(records[1]);
    EXPECT_NE(line.find(R"("client":"crashlytics","kind":"exception","name":"exception","value":"by-level table is not JSON"})"),
              std::string::npos)
        << line;
    EXPECT_NE(services::JsonLinesAnalytics::ToJsonLine(records[3]).find(R"("kind":"user_id","name":"user_id","value":"u-1")"),
              std::string::npos);
    // Collection switched off: analytics records nothing, the crash reporter still does.
    services::FirebaseAnalytics::SetAnalyticsCollectionEnabled(false);
    services::FirebaseAnalytics::LogEvent("e");
    services::FirebaseAnalytics::SetUserId("u-2");
    services::Crashlytics::Log("still");
    // Four earlier records plus the crash line "still" make five; the Firebase event and user id
    // add nothing.
    EXPECT_EQ(records.size(), 5u);
}

// Puts a different prefix before each callback's text, so one list shows which callback ran, with
// what, and in which order.
struct Listener : services::IAppsFlyerConversionData {
    std::vector<std::string> heard;
    void onConversionDataSuccess(const std::string& d) override { heard.push_back("data " + d); }
    void onConversionDataFail(const std::string& e) override { heard.push_back("fail " + e); }
    void onAppOpenAttribution(const std::string& d) override { heard.push_back("open " + d); }
    void onAppOpenAttributionFailure(const std::string& e) override { heard.push_back("openfail " + e); }
};

TEST_F(StandInTest, AttributionDeliversTheConfiguredConversionAfterStart) {
    // A lifetime token: delivery depends on it still being alive. The listener itself stays on the
    // stack for the whole test.
    auto life = std::make_shared<int>(0);
    Listener l;
    services::AppsFlyer::initSDK("SECRETKEY", "com.example", &l, life);
    services::AppsFlyer::startSDK();
    // Two frames, one more than a configured conversion needs, so the silence is not just a late
    // answer.
    E().StepFrames(2);
    EXPECT_TRUE(l.heard.empty());  // no conversion data configured

    auto s = Services::Settings();
    s.conversionData = R"({"campaign":"c1"})";
    Services::SetSettings(s);
    // Started again without a second initSDK: the listener given earlier still counts, and the
    // settings are read afresh.
    services::AppsFlyer::startSDK();
    EXPECT_TRUE(l.heard.empty());
    E().StepFrames(1);
    EXPECT_EQ(l.heard, (std::vector<std::string>{R"(data {"campaign":"c1"})"}));

    services::AppsFlyer::ScriptConversion(std::nullopt, "no network");
    services::AppsFlyer::startSDK();
    // Dropped after startSDK but before the frame that would deliver, so the token has to be
    // checked at delivery, not only at the start.
    life.reset();  // a listener that is gone hears nothing
    services::AppsFlyer::ScriptConversion(std::nullopt, "later");
    E().StepFrames(1);
    EXPECT_EQ(l.heard.size(), 1u);

    EXPECT_TRUE(services::AppsFlyer::devKeyGiven());
    for (const auto& c : ClientCalls::All())
        for (const auto& a : c.args) EXPECT_EQ(a.find("SECRETKEY"), std::string::npos);
    services::AppsFlyer::sendEvent("LaunchApp", {{"b", "2"}, {"a", "1"}});
    const auto& rec = services::Analytics::Recorder()->Records().back();
    EXPECT_EQ(rec.client, "appsflyer");
    // Parameters keep the caller's order, b before a, and are not sorted by name.
    EXPECT_EQ(rec.params, (std::vector<services::AnalyticsParam>{{"b", "2"}, {"a", "1"}}));
}

TEST_F(StandInTest, FacebookInitialisesAFrameLaterAndNeverLogsIn) {
    int done = 0;
    services::Facebook::Init([&] { ++done; }, {});
    EXPECT_FALSE(services::Facebook::IsInitialized());
    E().StepFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(services::Facebook::IsInitialized());
    services::Facebook::ActivateApp();
    services::Facebook::ActivateApp();
    EXPECT_EQ(services::Facebook::activations(), 2);
    // Empty until the callback runs, which tells "no answer yet" apart from an answer that was not
    // cancelled.
    std::optional<bool> cancelled;
    services::Facebook::LogInWithReadPermissions({"public_profile"}, [&](const auto& r) { cancelled = r.cancelled; });
    EXPECT_FALSE(cancelled);
    E().StepFrames(1);
    EXPECT_EQ(cancelled, true);
    EXPECT_FALSE(services::Facebook::IsLoggedIn());

    services::Facebook::Reset();
    services::Facebook::ScriptInitFailure(true);
    services::Facebook::Init([&] { ++done; }, {});
    E().StepFrames(1);
    // The callback runs after a failed start as well, so callers must ask IsInitialized for the
    // outcome.
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(services::Facebook::IsInitialized());
}

}  // namespace
