// Level packs: the announcement, the skip rule, the cached download against a local
// server, the failure paths and the cache's file names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/Objects/LevelData.h"
#include "platform/engine/CachedDownload.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/DeviceInfo.h"
#include "sdk/Services/DownloadLevelManager.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/ZorvanSdkSetup.h"
#include "tests/support/AnalyticsSupport.h"
#include "tests/web/LocalServer.h"

namespace {

using ZorvanSdk::DownloadLevelManager;
using Phase = DownloadLevelManager::Phase;

TEST(PackParse, ParseDataTable) {
    struct Case {
        std::string url;
        std::string id;
        bool ok;
        int start, end;
    };
    // The id is the text after the last slash, or the whole url when there is none, and it is
    // filled in even when parsing fails. The range comes from the id: levels_101_200 gives 101 to
    // 200 and the AllLevel ending gives 1 to 999999. Parts that are not numbers, a start above the
    // end or a missing range fail and leave both ends at 0.
    const Case cases[] = {
        {"https://cdn.example/packs/levels_101_200", "levels_101_200", true, 101, 200},
        {"https://cdn.example/packs/extra_AllLevel", "extra_AllLevel", true, 1, 999999},
        {"levels_5_9", "levels_5_9", true, 5, 9},
        {"https://cdn.example/pack_a_b", "pack_a_b", false, 0, 0},
        {"https://cdn.example/pack_9_3", "pack_9_3", false, 0, 0},
        {"https://cdn.example/single", "single", false, 0, 0},
        {"https://cdn.example/", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        DownloadLevelManager::LevelRemoteConfigData d;
        d.url = c.url;
        EXPECT_EQ(d.ParseData(), c.ok);
        EXPECT_EQ(d.id, c.id);
        EXPECT_EQ(d.levelStart, c.start);
        EXPECT_EQ(d.levelEnd, c.end);
    }
}

TEST(PackParse, APackHoldsFilesAsTextOrAsObjects) {
    auto files = DownloadLevelManager::ReadPack(R"({"files": {"101": "{\"eDifficulty\":1}", "102": {"eDifficulty":2}}})");
    ASSERT_TRUE(files);
    // A level stored as text comes back unescaped but otherwise as written.
    EXPECT_EQ(files->at("101"), R"({"eDifficulty":1})");
    // A level stored as an object comes back as JSON text, so it is parsed here and the check does
    // not depend on spacing.
    EXPECT_EQ(engine::ParseJson(files->at("102")).value["eDifficulty"], 2);
    // Refused in turn: empty text, an array at the top, files that is not an object, no files at
    // all, and text that is not JSON.
    for (const char* bad : {"", "[]", "{\"files\": 3}", "{\"levels\": {}}", "not json"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DownloadLevelManager::ReadPack(bad));
    }
}

// The id never becomes part of a path: every id names a file directly in the folder.
TEST(PackParse, CacheFilesStayInTheFolderWhateverTheId) {
    const std::filesystem::path folder = "/tmp/packs";
    std::set<std::string> names;
    // The ids try a parent step, a backslash, a name of over 300 characters and an absolute path.
    // Appended to the folder as they are, some would leave it and the long one would exceed usual
    // file name limits.
    for (const std::string& id : std::vector<std::string>{"levels_1_2", "../x_1_2", "a\\b_1_2", std::string(300, 'z') + "_1_2", "/etc/passwd"}) {
        SCOPED_TRACE(id.substr(0, 20));
        const std::filesystem::path p = engine::CachedDownload::PathFor(folder, id);
        EXPECT_EQ(p.parent_path(), folder);
        // The name has the same length whatever the id's length or characters.
        EXPECT_EQ(p.filename().string().size(), 32u);
        names.insert(p.filename().string());
    }
    // Five ids must give five names; if two shared one, a pack could be served in place of
    // another.
    EXPECT_EQ(names.size(), 5u);
}

// Drives the pack manager against a server in the same process. A test announces a pack, Run makes
// a fresh manager and steps it to the end of its attempt, and Guests reads level 101 back through
// it. Preferences and the cache folder outlive each manager, so a second Run within a test behaves
// like a next launch.
class Packs : public ::testing::Test {
protected:
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path cache = std::filesystem::temp_directory_path() / ("curbside_packs_" + std::to_string(::getpid()));
    std::string body = R"({"files": {"101": {"guestDatas":[{"eColor":0,"number":44}]}}})";
    // These three are atomic because the server's handlers use them on its own threads while the
    // test runs on another.
    std::atomic<int> status{200};
    std::atomic<bool> releaseStall{false};
    std::atomic<int> stallEntered{0};
    // After what its routes read, so it stops before they go.
    webtest::LocalServer server;
    DownloadLevelManager* packs = nullptr;

