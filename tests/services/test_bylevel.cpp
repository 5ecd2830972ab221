/*
 * Exercises settings looked up by player level in JSON tables, and settings whose last accepted
 * remote value is mirrored in PlayerPrefs. Tables are built by a successful fetch, so the table
 * tests put texts in the client, start a fetch and step frames before looking anything up. For a
 * mirrored setting the fetch only makes a text live; reading the setting is what parses it,
 * compares it and stores it. The client and the preferences are shared state, so loops that need a
 * fresh controller restart first.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/StandIns.h"
#include "sdk/Remote/ByLevelCollection.h"
#include "sdk/Remote/JsonSampleCreator.h"
#include "sdk/Remote/PlayerPrefRemote.h"
#include "sdk/Remote/TextRemoteConfig.h"
#include "sdk/Services/RemoteConfigHelper.h"

using namespace ZorvanSdk;
using engine::LogCapture;
using engine::PlayerPrefs;

namespace {

constexpr auto kA = RemoteConfigKey::by_level_condition_interstitial_time_gap;
constexpr auto kB = RemoteConfigKey::by_level_condition_inter_rw_time_gap;
constexpr auto kText = RemoteConfigKey::by_level_condition_max_rewarded_id;

class ByLevelTest : public servicestest::ServicesTest {
protected:
    // Tables of kA and kB (integers) and kText, built from these remote texts by a
    // successful fetch.
    RemoteConfigController* FetchTables(const std::string& a, const std::string& b = "",
                                        const std::string& text = "") {
        RemoteConfigController* c = Remote();
        // The database names the keys to build as tables and their kind. It is set before the
        // fetch because the tables are built when the fetch completes.
        auto db = std::make_shared<DefaultRemoteDatabase>();
        db->listIntCollectionKeys = {kA, kB};
        db->listStringCollectionKeys = {kText};
        c->defaultRemoteDatabase = db;
        Client().SetServerValue(ToString(kA), a);
        Client().SetServerValue(ToString(kB), b);
        Client().SetServerValue(ToString(kText), text);
        c->FetchDataAsync(true);
        // FetchDataAsync only starts the fetch; its completion runs on a later frame, so the
        // tables cannot be read until frames have passed.
        E().StepFrames(2);
        return c;
    }
};

TEST_F(ByLevelTest, LookupsByLevel) {
    struct Row {
        const char* json;
        int level;
        int expected;  // default -1
    };
    const char* inOrder = R"({"data":[{"key":1,"value":30},{"key":10,"value":45}]})";
    // Rows are scanned in stored order, not sorted. The scan stops at the first key above the
    // level, and the last row passed gives the value. For level 5 the first key, 10, already stops
    // it, so the default comes back; for level 12 both rows pass and the later one wins with 30,
    // not 45.
    const char* outOfOrder = R"({"data":[{"key":10,"value":45},{"key":1,"value":30}]})";
    const Row rows[] = {
        {inOrder, 0, -1},       {inOrder, 1, 30},     {inOrder, 9, 30},          {inOrder, 10, 45},
        {inOrder, 1000, 45},    {inOrder, -5, -1},    {outOfOrder, 5, -1},       {outOfOrder, 12, 30},
        {"", 10, -1},  // an empty text: a table without rows
        {R"({"data":[]})", 10, -1},
        {R"({"data":[{"key":-3,"value":7}]})", -3, 7},  // signed comparison
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.json) + " level " + std::to_string(r.level));
        Restart();
        kernelRoot = nullptr;
        RemoteConfigController* c = FetchTables(r.json);
        // A missing table and one without rows both give -1 in a lookup, so the table's presence
        // is checked on its own.
        ASSERT_TRUE(c->GetIntCollectionByKey(kA));
        EXPECT_EQ(c->GetValueByLevel(kA, r.level, -1), r.expected);
    }
}

TEST_F(ByLevelTest, NoTablesBeforeTheFirstSuccess) {
    RemoteConfigController* c = Remote();
    auto db = std::make_shared<DefaultRemoteDatabase>();
    db->listIntCollectionKeys = {kA};
    c->defaultRemoteDatabase = db;
    // The server's text is a valid table with a row for level 5, so the defaults below can only
    // mean that no table was built, first because nothing was fetched and then because the fetch
    // failed.
    Client().SetServerValue(ToString(kA), R"({"data":[{"key":1,"value":30}]})");
    EXPECT_EQ(c->GetValueByLevel(kA, 5, -1), -1);
    Client().SetFetchOutcome(services::FetchOutcome::Failure);
    c->FetchDataAsync(true);
    E().StepFrames(2);
    EXPECT_FALSE(c->listIntCollection);
    EXPECT_EQ(c->GetIntCollectionByKey(kA), nullptr);
    EXPECT_EQ(c->GetValueByLevel(kA, 5, -1), -1);
    EXPECT_EQ(c->GetValueByLevel(kText, 5, "none"), "none");
}

// A table that cannot be read: a crash report, the two console errors, no rows;
// the tables after it still load.
TEST_F(ByLevelTest, UnreadableTablesAreReportedAndLeftEmpty) {
    struct Row {
        const char* json;
        const char* reason;
    };
    // Rows are numbered from 0 in the messages, and one bad row empties the whole table: in the
    // text with key "2", row 0 is valid and would give 30 at level 50, yet the lookup returns -1.
    // The value 4294967296 is 2 to the power 32, which would become 0 if cut to 32 bits.
    const Row rows[] = {
        {R"({"data":[{"key":1,"value":30})", "by-level table is not JSON"},
        {R"({"rows":[]})", "by-level table has no \"data\" array"},
        {R"({"data":{"key":1}})", "by-level table has no \"data\" array"},
        {R"([1,2])", "by-level table is not a JSON object"},
        {R"({"data":[{"value":30}]})", "by-level table row 0 has no 32-bit integer \"key\""},
        {R"({"data":[{"key":1,"value":30},{"key":"2","value":3}]})", "row 1 has no 32-bit integer \"key\""},
        {R"({"data":[{"key":1.5,"value":3}]})", "row 0 has no 32-bit integer \"key\""},
        {R"({"data":[{"key":1,"value":"30"}]})", "row 0 has a \"value\" that is not a 32-bit integer"},
        {R"({"data":[{"key":1,"value":4294967296}]})", "row 0 has a \"value\" that is not a 32-bit integer"},
        {R"({"data":[3]})", "row 0 is not an object"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.json);
        Restart();
        kernelRoot = nullptr;
        LogCapture cap;
        RemoteConfigController* c = FetchTables(r.json, R"({"data":[{"key":2,"value":8}]})",
                                                R"({"data":[{"key":1,"value":"unit"}]})");
        const auto* a = c->GetIntCollectionByKey(kA);
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->data.empty());
        EXPECT_EQ(c->GetValueByLevel(kA, 50, -1), -1);
        EXPECT_EQ(c->GetValueByLevel(kB, 50, -1), 8);
        EXPECT_EQ(c->GetValueByLevel(kText, 50, "none"), "unit");
        EXPECT_TRUE(cap.Has(r.reason));
        EXPECT_TRUE(cap.Has(std::string(ToString(kA)) + ":"));
        // The two valid tables must add no report of their own, hence exactly one.
        EXPECT_EQ(services::ClientCalls::Count("crashlytics", "LogException"), 1);
    }
}

TEST_F(ByLevelTest, TextTablesAndTheLevelOfTheLastLevelUserProperty) {
    RemoteConfigController* c =
        FetchTables(R"({"data":[{"key":1,"value":30},{"key":10,"value":45}]})", "",
                    R"({"data":[{"key":1,"value":"a"},{"key":5,"value":"b"}]})");
    EXPECT_EQ(c->GetValueByLevel(kText, 4, "none"), "a");
    EXPECT_EQ(c->GetValueByLevel(kText, 5, "none"), "b");
    EXPECT_EQ(c->GetStringCollectionByKey(kText)->GetString(), R"({"data":[{"key":1,"value":"a"},{"key":5,"value":"b"}]})");
    EXPECT_EQ(c->GetStringCollectionByKey(kText)->GetKey(), "by_level_condition_max_rewarded_id");
    // Without a level: the level last sent as the analytics level user property (0 unset).
    EXPECT_EQ(c->GetValueByLevel(kA, -1), -1);
    // The calls below pass no level; their last argument is the default. With 12 stored, the
    // integer table passes keys 1 and 10 and gives 45, and the text table passes 1 and 5 and gives
    // "b".
    PlayerPrefs::SetInt("user_property_level", 12);
    EXPECT_EQ(c->GetValueByLevel(kA, -1), 45);
    EXPECT_EQ(c->GetValueByLevel(kText, "none"), "b");
    // A text table with a number value is refused as a whole.
    LogCapture cap;
    // This second fetch runs without a restart, so the refused text also has to displace the good
    // table loaded before: level 4 gave "a" and now gives the default.
    c = FetchTables("", "", R"({"data":[{"key":1,"value":3}]})");
    EXPECT_EQ(c->GetValueByLevel(kText, 4, "none"), "none");
    EXPECT_TRUE(cap.Has("row 0 has a \"value\" that is not a text"));
}

TEST_F(ByLevelTest, DeepNestingIsRefusedAndLongTextsAreQuotedShort) {
    // The brackets balance, so only the depth is wrong. A parser that recursed once per bracket
    // could run out of stack at 100000 levels, so the limit has to apply while parsing.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    LogCapture cap;
    RemoteConfigController* c = FetchTables(deep);
    EXPECT_TRUE(c->GetIntCollectionByKey(kA)->data.empty());
    EXPECT_TRUE(cap.Has("nested deeper than 64 levels"));
    for (const auto& l : cap.Lines()) EXPECT_LT(l.text.size(), 400u) << l.text.substr(0, 80);
}

TEST_F(ByLevelTest, SampleTablesPrintTheirJson) {
    JsonSampleCreator sample;
    sample.interstitialTimeGapByLevel.data = {{{1}, 30}, {{10}, 45}};
    sample.rewardedAdIdByLevel.data = {{{1}, "unit"}};
    LogCapture cap;
    sample.LogTimeGap();
    ASSERT_EQ(cap.Lines().size(), 2u);
    EXPECT_EQ(cap.Lines()[0].text, R"({"data":[{"key":1,"value":30},{"key":10,"value":45}]})");
    EXPECT_EQ(cap.Lines()[1].text, R"({"data":[{"key":1,"value":"unit"}]})");
    EXPECT_EQ(IntByLevelCollection::FromJson(cap.Lines()[0].text).data.size(), 2u);
}

// ---- preference-mirrored settings ----

class MirroredTest : public servicestest::ServicesTest {
protected:
    // Makes the text live in the client and ends the controller's fetch with the given outcome. A
    // failing fetch activates nothing, so in that case the text has to be activated beforehand.
    void Live(const std::string& key, const std::string& text, services::FetchOutcome outcome) {
        Remote();
        Client().SetServerValue(key, text);
        Client().SetFetchOutcome(outcome);
        if (outcome != services::FetchOutcome::Success) {
            // The client keeps what an earlier run activated: serve it as live.
            Client().SetFetchOutcome(services::FetchOutcome::Success);
            // Called on the client itself with an empty callback, so the controller does not hear
            // of this success and its status comes from the fetch further down.
            Client().FetchAsync(0, {});
            E().StepFrames(1);
            Client().Activate();
            Client().SetFetchOutcome(outcome);
        }
        Remote()->FetchDataAsync(true);
        E().StepFrames(2);
    }
};

TEST_F(MirroredTest, FloatChangesOnlyBeyondAThousandth) {
    PlayerPrefRemoteFloat delay("delay_after_ads_to_action", 0.5f);
    EXPECT_FLOAT_EQ(delay.Value(), 0.5f);  // nothing stored, no fetch
    EXPECT_FALSE(PlayerPrefs::HasKey("delay_after_ads_to_action"));
    delay.SetSavedData(1.0f);
    struct Row {
        const char* live;
        float stored;
    };
    // No restart separates these rows, so each starts from the value the one before left. Against
    // 1.0, 1.0004 differs by 0.0004 and is ignored; 1.5 is stored; 1.5009 differs from that by
    // 0.0009 and is ignored again; abc is not a number and changes nothing.
    for (Row r : {Row{"1.0004", 1.0f}, Row{"1.5", 1.5f}, Row{"1.5009", 1.5f}, Row{"abc", 1.5f}}) {
        SCOPED_TRACE(r.live);
        Client().SetServerValue("delay_after_ads_to_action", r.live);
        Live("delay_after_ads_to_action", r.live, services::FetchOutcome::Success);
        LogCapture cap;
        EXPECT_FLOAT_EQ(delay.Value(), r.stored);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("delay_after_ads_to_action"), r.stored);
        // The std::string makes this a comparison of characters; two plain pointers would compare
        // addresses.
        EXPECT_EQ(cap.Has("remote setting delay_after_ads_to_action: \"abc\" is not a number"), r.live == std::string("abc"));
    }
}

TEST_F(MirroredTest, IntTextBoolStoreUnderTheBareKey) {
    PlayerPrefRemoteInt gap(RemoteConfigKey::interstitial_time_gap, 3);
    PlayerPrefRemoteString mediation(RemoteConfigKey::mediation_platform, "max");
    PlayerPrefRemoteBool pam("enabled_pam", true);
    EXPECT_EQ(gap.Value(), 3);
    EXPECT_EQ(mediation.Value(), "max");
    EXPECT_TRUE(pam.Value());
    Remote();
    Client().SetServerValue("interstitial_time_gap", "40");
    Client().SetServerValue("mediation_platform", "admob");
    Client().SetServerValue("enabled_pam", "false");
    Live("interstitial_time_gap", "40", services::FetchOutcome::Success);
    EXPECT_EQ(gap.Value(), 40);
    EXPECT_EQ(mediation.Value(), "admob");
    EXPECT_FALSE(pam.Value());
    EXPECT_EQ(PlayerPrefs::GetInt("interstitial_time_gap"), 40);
    EXPECT_EQ(PlayerPrefs::GetString("mediation_platform"), "admob");
    // The fallback 7 tells a stored false, kept as 0, from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("enabled_pam", 7), 0);
    // A live text of the wrong kind leaves the stored value.
    Client().SetServerValue("interstitial_time_gap", "soon");
    Client().SetServerValue("enabled_pam", "maybe");
    Live("mediation_platform", "", services::FetchOutcome::Success);
    LogCapture cap;
    EXPECT_EQ(gap.Value(), 40);
    EXPECT_FALSE(pam.Value());
    // The empty live text has not replaced the stored "admob". The default "max" takes over once
    // the stored text itself is empty, as after the SetSavedData below.
    EXPECT_EQ(mediation.DefaultValueWhenEmpty(), "admob");
    EXPECT_TRUE(cap.Has("remote setting interstitial_time_gap: \"soon\" is not an integer"));
    EXPECT_TRUE(cap.Has("remote setting enabled_pam: \"maybe\" is not true or false"));
    mediation.SetSavedData("");
    EXPECT_EQ(mediation.DefaultValueWhenEmpty(), "max");
}

TEST_F(MirroredTest, ArrayRefreshesOnlyAfterASuccessfulFetch) {
    PlayerPrefRemoteArrayInt paid("log_paid_ad_array", {0});
    EXPECT_EQ(paid.Value(), (std::vector<int>{0}));
    EXPECT_EQ(paid.SavedData(), "0");
    Live("log_paid_ad_array", "1,5,10", services::FetchOutcome::Success);
    EXPECT_EQ(paid.Value(), (std::vector<int>{1, 5, 10}));
    EXPECT_EQ(PlayerPrefs::GetString("log_paid_ad_array"), "1,5,10");
    // After a failed fetch the stored text stays, whatever the client holds.
    Restart();
    kernelRoot = nullptr;
    Live("log_paid_ad_array", "2,3", services::FetchOutcome::Failure);
    // Both preconditions matter: if the fetch had not failed, or the client had no "2,3" to offer,
    // finding the old list would prove nothing.
    ASSERT_EQ(SharedRemoteConfigController::FetchStatus, ConfigFetchStatus::FetchedFail);
    ASSERT_EQ(RemoteConfigHelper::GetValueString("log_paid_ad_array"), "2,3");
    EXPECT_EQ(paid.Value(), (std::vector<int>{1, 5, 10}));
    // A live text that is not an integer list is not stored.
    Restart();
    kernelRoot = nullptr;
    // The 1 could be read, but a list with a bad item is refused whole and the stored list stays.
    Live("log_paid_ad_array", "1,x", services::FetchOutcome::Success);
    LogCapture cap;
    EXPECT_EQ(paid.Value(), (std::vector<int>{1, 5, 10}));
    EXPECT_TRUE(cap.Has("is not a list of integers"));
}

TEST_F(MirroredTest, DebugLabelShowsTheNumberAfterThreeSeconds) {
    Live("interstitial_time_gap", "45", services::FetchOutcome::Success);
    engine::GameObject* go = engine::GameObject::Create("Label");
    auto* text = go->AddComponent<engine::ui::Text>();
    text->richText = false;
    auto* label = go->AddComponent<TextRemoteConfig>();
    label->key = RemoteConfigKey::interstitial_time_gap;
    E().StepSeconds(1);
    EXPECT_EQ(text->text(), "");
    E().StepSeconds(3);
    EXPECT_EQ(text->text(), "interstitial_time_gap= 45");
    // Changing the mode on a running label takes effect without another wait. The part before the
    // equals sign still comes from key; stringKey gives the name and value after it.
    label->useString = true;
    label->stringKey = "ratio";
    Client().SetServerValue("ratio", "0.25");
    Live("ratio", "0.25", services::FetchOutcome::Success);
    E().StepFrames(1);
    EXPECT_EQ(text->text(), "interstitial_time_gap= ratio 0.25");
}

}  // namespace
