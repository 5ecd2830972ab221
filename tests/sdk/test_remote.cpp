/*
 * Checks how a configuration value is resolved, from the helper's typed readers down to the local
 * client that plays the server. The reader tests build a kernel with empty tables, place values in
 * the client, in the default tables and in PlayerPrefs, set the static FetchStatus by hand and
 * compare what comes back. Status, preferences and logger panel are shared by the whole process,
 * so the table-driven test restarts and clears them before each row. Later tests cover the key
 * names, the client's scripted fetch outcomes, its text conversions and its JSON loading.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <variant>

#include "SdkFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Kernel.h"
#include "sdk/QuabeSerializationExtensions.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/Services/RemoteConfigKey.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/Services/UIDebugLog.h"
#include "tests/support/RemoteSupport.h"

using namespace ZorvanSdk;
using engine::GameObject;
using engine::LogCapture;
using engine::PlayerPrefs;
using services::FetchTaskStatus;
using services::LocalRemoteConfigClient;
using services::RemoteConfig;

namespace {

// Tests that need the kit's own defaults, or a kernel without a controller, skip Prepare and build
// their objects themselves.
class RemoteTest : public sdktest::SdkTest {
protected:
    // A kernel whose remote-configuration component starts with empty tables, and
    // a logger panel that shows the readers' warnings and errors.
    SharedRemoteConfigController* Prepare() {
        GameObject* go = GameObject::Create("Panel");
        // The object stays inactive until the filter and the limit are set, so whatever the panel
        // does on activation already sees them.
        go->SetActive(false);
        auto* panel = go->AddComponent<UIDebugLog>();
        panel->acceptedLogs = {LogType::Service};
        panel->maxLog = 50;
        go->SetActive(true);
        CreateKernelObject();
        SharedRemoteConfigController* c = RemoteConfigHelper::Controller();
        // Leaves the tables to the test: an entry is then found only if the test added it, or
        // installed a database of its own afterwards.
        c->defaultRemoteDatabase.reset();
        return c;
    }
    // Makes `value` the client's active value for `key`, as after a fetch.
    void Serve(const std::string& key, const std::string& value) { testsupport::ServeRemote(E(), key, value); }
    static std::vector<std::string> PanelLines() {
        std::vector<std::string> out;
        // Keeps what follows the first ": ", so the comparison sees the message without its
        // prefix. Every panel line is expected to contain that separator.
        for (const auto& m : UIDebugLog::GetLogs()) out.push_back(m.substr(m.find(": ") + 2));
        return out;
    }
};

// Each row sets up one state and makes one read. The rows pin the precedence: a non-empty live
// value if the status admits it, then the cached preference, then the default entry, then the
// caller's default. With status Fetched, entry 5 and cached 7, a live "9" gives 9, while an empty
// live text gives 7.
TEST_F(RemoteTest, ReadTableOverStatusLiveValueDefaultEntryAndCache) {
    using S = ConfigFetchStatus;
    // The kind and the value of the default entry. Text12 holds the digits as text, which shows
    // that an integer read does not parse them: it gives 0.
    enum Entry { NoEntry, Int5, TextDef, Text12, BoolTrue, BoolFalse, Float15 };
    // The ByKey reads pass the enum member, the ByText reads and HasKey pass a string. The two
    // forms differ in their tables and in their message for a miss.
    enum Read { IntByKey, BoolByKey, DoubleByKey, TextByKey, TextByKeyQuiet, IntByText, BoolByText, TextByText, HasKey };
    using Cached = std::variant<std::monostate, int, float, std::string>;
    struct Row {
        S status;
        // No value means nothing is served, which differs from serving an empty text; the rows use
        // both.
        std::optional<std::string> live;
        Entry entry;
        Cached cached;
        Read read;
        // Kept as text so that one column fits integers, booleans, floating-point values and
        // strings.
        std::string expected;
        std::string miss;  // the logger line of a key without an entry
    };
    // Compared in full, so the doubled spaces are part of the expected text.
    const std::string warn =
        "not found remote config interstitial_time_gap(so it  also cannot  receive playerpref value from remote, please "
        "set it)";
    const std::string err = "not found remote config level_go_home";
    const Row rows[] = {
        // integer by key: the live value only once a fetch has ended
        {S::NotStarted, "9", Int5, {}, IntByKey, "5", ""},
        {S::NotStarted, "9", Int5, 7, IntByKey, "7", ""},
        {S::Fetching, "9", Int5, {}, IntByKey, "5", ""},
        {S::NotStarted, {}, NoEntry, {}, IntByKey, "3", warn},
        {S::Fetched, "9", Int5, 7, IntByKey, "9", ""},
        {S::FetchedFail, "9", Int5, {}, IntByKey, "9", ""},
        {S::Fetched, "", Int5, 7, IntByKey, "7", ""},  // empty live text counts as none
        {S::Fetched, {}, NoEntry, {}, IntByKey, "3", warn},
        {S::NotStarted, {}, Text12, {}, IntByKey, "0", ""},  // the entry's int field, whatever its kind
        // text by key needs Fetched
        {S::FetchedFail, "abc", TextDef, {}, TextByKey, "def", ""},
        {S::Fetched, "abc", TextDef, {}, TextByKey, "abc", ""},
        {S::NotStarted, {}, TextDef, std::string("ghi"), TextByKey, "ghi", ""},
        {S::NotStarted, {}, NoEntry, {}, TextByKey, "", warn},
        {S::NotStarted, {}, NoEntry, {}, TextByKeyQuiet, "", ""},
        // boolean and double by key
        {S::NotStarted, {}, BoolTrue, 0, BoolByKey, "false", ""},
        {S::FetchedFail, "yes", BoolFalse, {}, BoolByKey, "true", ""},
        {S::NotStarted, {}, NoEntry, {}, BoolByKey, "true", warn},  // the caller's default: true
        {S::NotStarted, {}, Float15, {}, DoubleByKey, "1.5", ""},
        {S::NotStarted, {}, Float15, 0.25f, DoubleByKey, "0.25", ""},
        {S::Fetched, "2.25", Float15, {}, DoubleByKey, "2.25", ""},
        {S::NotStarted, {}, NoEntry, {}, DoubleByKey, "0", warn},
        // by text key: a miss is an error
        {S::FetchedFail, "4", Int5, {}, IntByText, "4", ""},
        {S::NotStarted, {}, Int5, 6, IntByText, "6", ""},
        {S::NotStarted, {}, NoEntry, {}, IntByText, "2", err},
        {S::FetchedFail, "abc", NoEntry, {}, TextByText, "abc", ""},
        {S::NotStarted, {}, TextDef, {}, TextByText, "def", ""},
        {S::NotStarted, {}, NoEntry, {}, BoolByText, "false", err},
        {S::Fetched, "1", NoEntry, {}, BoolByText, "true", ""},
        // HasKey: false until a fetch has ended
        {S::NotStarted, "4", NoEntry, {}, HasKey, "false", ""},
        {S::FetchedFail, "4", NoEntry, {}, HasKey, "true", ""},
        {S::Fetched, "", NoEntry, {}, HasKey, "false", ""},
    };

    // Counted from 1, so a failure message names the row by its place in the table.
    int n = 0;
    for (const Row& r : rows) {
        ++n;
        // All by-key rows share one preference and one client key. Without the restart and the
        // deletion, a 7 cached by one row would answer the next.
        Restart();
        PlayerPrefs::DeleteAll();
        SharedRemoteConfigController* c = Prepare();
        // HasKey belongs here because it takes the string key as well.
        const bool byText = r.read == IntByText || r.read == BoolByText || r.read == TextByText || r.read == HasKey;
        const std::string key = byText ? "level_go_home" : "interstitial_time_gap";
        // The argument's type is passed through to the entry's constructor, so add(5) and
        // add(1.5f) make entries of different kinds.
        auto add = [&](auto value) {
            if (byText)
                c->defaultConfigs2.emplace_back(key, value);
            else
                c->defaultConfigs.emplace_back(RemoteConfigKey::interstitial_time_gap, value);
        };
        switch (r.entry) {
            case NoEntry: break;
            case Int5: add(5); break;
            case TextDef: add(std::string("def")); break;
            case Text12: add(std::string("12")); break;
            case BoolTrue: add(true); break;
            case BoolFalse: add(false); break;
            case Float15: add(1.5f); break;
        }
        if (r.live) Serve(key, *r.live);
        // Written after serving, so the reader sees the row's status whatever the steps before it
        // left there.
        SharedRemoteConfigController::FetchStatus = r.status;
        // The name the readers look up, for example remote_value_interstitial_time_gap.
        const std::string pref = "remote_value_" + key;
        if (auto* i = std::get_if<int>(&r.cached)) PlayerPrefs::SetInt(pref, *i);
        if (auto* f = std::get_if<float>(&r.cached)) PlayerPrefs::SetFloat(pref, *f);
        if (auto* s = std::get_if<std::string>(&r.cached)) PlayerPrefs::SetString(pref, *s);

        // Setup ends here. Lines logged while the kernel started must not count against the row,
        // so the panel is emptied and the console capture begins only now.
        UIDebugLog::Clear();
        LogCapture cap;
        std::string got;
        auto b = [](bool v) { return std::string(v ? "true" : "false"); };
        const auto K = RemoteConfigKey::interstitial_time_gap;
        switch (r.read) {
            // The caller's defaults differ between reads (3 here, 2 for the text key), so an
            // expected 3 or 2 shows that the default was used.
            case IntByKey: got = std::to_string(RemoteConfigHelper::GetValueInt(K, 3)); break;
            case BoolByKey: got = b(RemoteConfigHelper::GetValueBoolean(K, true)); break;
            case DoubleByKey:
                // Narrowed to float before formatting, so the expected column can hold short texts
                // such as "0.25", and "0" for a miss.
                got = QuabeSerializationExtensions::FloatText(static_cast<float>(RemoteConfigHelper::GetValueDouble(K)));
                break;
            case TextByKey: got = RemoteConfigHelper::GetValueString(K, true); break;
            case TextByKeyQuiet: got = RemoteConfigHelper::GetValueString(K, false); break;
            case IntByText: got = std::to_string(RemoteConfigHelper::GetValueInt(key, 2)); break;
            case BoolByText: got = b(RemoteConfigHelper::GetValueBoolean(key)); break;
            case TextByText: got = RemoteConfigHelper::GetValueString(key); break;
            case HasKey: got = b(RemoteConfigHelper::HasKey(key)); break;
        }
        EXPECT_EQ(got, r.expected) << "row " << n;
        if (r.miss.empty())
            EXPECT_TRUE(PanelLines().empty()) << "row " << n;
        else
            EXPECT_EQ(PanelLines(), (std::vector<std::string>{r.miss})) << "row " << n;
        EXPECT_TRUE(cap.Lines().empty()) << "row " << n;  // misses reach the panel, not the console
    }
}

// The tables hold no entry and nothing is served, so 45 and true can come only from the defaults
// given to the client. The callers' defaults, 0 and false, differ on purpose.
TEST_F(RemoteTest, AFailedFetchReadsThePushedDefaults) {
    Prepare();
    RemoteConfig::Client().SetDefaults({{"interstitial_time_gap", int64_t{45}}, {"gdpr_force", true}});
    SharedRemoteConfigController::FetchStatus = ConfigFetchStatus::FetchedFail;
    EXPECT_EQ(RemoteConfigHelper::GetValueInt(RemoteConfigKey::interstitial_time_gap, 0), 45);
    EXPECT_TRUE(RemoteConfigHelper::GetValueBoolean(RemoteConfigKey::gdpr_force, false));
}

// Three difficulty entries go in and two come out: an own list may repeat a key, but a key it
// already has is not added again from the database. The Json entry without jsonTextAsset stays out
// of the merged table, yet a read by its text key still finds it.
TEST_F(RemoteTest, MergedTableOrderAndJsonEntriesWithoutText) {
    SharedRemoteConfigController* c = Prepare();
    auto db = std::make_shared<DefaultRemoteDatabase>();
    db->defaultConfigs = {{RemoteConfigKey::difficulty, 1}, {RemoteConfigKey::undo_default, 4}};
    c->defaultRemoteDatabase = db;
    c->defaultConfigs = {{RemoteConfigKey::difficulty, 2}, {RemoteConfigKey::difficulty, 3}};
    RemoteConfigDefaultByString json("pack", "{}");
    json.dataType = DataType::Json;
    // The copy takes over dataType, so the two entries differ in key and in jsonTextAsset alone.
    RemoteConfigDefaultByString jsonWithText = json;
    jsonWithText.key = "update";
    jsonWithText.jsonTextAsset = "{\"set\":1}";
    c->defaultConfigs2 = {json, jsonWithText};

    std::vector<std::string> keys;
    // This first use builds the table, so the lists above must be complete before it.
    for (const auto& e : c->AllDefaultConfigs()) keys.push_back(e->GetKey());
    EXPECT_EQ(keys, (std::vector<std::string>{"difficulty", "difficulty", "undo_default", "update"}));
    EXPECT_EQ(RemoteConfigHelper::GetValueInt(RemoteConfigKey::difficulty, 0), 2);  // own entry, first of its list
    EXPECT_EQ(RemoteConfigHelper::GetValueInt(RemoteConfigKey::undo_default, 0), 4);
    EXPECT_EQ(RemoteConfigHelper::GetValueString("pack"), "{}");  // found by text only

    c->defaultConfigs.emplace_back(RemoteConfigKey::policy_url, "late");  // the table is fixed at first use
    EXPECT_EQ(RemoteConfigHelper::GetValueString(RemoteConfigKey::policy_url, false), "");
}

// A bare kernel has no controller to offer, and the readers must cope with the null. An integer
// read returns the caller's 30, a text read an empty string.
TEST_F(RemoteTest, WithoutFirebaseServiceReadsGiveTheCallersDefault) {
    GameObject::Create("Bare")->AddComponent<Kernel>();
    EXPECT_EQ(RemoteConfigHelper::Controller(), nullptr);
    EXPECT_EQ(RemoteConfigHelper::GetValueInt(RemoteConfigKey::check_internet_time_gap, 30), 30);
    EXPECT_EQ(RemoteConfigHelper::GetValueString("level_go_home"), "");
}

// Prepare is left out on purpose, since it would drop the defaults under test. The caller passes
// 0, so 30 and 1 must come from the kit.
TEST_F(RemoteTest, KitDefaultsServeTheKernelsGap) {
    CreateKernelObject();
    EXPECT_EQ(RemoteConfigHelper::GetValueInt(RemoteConfigKey::check_internet_time_gap, 0), 30);
    EXPECT_EQ(RemoteConfigHelper::GetValueInt(RemoteConfigKey::show_interstitial_first_no_ads, 0), 1);
}

TEST_F(RemoteTest, GetValueBeforeAFetchEndedWarnsOnTheConsole) {
    LogCapture cap;
    // Goes to the controller directly, with no fetch made. Unlike a miss in the helper's readers,
    // this message reaches the console.
    RemoteConfigController::GetValue(RemoteConfigKey::difficulty);
    EXPECT_TRUE(cap.Has("don't call if not initialized'"));
}

// ---- the key vocabulary ----

TEST(RemoteConfigKeys, MembersNamesAndValues) {
    // Adding or removing a member fails here. The numbers below are pinned too; they have gaps, so
    // a member's position says nothing about its value.
    EXPECT_EQ(AllRemoteConfigKeys().size(), 128u);
    struct Row {
        const char* name;
        int value;
    };
    for (Row r : {Row{"start_level_show_interstitial", 0}, Row{"max_inter_ad_id", 30}, Row{"ironSource_banner_id", 36},
                  Row{"enabled_pam", 149}, Row{"pam_iron_source_native_id", 194}, Row{"check_internet_time_gap", 301},
                  Row{"show_interstitial_first_no_ads", 327}, Row{"force_update", 420}}) {
        auto k = RemoteConfigKeyFromName(r.name);
        ASSERT_TRUE(k) << r.name;
        EXPECT_EQ(static_cast<int>(*k), r.value);
        EXPECT_EQ(ToString(*k), r.name);
    }
    // A key known only as text has no enum member, so the lookup gives nothing. In the other
    // direction, a number without a member prints as its digits.
    EXPECT_FALSE(RemoteConfigKeyFromName("level_go_home"));
    EXPECT_EQ(ToString(static_cast<RemoteConfigKey>(25)), "25");
}

// ---- the local client ----

TEST_F(RemoteTest, LocalClientAnswersOnALaterFrameByItsScriptedOutcome) {
    struct Row {
        services::FetchOutcome outcome;
        // No value means that the callback never ran, as for NoAnswer. A throttled fetch looks to
        // the callback like a failed one.
        std::optional<FetchTaskStatus> task;
        services::LastFetchStatus info;
        bool activates;
    };
    using O = services::FetchOutcome;
    using L = services::LastFetchStatus;
    for (Row r : {Row{O::Success, FetchTaskStatus::Completed, L::Success, true},
                  Row{O::Failure, FetchTaskStatus::Faulted, L::Failure, false},
                  Row{O::Throttled, FetchTaskStatus::Faulted, L::Failure, false},
                  Row{O::Cancel, FetchTaskStatus::Canceled, L::Failure, false},
                  Row{O::NoAnswer, std::nullopt, L::Pending, false}}) {
        // Starts each outcome with a fresh client; otherwise the "v" activated by the successful
        // row would still be readable in the failing ones. The pointer is fetched again after the
        // reset for the same reason.
        RemoteConfig::Reset();
        LocalRemoteConfigClient* local = RemoteConfig::Local();
        local->SetServerValue("k", "v");
        local->SetFetchOutcome(r.outcome);
        std::optional<FetchTaskStatus> got;
        local->FetchAsync(0, [&](FetchTaskStatus s) { got = s; });
        EXPECT_FALSE(got);  // never inside the call
        E().StepFrames(3);
        EXPECT_EQ(got, r.task);
        EXPECT_EQ(local->Info().lastFetchStatus, r.info);
        // Activate must come before the read: a fetched value becomes visible only through it, and
        // it reports false when no fetch succeeded.
        EXPECT_EQ(local->Activate(), r.activates);
        EXPECT_EQ(local->GetValue("k").text, r.activates ? "v" : "");
    }
}

TEST_F(RemoteTest, LocalClientValueConversions) {
    struct Row {
        const char* text;
        int64_t asLong;
        double asDouble;
        bool asBool;
    };
    // Numbers tolerate blanks around them, "1.9" is cut to 1 as an integer, and text that is no
    // number gives 0. The boolean does not follow the number: "1" is true but "12" is false.
    for (Row r : {Row{"12", 12, 12, false}, Row{" -3 ", -3, -3, false}, Row{"1.9", 1, 1.9, false}, Row{"1", 1, 1, true},
                  Row{"TRUE", 0, 0, true}, Row{"on", 0, 0, true}, Row{"no", 0, 0, false}, Row{"", 0, 0, false},
                  Row{"abc", 0, 0, false}}) {
        services::RemoteConfigValue v{r.text};
        EXPECT_EQ(v.LongValue(), r.asLong) << r.text;
        EXPECT_DOUBLE_EQ(v.DoubleValue(), r.asDouble) << r.text;
        EXPECT_EQ(v.BooleanValue(), r.asBool) << r.text;
    }
}

TEST_F(RemoteTest, RemoteConfigFileOption) {
    const std::string path = std::string(CURBSIDE_TEST_BIN_DIR) + "/remote_test_values.json";
    {
        std::ofstream out(path);
        out << R"({"fetch": "failure", "values": {"level_go_home": 5, "ratio": 0.5, "on": true,
                 "pack": {"id": "p1"}, "gone": null}})";
    }
    ASSERT_TRUE(UseRemoteConfigFile(path));
    LocalRemoteConfigClient* local = RemoteConfig::Local();
    EXPECT_EQ(local->fetchOutcome(), services::FetchOutcome::Failure);
    // Values become text: 5 turns into "5", an object into compact JSON, and a null entry is left
    // out.
    EXPECT_EQ(local->serverValues(), (std::map<std::string, std::string>{
                                         {"level_go_home", "5"}, {"on", "true"}, {"pack", R"({"id":"p1"})"}, {"ratio", "0.5"}}));
    {
        std::ofstream out(path);
        out << "{ broken";
    }
    LogCapture cap;
    // A file that does not parse also removes the values loaded before it, so nothing of the
    // earlier file is served.
    EXPECT_FALSE(UseRemoteConfigFile(path));
    EXPECT_TRUE(RemoteConfig::Local()->serverValues().empty());
    // An assertion that stops the test, because the next line indexes the first element. It
    // precedes the missing-file call, whose own output would change the count.
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_FALSE(UseRemoteConfigFile(path + ".missing"));
    std::remove(path.c_str());
}

TEST(RemoteConfigAsset, ShippedDefaultsFileReads) {
    auto text = engine::Resources::LoadText("remote/defaults");
    ASSERT_TRUE(text);
    // A client of its own, so the shared one stays untouched.
    LocalRemoteConfigClient local;
    LogCapture cap;
    EXPECT_TRUE(local.LoadJson(*text, "remote/defaults.json"));
    EXPECT_TRUE(cap.Lines().empty());
    // The shipped value agrees with the 30 that the kit's default table gives for the same key.
    EXPECT_EQ(local.serverValues().at("check_internet_time_gap"), "30");
}

}  // namespace
