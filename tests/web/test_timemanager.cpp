/*
 * Checks how TimeManager reads the real time from a web server's Date header, and how the two date
 * parsers treat good and bad text. Fetch points the manager at a URL, starts it and steps the
 * engine until isTimeLoaded, which means that the attempt has ended; isLoadedSuccessfully tells
 * whether it worked. The engine runs on a fake clock, so timeouts pass without real waiting, while
 * replies still come over a real local connection. The zone, reachability and device start time
 * are static, so a test that changes them must put them back.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "game/Managers/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/WebRequestDate.h"
#include "platform/services/DeviceInfo.h"
#include "tests/web/LocalServer.h"

using engine::DateTime;
using game::TimeManager;

namespace {

// The result of FromParts is dereferenced unchecked, so pass only dates and times that exist.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *DateTime::FromParts(y, mo, d, h, mi, s); }

class TimeManagerTest : public ::testing::Test {
protected:
    webtest::LocalServer server;
    engine::LogCapture log;
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    TimeManager* time = nullptr;
    engine::GameObject* host = nullptr;

    void SetUp() override {
        // The zone function returns minutes east of UTC. A fixed 120 makes results independent of
        // the machine: the header's 08:49:37 GMT is expected as 10:49:37.
        TimeManager::SetLocalZone([](const DateTime&) { return 120; });  // UTC+2
        services::DeviceInfo::SetReachability(services::NetworkReachability::ReachableViaLocalAreaNetwork);
        host = engine::GameObject::Create("TimeManager");
        time = host->AddComponent<TimeManager>();
        engine.StepFrames(1);
        const auto answer = [](int status, std::string name, std::string value) {
            return [=](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                if (!name.empty()) res.set_header(name.c_str(), value);
                res.set_content("body", "text/plain");
            };
        };
        server.server.Get("/", answer(200, "Date", "Sun, 06 Nov 1994 08:49:37 GMT"));
        server.server.Get("/lower", answer(200, "date", "Sun, 06 Nov 1994 08:49:37 GMT"));
        server.server.Get("/none", answer(200, "", ""));
        server.server.Get("/garbage", answer(200, "Date", "yesterday at noon"));
        server.server.Get("/wrongday", answer(200, "Date", "Mon, 06 Nov 1994 08:49:37 GMT"));
        server.server.Get("/fail", answer(500, "Date", "Sun, 06 Nov 1994 08:49:37 GMT"));
        server.Start();
    }
    void TearDown() override {
        TimeManager::SetLocalZone(nullptr);
        services::DeviceInfo::SetReachability(services::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    bool Fetch(const std::string& url) {
        time->API_URL = url;
        time->StartGetRealDateTime();
        return webtest::PumpUntil(engine, [&] { return time->isTimeLoaded; });
    }
};

TEST_F(TimeManagerTest, FetchOutcomes) {
    struct Case {
        std::string path;
        bool success;
        std::string line;
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(webtest::ClosedPort()) + "/";
    // Each line is compared as a prefix, so the refused case need not name the changing port. A
    // 500 answer fails even though it carries a good Date header, and a header whose day name does
    // not fit the date counts as unreadable.
    const Case cases[] = {
        {"/", true, "abc Getting real datetime successfully"},
        {"/lower", true, "abc Getting real datetime successfully"},
        {"/none", false, "abc Error: no readable date header"},
        {"/garbage", false, "abc Error: no readable date header"},
        {"/wrongday", false, "abc Error: no readable date header"},
        {"/fail", false, "abc Error: HTTP/1.1 500 Internal Server Error"},
        {refused, false, "abc Error: Failed to connect to 127.0.0.1 port"},
        {"http://192.0.2.1/", false, "abc Error: unsupported URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new manager for each case starts with its flags clear. Its constructed time is saved
        // because a failed fetch must leave currentDateTime as it was, and the zero-length frames
        // keep the clock from moving.
        host = engine::GameObject::Create("TimeManager");
        time = host->AddComponent<TimeManager>();
        const DateTime constructed = time->currentDateTime;
        engine.StepFrames(1, 0.0);
        // Restarting the capture drops the lines of earlier cases, so the count of 1 below covers
        // this fetch alone.
        engine::Debug::EndCapture();
        engine::Debug::BeginCapture();
        ASSERT_TRUE(Fetch(c.path[0] == '/' ? server.Url(c.path) : c.path));
        EXPECT_TRUE(time->isTimeLoaded);
        EXPECT_EQ(time->isLoadedSuccessfully, c.success);
        EXPECT_EQ(time->currentDateTime, c.success ? At(1994, 11, 6, 10, 49, 37) : constructed);
        int lines = 0;
        for (const auto& l : log.Lines())
            if (l.text.rfind("abc ", 0) == 0) {
                ++lines;
                EXPECT_EQ(l.text.rfind(c.line, 0), 0u) << l.text;
            }
        EXPECT_EQ(lines, 1);
        engine::GameObject::Destroy(host);
        engine.StepFrames(1, 0.0);
    }
}

TEST_F(TimeManagerTest, HeldReplyTimesOutAfterFiveSecondsAndTheLateReplyChangesNothing) {
    const DateTime constructed = time->currentDateTime;
    time->API_URL = server.Url("/held");
    time->StartGetRealDateTime();
    // The clock moves only once the request is known to be inside the handler. The first 4.9 s
    // stay under the five-second limit, and another 0.2 s make 5.1 and pass it.
    ASSERT_TRUE(webtest::PumpUntil(engine, [&] { return server.heldEntered.load() == 1; }));
    engine.StepSeconds(4.9, 0.1);
    EXPECT_FALSE(time->isTimeLoaded);
    EXPECT_FALSE(log.Has("abc "));
    engine.StepSeconds(0.2, 0.1);
    EXPECT_TRUE(time->isTimeLoaded);
    EXPECT_FALSE(time->isLoadedSuccessfully);
    EXPECT_EQ(log.Count("abc Request timed out"), 1);
    server.Release();
    // The held handler answers now; the aborted transfer must not deliver it.
    EXPECT_TRUE(webtest::PumpUntil(engine, [&] { return server.heldAnswered.load() == 1; }));
    // Thirty frames of zero length give a late completion its chance to arrive without adding
    // engine time.
    engine.StepFrames(30, 0.0);
    EXPECT_FALSE(time->isLoadedSuccessfully);
    EXPECT_EQ(time->currentDateTime, constructed);
    EXPECT_EQ(log.Count("abc "), 1);
}

TEST_F(TimeManagerTest, OfflineEndsAtOnceWithNoRequest) {
    services::DeviceInfo::SetReachability(services::NetworkReachability::NotReachable);
    time->API_URL = server.Url("/");
    time->StartGetRealDateTime();
    // StartGetRealDateTime finds the device offline and finishes inside the call, so code that
    // waits on isTimeLoaded needs no frame.
    EXPECT_TRUE(time->isTimeLoaded) << "before any frame";
    EXPECT_FALSE(time->isLoadedSuccessfully);
    engine.StepFrames(30, 0.0);
    EXPECT_EQ(server.requests.load(), 0);
    EXPECT_FALSE(log.Has("abc "));
}

TEST_F(TimeManagerTest, DestroyedWithAFetchInFlightAbortsAtOnce) {
    time->API_URL = server.Url("/held");
    time->StartGetRealDateTime();
    ASSERT_TRUE(webtest::PumpUntil(engine, [&] { return server.heldEntered.load() == 1; }));
    // The time is taken from a real clock because a blocked destructor would not show on the fake
    // one. The handler is still held here, so waiting for the transfer to finish would overrun the
    // 500 ms.
    const auto start = std::chrono::steady_clock::now();
    engine::GameObject::Destroy(host);
    engine.StepFrames(1, 0.0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    server.Release();
    EXPECT_TRUE(webtest::PumpUntil(engine, [&] { return server.heldAnswered.load() == 1; }));
    // Six seconds go beyond the five-second limit, so this shows that neither the late reply nor
    // the timeout reports anything for a destroyed manager.
    engine.StepSeconds(6, 0.1);
    EXPECT_FALSE(log.Has("abc "));
}

TEST_F(TimeManagerTest, ServerClockCountsSecondsSinceStartNotSinceTheReply) {
    engine.StepSeconds(3, 0.1);
    ASSERT_TRUE(Fetch(server.Url("/")));
    const double now = engine::Time::realtimeSinceStartup();
    // The fetched time is taken as the time at startup. Near 100 s the expected clock is about
    // 10:49:37 + 100 s = 10:51:17; counting from the reply would fall about 3 s short. The exact
    // time is read back because the 0.5 s steps may not land on 100.
    engine.StepSeconds(100 - now, 0.5);
    const double at = engine::Time::realtimeSinceStartup();
    EXPECT_NEAR(at, 100, 0.5);
    EXPECT_EQ(time->GetCurrentDateTime(true), At(1994, 11, 6, 10, 49, 37).AddSeconds(at));
    // The device's UTC time whatever the fetch did.
    EXPECT_EQ(time->GetCurrentDateTime(false), DateTime::UtcNow());
}

TEST_F(TimeManagerTest, DeviceClockCanStartAtAGivenTime) {
    // The given start is also counted from engine startup, so after about 10 s the clock reads
    // near 12:00:10. Passing nullopt returns to the device's own time, which later tests rely on.
    TimeManager::SetDeviceUtcStart(At(2024, 10, 31, 12));
    engine.StepSeconds(10, 0.5);
    const double at = engine::Time::realtimeSinceStartup();
    EXPECT_EQ(time->GetCurrentDateTime(false), At(2024, 10, 31, 12).AddSeconds(at));
    TimeManager::SetDeviceUtcStart(std::nullopt);
    EXPECT_EQ(time->GetCurrentDateTime(false), DateTime::UtcNow());
}

TEST(HttpDate, ParsesOnlyTheExactForm) {
    struct Case {
        const char* text;
        std::optional<DateTime> want;
    };
    // Letter case is free in day and month names, but widths, day name, zone and length must match
    // exactly. 31 April 2024 would roll over to 1 May, a Wednesday, so the Wed in that case
    // catches a parser that checks the weekday only after rolling over.
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", At(1994, 11, 6, 8, 49, 37)},
        {"sun, 06 nov 1994 08:49:37 GMT", At(1994, 11, 6, 8, 49, 37)},
        {"Thu, 29 Feb 2024 23:59:59 GMT", At(2024, 2, 29, 23, 59, 59)},
        {"Mon, 06 Nov 1994 08:49:37 GMT", std::nullopt},   // wrong day name
        {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},    // one-digit day
        {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 GMT ", std::nullopt},
        {"Sunday, 06-Nov-94 08:49:37 GMT", std::nullopt},  // RFC 850
        {"Sun Nov  6 08:49:37 1994", std::nullopt},        // asctime
        {"Wed, 31 Apr 2024 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ParseHttpDate(c.text), c.want) << c.text;
}

TEST(IsoUtc, TheFormsOfTheCommandLine) {
    struct Case {
        const char* text;
        std::optional<DateTime> want;
    };
    // The time, the seconds and the final Z may each be left out, and a space may replace the T.
    // Parts must have full width and be in range: month 13, a one-digit month and hour 25 give
    // nullopt.
    const Case cases[] = {
        {"2024-10-31", At(2024, 10, 31)},
        {"2024-10-31T12:30", At(2024, 10, 31, 12, 30)},
        {"2024-10-31T12:30:05Z", At(2024, 10, 31, 12, 30, 5)},
        {"2024-10-31 12:30:05", At(2024, 10, 31, 12, 30, 5)},
        {"2024-13-01", std::nullopt},
        {"2024-1-01", std::nullopt},
        {"31/10/2024", std::nullopt},
        {"2024-10-31T25:00", std::nullopt},
        {"soon", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeManager::ParseIsoUtc(c.text), c.want) << c.text;
}

}  // namespace