    void SetUp() override {
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
        ZorvanSdk::ResetProcessState();
        // Clears what an earlier process with the same id may have left, since a cached pack would
        // change the request counts.
        std::filesystem::remove_all(cache);
        DownloadLevelManager::SetCacheFolder(cache);
        testsupport::InstallKernel(false);
        // The path is matched but not used: whichever pack is asked for, the answer is the current
        // status and body.
        server.server.Get(R"(/packs/(.*))", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status.load();
            res.set_content(body, "application/json");
        });
        // Answers nothing until released: a stalled transfer.
        server.server.Get(R"(/stall/(.*))", [this](const httplib::Request&, httplib::Response& res) {
            ++stallEntered;
            for (int i = 0; i < 1000 && !releaseStall; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("{}", "application/json");
        });
        server.Start();
    }
    void TearDown() override {
        // Comes first so that a handler still stalling returns at its next 10 ms check; otherwise
        // it could hold up the server's stop for up to 10 s.
        releaseStall = true;
        DownloadLevelManager::SetCacheFolder(std::nullopt);
        std::filesystem::remove_all(cache);
    }
    // The announcement as the remote value's last fetched text.
    void Announce(const std::string& text) { engine::PlayerPrefs::SetString("remote_value_remote_level_data", text); }
    // For levels_101_200 the text is an object whose url ends in /packs/levels_101_200 and whose
    // order is 1.
    void AnnouncePack(const std::string& id) { Announce(R"({"url": ")" + server.Url("/packs/" + id) + R"(", "order": 1})"); }
    void Make() { packs = engine::GameObject::Create("Packs")->AddComponent<DownloadLevelManager>(); }
    // The announcement step at a level, then until the attempt ends.
    bool Run(int level) {
        Make();
        // Called directly, so the wait for remote configuration is skipped; the PackWait test
        // covers that wait.
        packs->GetRemoteData(level);
        // An announcement that leads to no download leaves the phase at something other than
        // Downloading, so this returns without waiting for the server.
        if (!webtest::PumpUntil(engine, [this] { return packs->phase() != Phase::Downloading; })) return false;
        engine.StepFrames(10, 0.02);  // the 0.1 s after a download
        return packs->Initialized();
    }
    int Guests() {
        // The fallback yields an empty level, so 0 means the pack did not supply level 101 and 44
        // means the default body did.
        game::LevelData l = packs->GetData<game::LevelData>("101", [](const std::string&) { return game::LevelData{}; });
        return l.guestDatas.empty() ? 0 : l.guestDatas[0].number;
    }
};

// 101 takes the pack; 102 never took it and skips it; 150 that took it before takes it
// again from the cache, with no request.
TEST_F(Packs, SkipRule) {
    AnnouncePack("levels_101_200");
    ASSERT_TRUE(Run(101));
    EXPECT_EQ(packs->phase(), Phase::Loaded);
    EXPECT_EQ(Guests(), 44);
    EXPECT_EQ(DownloadLevelManager::mapId, "levels_101_200");
    EXPECT_EQ(DownloadLevelManager::lastId().Value(), "levels_101_200");
    EXPECT_EQ(server.requests.load(), 1);

    // Without the last id the player counts as one who never took this pack.
    engine::PlayerPrefs::DeleteKey(DownloadLevelManager::kLastIdKey);
    // 102 is already past the pack's start of 101, so starting it now would change levels midway.
    ASSERT_TRUE(Run(102));
    EXPECT_EQ(packs->phase(), Phase::NoPack);
    EXPECT_TRUE(packs->outOfSegment);
    EXPECT_EQ(Guests(), 0);

    // Puts the id back, which makes the same kind of late level, 150, acceptable again.
    DownloadLevelManager::lastId().SetValue("levels_101_200");
    ASSERT_TRUE(Run(150));
    EXPECT_EQ(packs->phase(), Phase::Loaded);
    EXPECT_EQ(Guests(), 44);
    // Still the single request of the first run: the pack was read from the cache folder.
    EXPECT_EQ(server.requests.load(), 1);
}

TEST_F(Packs, ALevelNotInThePackAndALevelOutsideItsRangeBothResolve) {
    // Level 101 is present but empty, and level 7 lies outside the announced 101 to 200.
    body = R"({"files": {"101": "", "7": {"guestDatas":[{"eColor":0,"number":9}]}}})";
    AnnouncePack("levels_101_200");
    // Level 1 is below the pack's start, so the pack is taken ahead of the levels it covers.
    ASSERT_TRUE(Run(1));
    // Opened after the run, so the line found below comes from reading the level and not from the
    // download.
    engine::LogCapture log;
    EXPECT_EQ(Guests(), 0);  // empty text: the built-in file
    EXPECT_TRUE(log.Has("DownloadLevelManager: default!!"));
    game::LevelData seven = packs->GetData<game::LevelData>("7", [](const std::string&) { return game::LevelData{}; });
    ASSERT_EQ(seven.guestDatas.size(), 1u);  // no range test: the pack's file wins
    EXPECT_EQ(seven.guestDatas[0].number, 9);
}

TEST_F(Packs, SuccessIsPostedOnceThenTheFlagKeepsFurtherPhasesOut) {
    AnnouncePack("levels_101_200");
    // Taken before the run, so events recorded while the kernel was installed are left out.
    const size_t mark = testsupport::Recorder().Records().size();
    ASSERT_TRUE(Run(1));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DownloadLevelManager::kLogKey, 0), 1);
    std::vector<std::string> phases;
    for (size_t i = mark; i < testsupport::Recorder().Records().size(); ++i) {
        const auto& r = testsupport::Recorder().Records()[i];
        if (r.name == "download_level_data" && r.client == "firebase") phases.push_back(testsupport::Param(r, "phase"));
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"start", "success"}));
    EXPECT_TRUE(testsupport::Events("download_level_data", "appsflyer").empty());
    const size_t again = testsupport::Recorder().Records().size();
    ASSERT_TRUE(Run(1));
    // The count covers both runs and still equals the first run's two events, so the second run
    // posted nothing.
    EXPECT_TRUE(testsupport::Events("download_level_data").size() == phases.size());
    (void)again;
    // A changed announcement clears the flag.
    AnnouncePack("levels_101_300");
    Make();
    // The download is not pumped to its end: the flag goes at the announcement step, and a later
    // success would set it again.
    packs->GetRemoteData(1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(DownloadLevelManager::kLogKey));
}

