/*
 * Drives the backend client against local servers and checks what goes over the wire, how each
 * outcome reaches the caller and what the log shows. BackendTest points NetworkManager at a
 * loopback server, steps an engine on a fake clock until the returned task ends, then compares the
 * task with the requests in the recorder. BackendTls fetches over https with certificates made in
 * memory, to tell trust in a certificate apart from the key pin. Host, tokens, timeout and pin are
 * static state shared by the tests, so the fixtures reset the process state before and after each
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/Png.h"
#include "platform/engine/Prefs.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/ServiceSettings.h"
#include "sdk/Network/KeyPinHandler.h"
#include "sdk/Network/FeatureManagers.h"
#include "sdk/Network/NetworkManager.h"
#include "sdk/Services/AppFlyerController.h"
#include "sdk/Services/Authentication/FirebaseAuthenticationManager.h"
#include "sdk/ZorvanSdkSetup.h"
#include "tests/web/BackendServer.h"

using namespace ZorvanNetwork;
using engine::LogCapture;
using webtest::Answer;

namespace {

class BackendTest : public ::testing::Test {
protected:
    webtest::Recorder rec;  // outlives the server's thread
    webtest::LocalServer server;
    engine::Engine engine{std::make_unique<engine::FakeClock>()};

    // The order matters: the reset clears the host, so the host is set after it, and Url() needs
    // the port that Start() picks. Attach() comes before Start() because routes must be in place
    // before the server listens.
    BackendTest() {
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
        ZorvanSdk::ResetProcessState();
        rec.Attach(server.server);
        server.Start();
        engine.StepFrames(1);
        NetworkManager::host = server.Url("/");
    }
    // Runs before the members are destroyed, so calls still in flight are aborted while the engine
    // and the server exist. The server's destructor then releases a handler still blocked in
    // /held, which lets its thread be joined.
    ~BackendTest() override {
        NetworkManager::AbortAll();
        ZorvanSdk::ResetProcessState();
        engine::PlayerPrefs::Use(nullptr);
    }
    // Waits for the task, checking that it never ends inside the call's frame.
    template <typename T>
    void Wait(const Task<T>& t) {
        // Pass a task straight from the call, with no frame stepped in between; one that has
        // already ended fails this check. Refused input is held to the same rule, so callers can
        // attach a Then() before any outcome arrives.
        EXPECT_FALSE(t.IsDone()) << "never inside the call";
        // The pump adds no game time, so waiting here does not use up the client's own timeout.
        EXPECT_TRUE(webtest::PumpUntil(engine, [&] { return t.IsDone(); }));
    }
    // The newest recorded request, or an empty Seen if there is none. Requests to /held do not
    // show up here, as LocalServer answers them itself.
    webtest::Seen Last() {
        auto all = rec.Requests();
        return all.empty() ? webtest::Seen{} : all.back();
    }
};

TEST_F(BackendTest, RequestsCarryMethodPathHeadersAndBody) {
    // The space and the slash would change if the token were encoded on its way into the header.
    FirebaseAuthenticationManager::token = "tok en/1";
    struct Row {
        std::function<Task<UserInfo>()> call;
        const char* method;
        const char* path;
        const char* body;
    };
    // The avatar is left unset on purpose: the expected body shows it written as null, while the
    // empty fcmDatas list is written as [].
    UserRequestData update;
    update.name = "Ann";
    update.resources = {{"coin", 5}, {"gem", 1}};
    // The enums travel as numbers: team and geo each become 1 in the expected body.
    LeaderboardRequestData board{LeaderboardGroup::team, LeaderboardFilterType::geo, 20};
    const Row rows[] = {
        {[] { return NetworkManager::Get<UserInfo>("a/get"); }, "GET", "/a/get", ""},
        {[] { return UserFeatureManager::GetUserInfo(); }, "POST", "/auth/me", ""},
        {[&] { return UserFeatureManager::UpdateUserInfo(update); }, "PATCH", "/auth/me",
         R"({"name":"Ann","avatar":null,"fcmDatas":[],"resources":{"coin":5,"gem":1}})"},
        {[&] { return NetworkManager::Put<UserInfo>("a/put", board); }, "PUT", "/a/put",
         R"({"grouping":1,"filterType":1,"limit":20})"},
    };
    // The rows hold callables, not tasks, so each request starts in its own turn and Last()
    // belongs to the row being checked.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.method);
        Wait(r.call());
        webtest::Seen s = Last();
        EXPECT_EQ(s.method, r.method);
        EXPECT_EQ(s.path, r.path);
        EXPECT_EQ(s.body, r.body);
        EXPECT_EQ(s.Header("Content-Type"), "application/json");
        EXPECT_EQ(s.Header("Authorization"), "tok en/1");  // as it is, no scheme
    }

    // A host without "/" is joined as it is.
    NetworkManager::host = server.Url("/api");
    Wait(NetworkManager::Get<UserInfo>("x"));
    EXPECT_EQ(Last().path, "/apix");

    // No token: no header at all.
    FirebaseAuthenticationManager::token.clear();
    Wait(UserFeatureManager::GetUserInfo());
    EXPECT_FALSE(Last().Has("Authorization"));
}

TEST_F(BackendTest, SignUpAndScoreBodies) {
    // Name and model are joined by an underscore to form the device id, desk_x86 in the body
    // below.
    services::DeviceInfo::SetDeviceName("desk");
    services::DeviceInfo::SetDeviceModel("x86");
    ZorvanSdk::AppFlyerController::SetCustomerUserId("cu-1");
    Wait(UserFeatureManager::SignUp({{"coin", 100}, {"booster", 2}}));
    EXPECT_EQ(Last().path, "/auth/sign-up");
    EXPECT_EQ(Last().body,
              R"({"name":"cu-1","avatar":null,"fcmDatas":[{"id":"desk_x86","fcmToken":null}],"resources":{"coin":100,"booster":2}})");
    // With a messaging token set, the same device entry carries "fcm" where it had null. Body()
    // gives the text directly, so no request is needed to compare it.
    FirebaseAuthenticationManager::fcm_token = "fcm";
    EXPECT_EQ(NetworkManager::Body(UserFeatureManager::SignUpData({})),
              R"({"name":"cu-1","avatar":null,"fcmDatas":[{"id":"desk_x86","fcmToken":"fcm"}],"resources":{}})");

    // The reply mixes a null field, an unknown key and an entry with nothing but an _id. None of
    // these may fault the call: null geo reads as an empty text, x is ignored, and score stays the
    // text "120" rather than a number.
    rec.Reply("/leaderboard", {200, R"({"list":[{"_id":"a","name":"Ann","score":"120","geo":null,"x":1},{"_id":"b"}],"position":4})"});
    auto board = LeaderboardFeatureManager::GetLeaderboard({LeaderboardGroup::contest, LeaderboardFilterType::all, 2});
    Wait(board);
    EXPECT_EQ(Last().body, R"({"grouping":2,"filterType":0,"limit":2})");
    ASSERT_TRUE(board.Result());
    ASSERT_EQ(board.Result()->list.size(), 2u);
    EXPECT_EQ(board.Result()->list[0].score, "120");
    EXPECT_EQ(board.Result()->list[0].geo, "");
    EXPECT_EQ(board.Result()->list[1]._id, "b");
    EXPECT_EQ(board.Result()->position, 4);

    Wait(LeaderboardFeatureManager::UpdateUserScore(57));
    EXPECT_EQ(Last().method, "POST");
    EXPECT_EQ(Last().path, "/leaderboard/tracking/level");
    EXPECT_EQ(Last().body, R"({"level":57})");
}

// A call ends in one of three ways: with a record, with nothing, or faulted with an error text. A
// bad status, an empty body or null gives nothing; a 200 whose body can't be read as the record is
// a fault.
TEST_F(BackendTest, OutcomesGiveTheRecordNothingOrAFault) {
    const std::string user = R"({"id":"u1","name":null,"level":7,"extra":{"a":1},"fcmDatas":[{"id":"d","fcmToken":null}]})";
    struct Row {
        const char* name;
        std::string path;
        Answer answer;
        bool record, faulted;
    };
    const int closed = webtest::ClosedPort();
    // The 404, 500 and 302 rows carry a valid user body, so an empty result shows that the status
    // decides and the body is not read as a record. The last row is 16 * 1048576 + 1 = 16777217
    // bytes, one over the cap, and counts as nothing rather than as a fault.
    const Row rows[] = {
        {"200 valid", "ok", {200, user}, true, false},
        {"404", "nf", {404, user}, false, false},
        {"500", "err", {500, user}, false, false},
        {"302 not followed", "moved", {302, user, server.Url("/ok")}, false, false},
        {"empty body", "empty", {200, ""}, false, false},
        {"null body", "null", {200, "null"}, false, false},
        {"html with 200", "html", {200, "<html>hi</html>"}, false, true},
        {"wrong kind", "kind", {200, R"({"level":"x"})"}, false, true},
        {"not an object", "list", {200, "[1]"}, false, true},
        {"over 16 MB", "huge", {200, std::string((16u << 20) + 1, ' ')}, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        rec.Reply("/" + r.path, r.answer);
        auto t = NetworkManager::Post<UserInfo>(r.path);
        Wait(t);
        EXPECT_EQ(t.IsFaulted(), r.faulted);
        EXPECT_EQ(t.Result().has_value(), r.record);
        if (r.faulted) EXPECT_FALSE(t.Error().empty());
        if (r.record) {
            EXPECT_EQ(t.Result()->id, "u1");
            // A null name becomes an empty text, while a null fcmToken below stays unset. The
            // unknown "extra" object in the reply is passed over.
            EXPECT_EQ(t.Result()->name, "");
            EXPECT_EQ(t.Result()->level, 7);
            ASSERT_EQ(t.Result()->fcmDatas.size(), 1u);
            EXPECT_FALSE(t.Result()->fcmDatas[0].fcmToken);
        }
    }
    // Only the first 302 request: nothing followed the redirect.
    int okHits = 0;
    for (const auto& s : rec.Requests()) okHits += s.path == "/ok";
    // The one hit is the first row's own request; a followed redirect would make it 2.
    EXPECT_EQ(okHits, 1);

    // A refused port.
    NetworkManager::host = "http://127.0.0.1:" + std::to_string(closed) + "/";
    auto refused = NetworkManager::Post<UserInfo>("x");
    // Capturing can begin after the call because the failure is logged while Wait() steps the
    // frames.
    LogCapture log;
    Wait(refused);
    EXPECT_FALSE(refused.Result());
    EXPECT_TRUE(log.Has("NetworkManager: POST x: ConnectionError"));
}

TEST_F(BackendTest, ScoreAnswersReadAsAStatus) {
    struct Row {
        const char* body;
        // Compared for rows that do not fault; the 0 in the faulted rows is a filler.
        int status;
        bool faulted;
    };
    // The body is itself the status: the text 200 reads as 200 and an empty body as 0. An object
    // or a bare word is not a number, so it faults.
    for (Row r : {Row{"200", 200, false}, Row{"", 0, false}, Row{"{}", 0, true}, Row{"abc", 0, true}}) {
        SCOPED_TRACE(r.body);
        rec.Reply("/leaderboard/tracking/level", {200, r.body});
        auto t = LeaderboardFeatureManager::UpdateUserScore(3);
        Wait(t);
        EXPECT_EQ(t.IsFaulted(), r.faulted);
        if (!r.faulted) EXPECT_EQ(static_cast<int>(t.Result().value_or(HTTPStatus::OK)), r.status);
        // A fault whose error nobody takes is written to the log later, so the error is taken here
        // although its text is not checked.
        t.Error();
    }
    // The HTTP status goes first: with a 500 the body's 200 is not used and the outcome reads as
    // 0.
    rec.Reply("/leaderboard/tracking/level", {500, "200"});
    auto failed = LeaderboardFeatureManager::UpdateUserScore(3);
    Wait(failed);
    EXPECT_EQ(static_cast<int>(failed.Result().value_or(HTTPStatus::OK)), 0);
}

TEST_F(BackendTest, AHeldReplyTimesOutOnTheStepppedClock) {
    NetworkManager::timeoutSeconds = 30;
    auto t = NetworkManager::Get<UserInfo>("held");
    // Waits until the handler is blocked in /held, so what times out is a request the server has
    // received. No game time passes here, and the 30 seconds are still whole afterwards.
    ASSERT_TRUE(webtest::PumpUntil(engine, [&] { return server.heldEntered.load() == 1; }));
    LogCapture log;
    // 29.9 is just short of the limit of 30; the next 0.2 brings the clock to 30.1 and ends the
    // call with no record, without any real waiting.
    engine.StepSeconds(29.9);
    EXPECT_FALSE(t.IsDone());
    engine.StepSeconds(0.2);
    EXPECT_TRUE(t.IsDone());
    EXPECT_FALSE(t.Result());
    EXPECT_TRUE(log.Has("NetworkManager: GET held: timed out"));
    EXPECT_EQ(NetworkManager::InFlight(), 0u);
}

TEST_F(BackendTest, TwoCallsInFlightEndIndependentlyOnTheMainThread) {
    rec.Reply("/a", {200, R"({"id":"a"})"});
    rec.Reply("/b", {404, ""});
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> order;
    auto a = NetworkManager::Post<UserInfo>("a");
    auto b = NetworkManager::Post<UserInfo>("b");
    EXPECT_EQ(NetworkManager::InFlight(), 2u);
    // Copied into the callback, so each one compares its own frame with the frame in which the
    // calls were made.
    const int64_t frame = engine::Time::frameCount();
    for (auto* t : {&a, &b})
        t->Then([&, frame](const Task<UserInfo>& done) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            EXPECT_GT(engine::Time::frameCount(), frame);
            order.push_back(done.Result() ? done.Result()->id : "none");
        });
    // The callbacks hold references to locals of this test, so both must have run before it
    // returns.
    EXPECT_TRUE(webtest::PumpUntil(engine, [&] { return order.size() == 2; }));
    // Either reply may arrive first; sorting keeps the check from depending on that. The 404
    // appears as "none".
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "none"}));

    // A Then on an ended task still comes on a later frame, once.
    int late = 0;
    // Checked at 0 right after the call, so the callback does not run inside Then(). Three frames
    // then leave the count at 1, not 3.
    a.Then([&](const Task<UserInfo>&) { ++late; });
    EXPECT_EQ(late, 0);
    engine.StepFrames(3, 0.0);
    EXPECT_EQ(late, 1);
}

TEST_F(BackendTest, RefusedInputFailsOnALaterFrameWithoutTheValue) {
    struct Row {
        const char* name;
        // The last field is a piece of the log line that tells why the call was refused.
        std::string host, token, endpoint, line;
    };
    const std::string ok = server.Url("/");
    const Row rows[] = {
        {"no host", "", "", "x", "NetworkManager: host is not set"},
        {"token with CR LF", ok, "t\r\nX-Evil: 1", "x", "the token holds control characters"},
        {"endpoint with LF", ok, "", "x\nHost: evil", "the address holds control characters"},
        {"plain http elsewhere", "http://example.com/", "", "x", "only https"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        NetworkManager::host = r.host;
        FirebaseAuthenticationManager::token = r.token;
        // The count must be the same after the call: refusal happens before anything reaches the
        // server.
        const size_t before = rec.Requests().size();
        LogCapture log;
        auto t = NetworkManager::Post<UserInfo>(r.endpoint);
        Wait(t);
        EXPECT_FALSE(t.Result());
        EXPECT_TRUE(log.Has(r.line));
        // The token row contains "Evil" and the endpoint row "evil", so both spellings are looked
        // for.
        EXPECT_FALSE(log.Has("Evil")) << "the value is not logged";
        EXPECT_FALSE(log.Has("evil"));
        EXPECT_EQ(rec.Requests().size(), before);
    }
}

TEST_F(BackendTest, ConsoleLinesNameNeitherTokenNorBody) {
    FirebaseAuthenticationManager::token = "secret-token";
    rec.Reply("/me", {200, R"({"name":"private-name"})"});
    LogCapture log;
    auto t = NetworkManager::Get<UserInfo>("me");
    Wait(t);
    // The log gives the size of the body in place of its text: {"name":"private-name"} is 23
    // characters long.
    EXPECT_TRUE(log.Has("Get me: 200, 23 bytes"));
    for (const auto& l : log.Lines()) {
        EXPECT_EQ(l.text.find("secret-token"), std::string::npos) << l.text;
        EXPECT_EQ(l.text.find("private-name"), std::string::npos) << l.text;
    }
}

TEST_F(BackendTest, AnUnreadFaultWritesItsErrorOnce) {
    rec.Reply("/bad", {200, "abc"});
    LogCapture log;
    {
        auto t = NetworkManager::Post<UserInfo>("bad");
        Wait(t);
        EXPECT_TRUE(t.IsFaulted());
    }
    engine.StepFrames(2, 0.0);
    EXPECT_EQ(log.Count("a failed call nobody read"), 1);
}

struct AwaitingCaller : engine::Component {
    // The outer optional tells that the routine has come back from the await; the inner one is the
    // call's outcome, empty when there is no record.
    std::optional<std::optional<UserInfo>> got;
    engine::Routine Call() {
        got = co_await NetworkManager::Post<UserInfo>("me");
    }
};

TEST_F(BackendTest, RoutinesAwaitACallAndExitAbortsWhatIsInFlight) {
    rec.Reply("/me", {200, R"({"id":"co"})"});
    auto* caller = engine::GameObject::Create("Caller")->AddComponent<AwaitingCaller>();
    caller->StartCoroutine(caller->Call());
    EXPECT_FALSE(caller->got);
    EXPECT_TRUE(webtest::PumpUntil(engine, [&] { return caller->got.has_value(); }));
    // got already holds a value here, so this looks at the inner optional: the reply did give a
    // record.
    ASSERT_TRUE(*caller->got);
    EXPECT_EQ((*caller->got)->id, "co");

    auto held = NetworkManager::Get<UserInfo>("held");
    ASSERT_TRUE(webtest::PumpUntil(engine, [&] { return server.heldEntered.load() == 1; }));
    // An aborted call leaves the in-flight count at once, but its task does not end, not even with
    // an empty result. Code waiting on IsDone() after an abort would wait forever.
    NetworkManager::AbortAll();
    EXPECT_EQ(NetworkManager::InFlight(), 0u);
    engine.StepFrames(3, 0.0);
    EXPECT_FALSE(held.IsDone());
}

TEST_F(BackendTest, MessagingTokenArrivesOnALaterFrameUnlogged) {
    FirebaseAuthenticationManager::fcm_token.clear();
    LogCapture log;
    FirebaseAuthenticationManager::GetToken();
    // GetToken() returns before there is a token; the static field is filled while later frames
    // run.
    EXPECT_EQ(FirebaseAuthenticationManager::fcm_token, "");
    engine.StepFrames(3, 0.0);
    const std::string token = FirebaseAuthenticationManager::fcm_token;
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(log.Count("FirebaseManager - Got New Token"), 1);
    // The log may say that a token arrived, but no line may contain the token itself.
    for (const auto& l : log.Lines()) EXPECT_EQ(l.text.find(token), std::string::npos) << l.text;
}

// ---- downloads ----

TEST_F(BackendTest, ImagesDecodeAndFilesStayUnderDownloads) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("curbside-dl-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    NetworkManager::downloadFolder = dir / "downloads";
    // 3 x 2 pixels of 4 bytes each make 24 bytes. Three pixels have an alpha below 255, so the
    // comparison after decoding would show a change to partly clear pixels.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 128, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> png = engine::EncodePng(3, 2, rgba);
    const std::string pngText(png.begin(), png.end());
    for (const std::string& path : std::vector<std::string>{"/img.png", "/a/../img.png", "/%2e%2e/%2e%2e/img.png",
                                                            "/img.png?x=../../y", "/" + std::string(300, 'a')})
        rec.Reply(path.substr(0, path.find('?')), {200, pngText});
    rec.Reply("/../../img.png", {200, pngText});  // the server's decoding of %2e%2e

    auto t = NetworkManager::DownloadImage(server.Url("/img.png"));
    Wait(t);
    ASSERT_TRUE(t.Result());
    EXPECT_EQ(t.Result()->width, 3);
    EXPECT_EQ(t.Result()->height, 2);
    EXPECT_EQ(t.Result()->pixels, rgba);

    // Parent steps, escaped dots, slashes in a query and a name of 300 letters: none of them may
    // shape the file's place or name on disk.
    for (const std::string& path : std::vector<std::string>{"/a/../img.png", "/%2e%2e/%2e%2e/img.png", "/img.png?x=../../y",
                                                            "/" + std::string(300, 'a')}) {
        auto d = NetworkManager::DownloadImage(server.Url(path));
        Wait(d);
        EXPECT_TRUE(d.Result()) << path;
    }
    // Every file is directly in downloads/images under a 32-digit name.
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(e.path().parent_path(), dir / "downloads" / "images");
        EXPECT_EQ(e.path().filename().string().size(), 32u);
    }
    // Five URLs have been fetched by now; the lower bound leaves room for two of them to share a
    // file.
    EXPECT_GE(files, 4);

    // The same URL again replaces its file.
    rec.Reply("/img.png", {200, "not an image"});
    LogCapture log;
    auto again = NetworkManager::DownloadImage(server.Url("/img.png"));
    Wait(again);
    // The file is replaced although decoding fails, so a bad reply overwrites the good picture
    // saved under the same URL. DownloadPath() leads to that file because it gives the same path
    // for the same folder and URL.
    EXPECT_FALSE(again.Result());
    EXPECT_TRUE(log.Has("DownloadImage: not a PNG or JPEG image"));
    std::ifstream in(NetworkManager::DownloadPath("images", server.Url("/img.png")), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not an image");
    std::filesystem::remove_all(dir);
}

TEST_F(BackendTest, ImageCapsAndBundlePaths) {
    // A PNG header claiming 9000 x 10 pixels is refused before decoding.
    std::vector<uint8_t> big = engine::EncodePng(1, 1, {0, 0, 0, 255});
    // The PNG width is big-endian and starts at byte 16, after the 8-byte signature and the
    // chunk's length and type of 4 bytes each. 0x2328 is 9000, over the limit of 8192.
    big[16] = 0, big[17] = 0, big[18] = 0x23, big[19] = 0x28;  // width 9000
    rec.Reply("/big.png", {200, std::string(big.begin(), big.end())});
    LogCapture log;
    auto t = NetworkManager::DownloadImage(server.Url("/big.png"));
    Wait(t);
    EXPECT_FALSE(t.Result());
    EXPECT_TRUE(log.Has("is larger than 8192 x 8192"));

    rec.Reply("/assetbundles/packs/p1", {200, "PACK"});
    auto ok = NetworkManager::DownloadAssetBundle("packs/p1");
    Wait(ok);
    ASSERT_TRUE(ok.Result());
    EXPECT_EQ(ok.Result()->bytes, "PACK");
    EXPECT_EQ(Last().path, "/assetbundles/packs/p1");
    // An empty name, an absolute path, parent steps, a backslash and a line break each end with no
    // bundle. Wait() also checks that these refusals come on a later frame.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a\\b", "a\nb"}) {
        SCOPED_TRACE(bad);
        auto b = NetworkManager::DownloadAssetBundle(bad);
        Wait(b);
        EXPECT_FALSE(b.Result());
    }
}

// ---- TLS ----

class BackendTls : public ::testing::Test {
protected:
    // The server uses this one; the second certificate supplies a different key for the pin that
    // must not match.
    webtest::TestCertificate cert{"curbside-backend"};
    webtest::TestCertificate other{"curbside-other"};
    engine::Engine engine{std::make_unique<engine::FakeClock>()};

    BackendTls() {
        ZorvanSdk::ResetProcessState();
        engine.StepFrames(1);
    }
    ~BackendTls() override { ZorvanSdk::ResetProcessState(); }

    // One GET to the TLS server, the pin (if any) attached.
    engine::WebRequestResult Fetch(int port, const std::string& caFile,
                                   std::shared_ptr<engine::CertificateHandler> handler, std::string* text = nullptr) {
        // Uses the engine's request directly, so the CA file and the pin can be chosen for each
        // fetch.
        auto r = std::make_unique<engine::WebRequest>("GET", "https://127.0.0.1:" + std::to_string(port) + "/x");
        r->caFile = caFile;
        r->certificateHandler = std::move(handler);
        r->Send();
        EXPECT_TRUE(webtest::PumpUntil(engine, [&] { return r->isDone(); }));
        if (text) *text = r->text();
        return r->result();
    }
};

TEST_F(BackendTls, TrustComesFromTheCaSettingAndThePinOnlyAddsACheck) {
    using engine::WebRequestResult;
    using Pin = ZorvanSdk::AcceptAllCertificatesSignedWithASpecificKeyPublicKey;
    httplib::SSLServer tls(cert.cert, cert.key);
    ASSERT_TRUE(tls.is_valid());
    webtest::Recorder rec;
    rec.Attach(tls);
    rec.Reply("/x", {200, R"({"id":"tls"})"});
    // Declared after the server and the recorder, so it is destroyed first and its thread has
    // ended before they go.
    webtest::Serving serving(tls);

    std::string text;
    EXPECT_EQ(Fetch(serving.port, cert.caFile, nullptr, &text), WebRequestResult::Success);
    EXPECT_EQ(text, R"({"id":"tls"})");
    EXPECT_EQ(Fetch(serving.port, "", nullptr), WebRequestResult::ConnectionError);  // the system store knows it not

    const std::string key = Pin::PublicKeyHex(cert.Der());
    // A 2048-bit modulus is 256 bytes, or 512 hex digits, written in upper case.
    EXPECT_EQ(key.size(), 512u);
    EXPECT_EQ(key.find_first_not_of("0123456789ABCDEF"), std::string::npos);

    Pin::PUB_KEY = key;
    EXPECT_EQ(Fetch(serving.port, cert.caFile, std::make_shared<Pin>()), WebRequestResult::Success);
    EXPECT_EQ(Fetch(serving.port, "", std::make_shared<Pin>()), WebRequestResult::ConnectionError)
        << "a matching pin does not make an untrusted certificate good";
    // The certificate is still trusted through its CA file, so it is the pin that makes this fetch
    // fail. An empty pin, tried next, rejects too instead of switching the check off.
    Pin::PUB_KEY = Pin::PublicKeyHex(other.Der());
    EXPECT_EQ(Fetch(serving.port, cert.caFile, std::make_shared<Pin>()), WebRequestResult::ConnectionError);
    Pin::PUB_KEY.clear();
    EXPECT_EQ(Fetch(serving.port, cert.caFile, std::make_shared<Pin>()), WebRequestResult::ConnectionError);
    // The two are the plain fetch with the CA file and the one with the matching pin; the other
    // four ended during the handshake.
    EXPECT_EQ(rec.Requests().size(), 2u) << "a rejected pin sends no request";

    // The backend client over TLS with the default CA setting.
    engine::WebRequest::SetDefaultCaFile(cert.caFile);
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
    NetworkManager::host = "https://127.0.0.1:" + std::to_string(serving.port) + "/";
    auto t = NetworkManager::Post<UserInfo>("x");
    EXPECT_TRUE(webtest::PumpUntil(engine, [&] { return t.IsDone(); }));
    ASSERT_TRUE(t.Result());
    EXPECT_EQ(t.Result()->id, "tls");
    engine::PlayerPrefs::Use(nullptr);
}

TEST(BackendSettings, HostAndPinComeFromTheServicesFile) {
    ZorvanSdk::ResetProcessState();
    ASSERT_TRUE(services::Services::LoadJson(
        R"({"store_host":"https://store.example","backend_host":"https://api.example/v1/","backend_public_key":"ABCD"})", "t"));
    ZorvanSdk::UseBackendSettings();
    EXPECT_EQ(NetworkManager::host, "https://api.example/v1/");
    EXPECT_EQ(ZorvanSdk::AcceptAllCertificatesSignedWithASpecificKeyPublicKey::PUB_KEY, "ABCD");
    EXPECT_EQ(services::Services::Settings().storeHost, "https://store.example");
    LogCapture log;
    // A value of the wrong kind does not fail the load; it is logged and reads as empty. The ABCD
    // from the first load does not survive, so each load replaces the earlier settings.
    ASSERT_TRUE(services::Services::LoadJson(R"({"backend_public_key":12})", "t"));
    EXPECT_TRUE(log.Has("backend_public_key is not a text"));
    EXPECT_EQ(services::Services::Settings().backendPublicKey, "");
    ZorvanSdk::ResetProcessState();
    EXPECT_EQ(NetworkManager::host, "");
}

TEST(BackendPin, NonRsaKeysAndJunkNeverMatch) {
    using Pin = ZorvanSdk::AcceptAllCertificatesSignedWithASpecificKeyPublicKey;
    EXPECT_EQ(Pin::PublicKeyHex({1, 2, 3}), "");
    // Junk gives an empty key and the pin is empty as well, so a bare comparison of the two texts
    // would match. An empty key must count as no match.
    Pin::PUB_KEY = "";
    EXPECT_FALSE(Pin().ValidateCertificate({1, 2, 3}));
    // An EC certificate has no RSA modulus.
    EVP_PKEY* ec = EVP_EC_gen("P-256");
    X509* c = X509_new();
    X509_set_pubkey(c, ec);
    X509_sign(c, ec, EVP_sha256());
    std::vector<unsigned char> der(static_cast<size_t>(i2d_X509(c, nullptr)));
    unsigned char* p = der.data();
    i2d_X509(c, &p);
    EXPECT_EQ(Pin::PublicKeyHex(der), "");
    X509_free(c);
    EVP_PKEY_free(ec);
}

}  // namespace
