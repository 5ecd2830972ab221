/*
 * Follows a remote config fetch from the pushed defaults to the places its values end up: the live
 * client, the cache in PlayerPrefs under remote_value_ keys, and the by-level tables. A success
 * sets the status and activates the values, raises OnInitialized, then fills the cache and the
 * tables, which are there by the time Ready is raised. The tests subscribe before fetching and
 * record what is readable at each point. Status and flags are static, so loops over fetch cases
 * restart for each one. The closing test leaves fetching aside and checks that batched preference
 * writes are committed together.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <optional>

#include "ServicesFixture.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefs.h"
#include "sdk/Services/RemoteConfigHelper.h"

using namespace ZorvanSdk;
using engine::LogCapture;
using engine::PlayerPrefs;
using services::FetchOutcome;

namespace {

constexpr auto kGap = RemoteConfigKey::interstitial_time_gap;
constexpr auto kUrl = RemoteConfigKey::policy_url;
constexpr auto kPack = RemoteConfigKey::remote_level_data;
constexpr auto kGapByLevel = RemoteConfigKey::by_level_condition_interstitial_time_gap;
constexpr auto kIdByLevel = RemoteConfigKey::by_level_condition_max_banner_id;

class FetchTest : public servicestest::ServicesTest {
protected:
    // The component with an Int, a String and a Json entry and one table of each
    // kind; the server holds a value for each.
    RemoteConfigController* Prepare() {
        RemoteConfigController* c = Remote();
        auto db = std::make_shared<DefaultRemoteDatabase>();
        db->listIntCollectionKeys = {kGapByLevel};
        db->listStringCollectionKeys = {kIdByLevel};
        c->defaultRemoteDatabase = db;
        RemoteConfigDefaultByKey pack(kPack, "");
        // A Json entry takes its default from jsonTextAsset; the text given to the constructor is
        // not used for it.
        pack.dataType = DataType::Json;
        pack.jsonTextAsset = "{}";
        c->defaultConfigs = {{kGap, 5}, {kUrl, "def"}, pack};
        Serve();
        // The guarded "app_loading" passes, as after the dependency check.
        FireBaseController::DependencyStatusAvailable = true;
        return c;
    }
    // Sets what the server holds; reads see it only once a fetch has been activated. The gap is
    // the one value that varies, so that a second fetch can be told from the first.
    void Serve(const std::string& gap = "9") {
        Client().SetServerValue("interstitial_time_gap", gap);
        Client().SetServerValue("policy_url", "abc");
        Client().SetServerValue("remote_level_data", R"({"id":"p1"})");
        Client().SetServerValue("by_level_condition_interstitial_time_gap", R"({"data":[{"key":1,"value":30}]})");
        Client().SetServerValue("by_level_condition_max_banner_id", R"({"data":[{"key":3,"value":"unit3"}]})");
    }
    void Fetch(RemoteConfigController* c, bool first = true) {
        c->SetDefaults();
        c->FetchDataAsync(first);
        // Two frames are enough for the client's answer and what follows it. Stepping a fixed
        // number also lets the NoAnswer case end instead of waiting for a completion that does not
        // come.
        E().StepFrames(2);
    }
};

// Every way a fetch can end, and what each completion leaves behind.
TEST_F(FetchTest, OutcomesTable) {
    using S = ConfigFetchStatus;
    struct Row {
        const char* name;
        FetchOutcome outcome;
        S status;
        // How often each event fired. Ready means the fetch has ended, so it also fires on failure
        // and cancel; OnInitialized means fetched values are there, so of these outcomes it fires
        // on success only.
        int ready, initialized;
        bool remoteReady, cached, tables;
        std::vector<std::string> lines;  // in order, among the other console lines
        int launchApp;                  // "LaunchApp" to attribution and "app_loading" to Firebase
    };
    // A cancelled fetch leaves the status at Fetching but still raises Ready, so the status alone
    // does not tell whether a fetch is running. With no answer the status is the same and Ready
    // stays silent.
    const Row rows[] = {
        {"first launch offline", FetchOutcome::Failure, S::FetchedFail, 1, 0, false, false, false,
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}, 1},
        {"success", FetchOutcome::Success, S::Fetched, 1, 1, true, true, true,
         {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time 01/01/2024 12:00:00 AM)."}, 1},
        {"cancel", FetchOutcome::Cancel, S::Fetching, 1, 0, false, false, false, {"Fetch canceled."}, 1},
        {"throttled", FetchOutcome::Throttled, S::FetchedFail, 1, 0, false, false, false,
         {"Fetch encountered an error.", "Fetch throttled until 01/01/2024 01:00:00 AM"}, 1},
        {"no answer", FetchOutcome::NoAnswer, S::Fetching, 0, 0, false, false, false, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Restart();
        kernelRoot = nullptr;
        // Preferences outlive a restart; without this the cancel row would find the key that the
        // success row cached.
        PlayerPrefs::DeleteAll();
        RemoteConfigController* c = Prepare();
        Client().SetFetchOutcome(r.outcome);
        int ready = 0, initialized = 0;
        c->Ready.Action.Subscribe([&](bool) { ++ready; });
        SharedRemoteConfigController::OnInitialized().Action.Subscribe([&](bool) { ++initialized; });

        LogCapture cap;
        Fetch(c);
        EXPECT_EQ(SharedRemoteConfigController::FetchStatus, r.status);
        EXPECT_EQ(ready, r.ready);
        EXPECT_EQ(initialized, r.initialized);
        EXPECT_EQ(FireBaseController::FireBaseRemoteReady, r.remoteReady);
        EXPECT_EQ(PlayerPrefs::HasKey("remote_value_interstitial_time_gap"), r.cached);
        EXPECT_EQ(c->listIntCollection.has_value(), r.tables);
        EXPECT_EQ(c->listStringCollection.has_value(), r.tables);
        const std::vector<std::string> got = Texts(cap);
        auto at = got.begin();
        for (const std::string& line : r.lines) {
            // The search goes on from the previous match, which is what makes the order count: a
            // line logged only before its predecessor is not found.
            at = std::find(at, got.end(), line);
            EXPECT_NE(at, got.end()) << "missing or out of order: " << line;
        }
        // An outcome must log its own ending only, so the messages its row does not list are
        // required to be absent.
        for (const char* other : {"Fetch completed successfully!", "Fetch encountered an error.", "Fetch canceled.",
                                  "Fetch failed for unknown reason"})
            if (std::find(r.lines.begin(), r.lines.end(), other) == r.lines.end()) {
                EXPECT_EQ(std::count(got.begin(), got.end(), other), 0) << other;
            }
        EXPECT_EQ(Events("LaunchApp", "appsflyer"), r.launchApp);
        EXPECT_EQ(Events("app_loading", "firebase"), r.launchApp);
    }
}

TEST_F(FetchTest, SuccessOrderCacheAndRestarts) {
    // A data folder of the test's own keeps what this run stores, so that the launch below can
    // read it after RestartKeepingFiles.
    ZorvanSdk::UseDataFolder(Folder());
    RemoteConfigController* c = Prepare();
    // Empty optionals tell a subscriber that never ran from one that saw a wrong value.
    std::optional<ConfigFetchStatus> statusSeen;
    std::optional<long long> liveSeen;
    std::optional<int> byLevelInside, byLevelAfter;
    SharedRemoteConfigController::OnInitialized().Action.Subscribe([&](bool) {
        statusSeen = SharedRemoteConfigController::FetchStatus;
        liveSeen = RemoteConfigHelper::GetValueInt(kGap, 0);
        // Level 4 would give 30, but the tables are not built yet while this event is raised, so a
        // subscriber that needs them must use Ready.
        byLevelInside = c->GetValueByLevel(kGapByLevel, 4, -1);
    });
    int initialized = 0;
    SharedRemoteConfigController::OnInitialized().Action.Subscribe([&](bool) { ++initialized; });
    c->Ready.Action.Subscribe([&](bool) { byLevelAfter = c->GetValueByLevel(kGapByLevel, 4, -1); });
    Fetch(c);

    // Subscribers run before the cache and the tables, after the status and activation.
    EXPECT_EQ(statusSeen, ConfigFetchStatus::Fetched);
    EXPECT_EQ(liveSeen, 9);
    EXPECT_EQ(byLevelInside, -1);
    EXPECT_EQ(byLevelAfter, 30);
    EXPECT_EQ(c->GetValueByLevel(kIdByLevel, 3, "none"), "unit3");
    EXPECT_EQ(PlayerPrefs::GetString("remote_value_policy_url"), "abc");
    EXPECT_EQ(PlayerPrefs::GetInt("remote_value_interstitial_time_gap"), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("remote_value_remote_level_data"));  // Json is never cached

    // A second success caches and rebuilds without raising OnInitialized again.
    Serve("11");
    Client().SetServerValue("by_level_condition_interstitial_time_gap", R"({"data":[{"key":1,"value":31}]})");
    Fetch(c, false);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("remote_value_interstitial_time_gap"), 11);
    EXPECT_EQ(c->GetValueByLevel(kGapByLevel, 4, -1), 31);

    // The next launch reads the cache before its fetch ends; Json gives its own text.
    RestartKeepingFiles();
    c = Prepare();
    // Nothing has been fetched in this run, and the entries' own defaults are "def" and 5, so
    // "abc" and 11 come from the earlier run.
    EXPECT_EQ(RemoteConfigHelper::GetValueString(kUrl, true), "abc");
    EXPECT_EQ(RemoteConfigHelper::GetValueInt(kGap, 0), 11);
    EXPECT_EQ(RemoteConfigHelper::GetValueString(kPack, true), "");

    // A launch whose fetch fails reads the values the client activated last time,
    // not the pushed defaults.
    Client().SetFetchOutcome(FetchOutcome::Failure);
    Fetch(c);
    ASSERT_EQ(SharedRemoteConfigController::FetchStatus, ConfigFetchStatus::FetchedFail);
    EXPECT_EQ(RemoteConfigHelper::GetValueInt(kGap, 0), 11);
    EXPECT_EQ(RemoteConfigHelper::GetValueString(kPack, true), "");  // the text read by key needs Fetched
    // A Json value is not cached, so this text shows that the client itself kept its activated
    // values. The read by string gets it even after a failed fetch, while the read by key above
    // does not.
    EXPECT_EQ(RemoteConfigHelper::GetValueString("remote_level_data"), R"({"id":"p1"})");
}

// The --remote-config file reaches the game's reads through the kernel's own start-up.
TEST_F(FetchTest, RemoteConfigFileReachesTheReadsAfterTheKernelsFetch) {
    const std::filesystem::path file = Folder() / "remote.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(file) << R"({"values": {"start_level_show_interstitial": 5, "level_go_home": 3}})";
    // Chosen before the kernel is built, because the kernel starts the fetch by itself.
    ASSERT_TRUE(UseRemoteConfigFile(file.string()));
    BuildKernel();
    EXPECT_EQ(RemoteConfigHelper::GetValueInt(RemoteConfigKey::start_level_show_interstitial, 0), 0);
    E().StepSeconds(1.2);
    ASSERT_EQ(SharedRemoteConfigController::FetchStatus, ConfigFetchStatus::Fetched);
    EXPECT_EQ(RemoteConfigHelper::GetValueInt(RemoteConfigKey::start_level_show_interstitial, 0), 5);
    EXPECT_EQ(RemoteConfigHelper::GetValueInt("level_go_home", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("remote_value_start_level_show_interstitial"), 5);
}

// A client that reports its activation a frame later: everything that reads the
// fetched values waits for it.
class LateActivation : public services::IRemoteConfigClient {
public:
    services::LocalRemoteConfigClient inner;
    int pending = 0;
    void SetDefaults(const std::map<std::string, services::RemoteDefault>& d) override { inner.SetDefaults(d); }
    services::RemoteConfigValue GetValue(const std::string& key) const override { return inner.GetValue(key); }
    void FetchAsync(double e, std::function<void(services::FetchTaskStatus)> done) override {
        inner.FetchAsync(e, std::move(done));
    }
    // Still immediate; only ActivateAsync is delayed, so a controller that used this one would
    // leave pending at 0 and fail the test.
    bool Activate() override { return inner.Activate(); }
    void ActivateAsync(std::function<void(bool)> done) override {
        ++pending;
        // The posted work uses this, so the client must live until it has run. The callback is
        // moved in because the argument is gone by then.
        engine::Engine::Get().Post([this, done = std::move(done)] {
            --pending;
            const bool changed = inner.Activate();
            if (done) done(changed);
        });
    }
    services::FetchInfo Info() const override { return inner.Info(); }
};

TEST_F(FetchTest, ActivationEndsBeforeTheFetchedValuesAreRead) {
    auto late = std::make_unique<LateActivation>();
    // Taken before the move, which empties the unique_ptr; the pointer stays valid as long as
    // RemoteConfig keeps the client.
    LateActivation* client = late.get();
    services::RemoteConfig::Use(std::move(late));
    RemoteConfigController* c = Remote();
    c->defaultConfigs = {{kGap, 5}};
    auto db = std::make_shared<DefaultRemoteDatabase>();
    db->listIntCollectionKeys = {kGapByLevel};
    c->defaultRemoteDatabase = db;
    client->inner.SetServerValue("interstitial_time_gap", "9");
    client->inner.SetServerValue("by_level_condition_interstitial_time_gap", R"({"data":[{"key":1,"value":30}]})");
    std::optional<long long> seen;
    std::optional<bool> readyFlag;
    SharedRemoteConfigController::OnInitialized().Action.Subscribe([&](bool) {
        seen = RemoteConfigHelper::GetValueInt(kGap, 0);
        readyFlag = FireBaseController::FireBaseRemoteReady;
    });
    c->SetDefaults();
    c->FetchDataAsync(true);
    E().StepFrames(1);  // the fetch completes; the activation is still running
    EXPECT_EQ(client->pending, 1);
    // The fetch has succeeded by now, but values read before the activation would be the defaults,
    // 5 instead of 9, so neither the flag nor the event may appear yet.
    EXPECT_FALSE(FireBaseController::FireBaseRemoteReady);
    EXPECT_FALSE(seen);
    E().StepFrames(1);
    EXPECT_EQ(seen, 9);
    EXPECT_EQ(readyFlag, true);
    EXPECT_EQ(PlayerPrefs::GetInt("remote_value_interstitial_time_gap"), 9);
    EXPECT_EQ(c->GetValueByLevel(kGapByLevel, 1, -1), 30);
}

TEST_F(FetchTest, BackgroundRefetchByFiveMinuteBucketsOfRealTime) {
    Prepare();
    Client().SetFetchOutcome(FetchOutcome::Failure);
    E().StepSeconds(1.2);  // the Firebase service's first fetch fails
    ASSERT_EQ(Client().fetchCount(), 1);
    ASSERT_EQ(SharedRemoteConfigController::FetchStatus, ConfigFetchStatus::FetchedFail);
    Client().SetFetchOutcome(FetchOutcome::Success);
    struct Step {
        double at;
        bool fetches;
        std::optional<ConfigFetchStatus> statusRightAfter;
    };
    // 301 s: a retry after the failure shows Fetching; 600 s: a refetch after the
    // success keeps Fetched.
    const Step steps[] = {{299, false, {}},
                          {301, true, ConfigFetchStatus::Fetching},
                          {450, false, {}},
                          {600, true, ConfigFetchStatus::Fetched}};
    // A pause fetches when the five-minute bucket differs from that of the last fetch. The first
    // fetch ran in bucket 0, so 299 s is still bucket 0 and does not fetch, 301 s gives 1 and
    // fetches, 450 s is still 1 and does not, and 600 s gives 2 and fetches.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // The times are absolute, so the clock is advanced by what is missing; frames stepped in
        // between may have moved it already.
        E().fakeClock()->Advance(s.at - engine::Time::realtimeSinceStartup());
        const int before = Client().fetchCount();
        E().SendApplicationPause(true);
        EXPECT_EQ(Client().fetchCount() - before, s.fetches ? 1 : 0);
        if (s.statusRightAfter) {
            EXPECT_EQ(SharedRemoteConfigController::FetchStatus, *s.statusRightAfter);
        }
        E().StepFrames(2);
        E().SendApplicationPause(false);  // nothing on resume
        EXPECT_EQ(Client().fetchCount() - before, s.fetches ? 1 : 0);
    }
    // Infinity has no bucket, and converting it to int would be undefined, so it maps to a fixed
    // value. 599.9 lies in the second bucket, numbered 1.
    EXPECT_EQ(RemoteConfigController::FetchBucket(1.0 / 0.0), INT_MIN);
    EXPECT_EQ(RemoteConfigController::FetchBucket(599.9), 1);
}

TEST_F(FetchTest, NoBackgroundFetchBeforeAFirstFetchStarted) {
    Prepare();
    // 700 seconds lies in bucket 2, so elapsed time alone is not enough: a first fetch has to have
    // been started.
    E().fakeClock()->Advance(700);
    E().SendApplicationPause(true);
    EXPECT_EQ(Client().fetchCount(), 0);
    EXPECT_EQ(SharedRemoteConfigController::FetchStatus, ConfigFetchStatus::NotStarted);
}

TEST_F(FetchTest, PushedDefaultsByTypeFirstKeyKeptAndOddTypesSkipped) {
    RemoteConfigController* c = Remote();
    c->defaultRemoteDatabase.reset();
    RemoteConfigDefaultByKey json(kPack, "");
    json.dataType = DataType::Json;
    json.jsonTextAsset = R"({"id":"a"})";
    RemoteConfigDefaultByKey point(RemoteConfigKey::difficulty, 3);
    // Built as an integer and then retyped, so that the entry has a type the push does not handle.
    point.dataType = DataType::Vector2;
    c->defaultConfigs = {{kGap, 5}, {kUrl, "def"}, {RemoteConfigKey::gdpr_force, true}, json, point};
    c->defaultConfigs2 = {{"ratio", 0.5f}, {"level_go_home", 4}};
    LogCapture cap;
    // The given map goes in first and the first value of a key is kept, so 7 beats the list's 4.
    // Positions run over both lists: five entries take 0 to 4, ratio is 5 and the duplicate is 6,
    // as in the message.
    c->SetDefaults(RemoteConfigController::DefaultMap{{"level_go_home", int64_t{7}}});
    auto pushed = [](const char* k) { return Client().GetValue(k).text; };
    EXPECT_EQ(pushed("interstitial_time_gap"), "5");
    EXPECT_EQ(pushed("policy_url"), "def");
    EXPECT_EQ(pushed("gdpr_force"), "true");
    EXPECT_EQ(pushed("remote_level_data"), R"({"id":"a"})");
    EXPECT_EQ(pushed("ratio"), "0.5");
    EXPECT_EQ(pushed("level_go_home"), "7");  // the given map's value stays
    EXPECT_EQ(pushed("difficulty"), "");      // skipped
    EXPECT_TRUE(cap.Has("duplicate key level_go_home at 6"));
    EXPECT_TRUE(cap.Has("remote config default difficulty: data type 5 is not a default kind; skipped"));
}

// A fetched value is cached only as a value of its entry's type, and only written
// when it changed.
TEST_F(FetchTest, CacheTakesOnlyConvertibleValuesAndWritesOnlyChanges) {
    struct Row {
        DataType type;
        const char* live;
        std::optional<std::string> cached;  // the stored value as text
        const char* warning;
    };
    // Integer text may have spaces around it and loses its fraction, " 12 " giving 12 and "1.9"
    // giving 1; beyond 32 bits the nearest limit is cached. A text that is no value of its type is
    // refused, not cached as 0. Json is passed over without a warning being expected.
    const Row rows[] = {
        {DataType::Int, " 12 ", "12", nullptr},
        {DataType::Int, "1.9", "1", nullptr},
        {DataType::Int, "abc", std::nullopt, "is not an integer: \"abc\"; not cached"},
        {DataType::Int, "99999999999", "2147483647", "is beyond 32 bits: 99999999999; cached as 2147483647"},
        {DataType::Int, "-99999999999", "-2147483648", "is beyond 32 bits"},
        {DataType::Float, "1.5", "1.5", nullptr},
        {DataType::Float, "x1", std::nullopt, "is not a number: \"x1\"; not cached"},
        {DataType::Float, "1e300", "3.40282e+38", "is beyond a float"},
        {DataType::Boolean, "yes", "1", nullptr},
        {DataType::Boolean, "off", "0", nullptr},
        {DataType::Boolean, "maybe", std::nullopt, "is not true or false: \"maybe\"; not cached"},
        {DataType::String, "text", "text", nullptr},
        {DataType::Json, "{}", std::nullopt, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.live);
        Restart();
        kernelRoot = nullptr;
        PlayerPrefs::DeleteAll();
        RemoteConfigController* c = Remote();
        c->defaultRemoteDatabase.reset();
        RemoteConfigDefaultByKey e(kGap, 0);
        e.dataType = r.type;
        c->defaultConfigs = {e};
        Client().SetServerValue("interstitial_time_gap", r.live);
        LogCapture cap;
        Fetch(c);
        const std::string pref = "remote_value_interstitial_time_gap";
        auto& store = PlayerPrefs::Store();
        std::optional<std::string> got;
        // All three types are asked, since the row's text does not say under which type the value
        // was stored.
        if (auto i = store.GetInt(pref)) got = std::to_string(*i);
        if (auto f = store.GetFloat(pref)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", *f);
            got = buf;
        }
        if (auto s = store.GetString(pref)) got = *s;
        EXPECT_EQ(got, r.cached);
        if (r.warning) {
            EXPECT_TRUE(cap.Has(r.warning)) << r.warning;
        }
        // Unchanged values are not written again.
        const int writes = prefs->Writes(pref);
        Fetch(c, false);
        EXPECT_EQ(prefs->Writes(pref), writes);
    }
}

}  // namespace

namespace {

// The cache writes of one completion land in one commit: another reader sees none
// of them until the batch ends, then all.
TEST(PrefsBatch, WritesOfABatchBecomeVisibleTogetherAtItsEnd) {
    namespace fs = std::filesystem;
    // mkdtemp overwrites the six X characters in place, so it needs this writable string.
    std::string tmpl = (fs::temp_directory_path() / "curbside-batch-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    const fs::path file = fs::path(tmpl) / "prefs.db";
    engine::PlayerPrefs::Use(engine::MakeSqlitePrefs(file));
    auto seen = [&](const char* key) {
        // A separate read-only connection, opened for each call, sees only what has been
        // committed, unlike the writer.
        engine::SqlitePrefs reader(file, engine::SqlitePrefs::Access::ReadOnly);
        return reader.GetInt(key);
    };
    {
        engine::PrefsBatch outer;
        PlayerPrefs::SetInt("a", 1);
        {
            // Ending a nested batch commits nothing: b stays invisible after this block and
            // appears together with a when the outer batch ends.
            engine::PrefsBatch inner;
            PlayerPrefs::SetInt("b", 2);
        }
        EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);  // the writer reads its own writes
        EXPECT_FALSE(seen("a"));
        EXPECT_FALSE(seen("b"));
    }
    EXPECT_EQ(seen("a"), 1);
    EXPECT_EQ(seen("b"), 2);
    PlayerPrefs::SetInt("c", 3);  // outside a batch every write is durable at once
    EXPECT_EQ(seen("c"), 3);
    // Lets go of the store before its folder is deleted. The error_code form of remove_all keeps a
    // failed clean-up from throwing.
    engine::PlayerPrefs::Use(nullptr);
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}

}  // namespace