TEST_F(Packs, FailureTable) {
    struct Case {
        const char* name;
        std::string announcement;
        int status;
        std::string body;
        const char* line;
    };
    // A valid pack with no levels, so in the rows that use it the failure cannot come from the
    // body.
    const std::string good = R"({"files": {}})";
    // An empty announcement stands for a well-formed one, so those rows fail on the server's
    // answer. The others fail on the announcement's text. The last row answers 200 with a page
    // that is no pack, so the status alone must not count as success.
    const Case cases[] = {
        {"not JSON", "{url", 200, good, "not a JSON object"},
        {"no url", R"({"id": "x"})", 200, good, "has no url"},
        {"no slash", R"({"url": "levels_1_2"})", 200, good, "has no path"},
        {"parts not numbers", R"({"url": "https://a/pack_a_b"})", 200, good, "names no level range"},
        {"start after end", R"({"url": "https://a/pack_9_3"})", 200, good, "names no level range"},
        {"404", "", 404, good, "request fail!!"},
        {"500", "", 500, good, "request fail!!"},
        {"not a pack", "", 200, "<html>hello</html>", "request fail!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the last id, the log flag and the kept announcement of the row before, so each
        // row starts as a first launch.
        engine::PlayerPrefs::DeleteAll();
        status = c.status;
        body = c.body;
        if (c.announcement.empty())
            AnnouncePack("levels_1_100");
        else
            Announce(c.announcement);
        engine::LogCapture log;
        // A failed attempt still has to end as initialized, or whatever waits for the packs would
        // be held.
        ASSERT_TRUE(Run(0));
        EXPECT_TRUE(packs->Initialized());
        EXPECT_TRUE(log.Has(c.line));
        EXPECT_FALSE(packs->HasPack());
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(DownloadLevelManager::kLogKey));
        // A refused body must not reach the cache, where a later launch would find it.
        EXPECT_FALSE(std::filesystem::exists(engine::CachedDownload::PathFor(cache, "levels_1_100")));
    }
}

TEST_F(Packs, AStalledTransferIsAbortedAfterFiveSecondsOnTheEngineClock) {
    Announce(R"({"url": ")" + server.Url("/stall/levels_1_100") + R"("})");
    Make();
    packs->GetRemoteData(0);
    // Waits until the request is inside the stalling handler, so the transfer is really open when
    // the clock is moved.
    ASSERT_TRUE(webtest::PumpUntil(engine, [this] { return stallEntered.load() > 0; }));
    engine.StepSeconds(4.9, 0.1);
    EXPECT_FALSE(packs->Initialized());
    // 4.9 s left it pending; 0.3 s more makes 5.2 s, past the limit. The handler can stall for 10
    // s of real time, so the end comes from the engine clock and not from an answer.
    engine.StepSeconds(0.3, 0.1);
    EXPECT_TRUE(packs->Initialized());
    EXPECT_EQ(packs->phase(), Phase::Failed);
}

TEST_F(Packs, OfflineTheCachedAnnouncementAndPackServe) {
    AnnouncePack("levels_101_200");
    ASSERT_TRUE(Run(101));
    ASSERT_EQ(server.requests.load(), 1);
    // Next launch: no remote text, no connection.
    engine::PlayerPrefs::DeleteKey("remote_value_remote_level_data");
    services::DeviceInfo::SetReachability(services::NetworkReachability::NotReachable);
    // 150 is past the start, but the last id from the first run is still stored, so the skip rule
    // lets it through.
    ASSERT_TRUE(Run(150));
    EXPECT_EQ(packs->phase(), Phase::Loaded);
    EXPECT_EQ(Guests(), 44);
    EXPECT_EQ(server.requests.load(), 1);
    // The setting is shared by the whole process, so it is put back for the tests that follow.
    services::DeviceInfo::SetReachability(services::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(Packs, ACorruptCachedPackIsDroppedAndFetchedAgain) {
    AnnouncePack("levels_101_200");
    ASSERT_TRUE(Run(101));
    // Opening the stream truncates the file, so the cached pack is replaced as a whole by text
    // that does not parse.
    std::ofstream(engine::CachedDownload::PathFor(cache, "levels_101_200")) << "{broken";
    ASSERT_TRUE(Run(150));
    EXPECT_EQ(packs->phase(), Phase::Loaded);
    // One request from the first run and one to replace the broken file.
    EXPECT_EQ(server.requests.load(), 2);
    EXPECT_EQ(Guests(), 44);
}

// Without a kernel nothing is announced, so the step ends as soon as it runs.
TEST(PackWait, TheStepRunsWhenRemoteConfigurationIsReadyBeforeThreeSeconds) {
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
    ZorvanSdk::ResetProcessState();
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    auto make = [] { return engine::GameObject::Create("Packs")->AddComponent<DownloadLevelManager>(); };
    DownloadLevelManager* packs = make();
    engine.StepSeconds(1.0, 0.1);
    // One second in, with neither the flag nor the three seconds reached, the step is still
    // waiting.
    EXPECT_FALSE(packs->Initialized());
    ZorvanSdk::FireBaseController::FireBaseRemoteReady = true;
    engine.StepFrames(2, 0.1);
    EXPECT_TRUE(packs->Initialized());
    // Ending as NoPack shows that the step ran and found nothing announced.
    EXPECT_EQ(packs->phase(), Phase::NoPack);

    // The flag is static and would carry over, ending the second manager's wait at once.
    ZorvanSdk::FireBaseController::FireBaseRemoteReady = false;
    packs = make();
    // The new manager counts its own wait from its creation: 2.8 s is still short of the limit,
    // and 0.4 s more makes 3.2 s, when the step runs without the flag.
    engine.StepSeconds(2.8, 0.1);
    EXPECT_FALSE(packs->Initialized());
    engine.StepSeconds(0.4, 0.1);
    EXPECT_TRUE(packs->Initialized());
}

}  // namespace
