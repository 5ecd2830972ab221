// level_start, level_end and level_up, and the start-count map they share.
#include "platform/engine/Prefs.h"
#include "sdk/tracking_module/IntegerSerializableDictionary2.h"
#include "sdk/tracking_module/ZorvanLogLevel.h"
#include "sdk/tracking_module/ZorvanLogRecursive.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace analytics_test {
namespace {

using namespace ZorvanSdk;
using engine::PlayerPrefs;

class LevelEventTest : public AnalyticsTest {
protected:
    LevelEventTest() { Ready(); }

    // The type decides the start count: New raises it, while Revive and NextPhase report it as it
    // stands.
    static std::shared_ptr<ZorvanLogLevelStart> Start(int level, int phase = 0,
                                                      StartLevelType type = StartLevelType::New) {
        auto log = ZorvanLogLevelStart::Make();
        log->level = level;
        log->phase = phase;
        log->start_level_type = type;
        log->is_first_play = true;
        return log;
    }
    // Keeps the recorder's order, so a comparison also checks that the level is sent before the
    // mode.
    static std::vector<std::string> UserProperties() {
        std::vector<std::string> out;
        for (const auto& r : Recorder().Records())
            if (r.kind == AnalyticsRecord::Kind::UserProperty) out.push_back(r.name + "=" + r.value);
        return out;
    }
};

TEST_F(LevelEventTest, ThePhaseTable) {
    struct Row {
        int level, phase;
        bool setUserProperty;
        std::string userLevel;  // "" when none is sent
        std::string phaseSent;  // "" when absent
    };
    // The change to phase 1 belongs to sending the user property: without it a 0 stays 0 and an
    // unset phase is left out. In the property, phase 1 adds nothing to the level, while phase 3
    // turns 12 into "12.3".
    const Row rows[] = {
        {12, 0, true, "12", "1"},  // 0 or unset becomes 1 on the object
        {12, INT_MIN, true, "12", "1"},
        {12, 1, true, "12", "1"},
        {12, 3, true, "12.3", "3"},
        {12, INT_MIN, false, "", ""},
        {12, 0, false, "", "0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.phase) + (r.setUserProperty ? " with" : " without"));
        Recorder().Clear();
        auto log = Start(r.level, r.phase);
        log->setUserProperty = r.setUserProperty;
        log->Post();
        const AnalyticsRecord sent = Events("level_start").at(0);
        EXPECT_EQ(Param(sent, "phase"), r.phaseSent);
        // Param gives an empty text for a missing parameter, so this second check tells a missing
        // phase from an empty one.
        EXPECT_EQ(sent.Param("phase") != nullptr, !r.phaseSent.empty());
        if (r.setUserProperty) {
            EXPECT_EQ(UserProperties(), (std::vector<std::string>{"level=" + r.userLevel, "mode=classic"}));
            // The stored level is the plain 12 even in the row where the text sent is "12.3".
            EXPECT_EQ(ZorvanLogLevelStartEndBase::UserPropertyLevel(), 12);
        } else {
            EXPECT_TRUE(UserProperties().empty());
        }
    }
}

TEST_F(LevelEventTest, ParametersInOrderAndTheStartCountOfEachKind) {
    // Level 7 has 4 stored starts, so its next new start reports 5.
    PlayerPrefs::SetString("dict_log_level", R"({"keys":[7],"items":[4]})");
    auto first = Start(7);
    first->continue_with = "add_parking_lot";
    first->continue_times = 2;
    first->map_id = "m1";
    first->mode = "hard";
    first->Post();
    EXPECT_EQ(Typed(Events("level_start")[0]),
              (std::vector<std::string>{"level:text:7", "phase:int:1", "mode:text:hard", "continue_with:text:add_parking_lot",
                                        "continue_times:int:2", "map_id:text:m1", "is_first_play:text:true",
                                        "start_count:int:5"}));
    // A revive or next phase reports the count without raising it.
    Start(7, 0, StartLevelType::Revive)->Post();
    Start(7, 2, StartLevelType::NextPhase)->Post();
    // Level 8 has no entry, so its first start counts as 1.
    Start(8)->Post();
    const auto starts = Events("level_start");
    EXPECT_EQ(Param(starts[1], "start_count"), "5");
    EXPECT_EQ(Param(starts[2], "start_count"), "5");
    EXPECT_EQ(Param(starts[3], "start_count"), "1");
    // The raised counts live in memory for the run; the stored text still says 4 after four
    // starts.
    EXPECT_EQ(PlayerPrefs::GetString("dict_log_level"), R"({"keys":[7],"items":[4]})") << "never written";
    EXPECT_EQ(ZorvanLogRecursive::levelStartCalls, 4);
}

TEST_F(LevelEventTest, LifetimeValuesOnceAtALoggedLevelInClassicOnly) {
    // 0.25 is exact as a float, so its text can be written out below. 4.99 is not, which is why
    // that expectation is computed from the widened float.
    PlayerPrefs::SetFloat("zv_ltv_iaa", 0.25f);
    PlayerPrefs::SetFloat("zv_ltv_iap", 4.99f);
    auto withMode = [](int level, const char* mode) {
        auto log = Start(level);
        log->mode = mode;
        log->Post();
        return Events("level_start").back();
    };
    // A start in another mode sends no values and does not use up the one chance either: the
    // classic start at the same level still sends them.
    const AnalyticsRecord other = withMode(10, "hard");
    EXPECT_EQ(other.Param("zv_ltv_iaa"), nullptr);
    const AnalyticsRecord first = withMode(10, "classic");
    EXPECT_EQ(Param(first, "zv_ltv_iaa"), "0.25");
    EXPECT_EQ(Param(first, "zv_ltv_iap"), engine::numbers::FloatToString(static_cast<double>(4.99f)));
    // The mark is kept in the preferences under a key for that level, which is what stops the next
    // classic start at level 10.
    EXPECT_EQ(PlayerPrefs::GetInt("log_iaa_iap_level_10"), 1);
    EXPECT_EQ(withMode(10, "classic").Param("zv_ltv_iaa"), nullptr) << "once per installation";
    EXPECT_EQ(withMode(12, "classic").Param("zv_ltv_iaa"), nullptr) << "not a logged level";
}

TEST_F(LevelEventTest, LevelEndCarriesTheLostLevelsBoosterCountIntoItsContinuation) {
    // The five arguments of Make show up as level 3, phase 0, play_time 40, success and
    // is_first_play. Phase 0 stays 0 here, unlike in a start that sends its user property.
    auto end = [](bool success, int boosters, const std::string& continueWith) {
        auto log = ZorvanLogLevelEnd::Make(3, 0, 40, success, false);
        log->use_booster_count = boosters;
        log->continue_with = continueWith;
        log->lose_cause = success ? "" : "out_of_space";
        log->Post(true);
        return Events("level_end").back();
    };
    engine::LogCapture cap;
    // A loss with 2 boosters, which the next end can pick up. An empty game_flow is sent, but
    // score and highest_score are missing because nothing set them.
    const AnalyticsRecord lost = end(false, 2, "");
    EXPECT_EQ(Typed(lost), (std::vector<std::string>{"level:text:3", "phase:int:0", "mode:text:classic",
                                                     "start_count:int:0", "use_booster_count:int:2", "play_time:int:40",
                                                     "move_count:int:0", "success:text:false", "is_first_play:text:false",
                                                     "lose_cause:text:out_of_space", "game_flow:text:"}));
    // The loss before it used 2 boosters and continue_with is not empty, so those 2 are reported
    // as the previous count, separate from this attempt's own 1.
    const AnalyticsRecord continued = end(true, 1, "add_parking_lot");
    EXPECT_EQ(Param(continued, "prev_use_booster_count"), "2");
    EXPECT_TRUE(cap.Has("Kembo prev use booster: 2"));
    EXPECT_EQ(continued.Param("lose_cause"), nullptr);
    EXPECT_EQ(end(true, 0, "add_parking_lot").Param("prev_use_booster_count"), nullptr) << "after a win";

    // Setting the two scores is enough to make them appear in the event.
    auto scored = ZorvanLogLevelEnd::Make();
    scored->score = 9;
    scored->highest_score = 12;
    scored->Post();
    EXPECT_EQ(Param(Events("level_end").back(), "score"), "9");
    EXPECT_EQ(Param(Events("level_end").back(), "highest_score"), "12");
}

TEST_F(LevelEventTest, LevelUpHasNoModeAndAnOptionalCharacter) {
    auto up = ZorvanLogLevelUp::Make();
    up->level = 3;
    up->Post();
    // The same object is posted twice. Its parameters are built anew for each Post, so the second
    // event has the level once, plus the character.
    up->character = "cat";
    up->Post();
    const auto ups = Events("level_up");
    EXPECT_EQ(Typed(ups[0]), (std::vector<std::string>{"level:text:3"}));
    EXPECT_EQ(Typed(ups[1]), (std::vector<std::string>{"level:text:3", "character:text:cat"}));
}

TEST_F(LevelEventTest, UnreadableStoredValuesGiveTheirDefaultsWithALine) {
    // Each row stores a map that cannot be used, and all of them must end the same way: an empty
    // map and a log line. The out-of-range item is the largest unsigned 64-bit value, far beyond
    // an int, and the row of 5000 open brackets tests very deep nesting.
    const struct {
        const char* what;
        std::function<void()> store;
    } rows[] = {
        {"not JSON", [] { PlayerPrefs::SetString("dict_log_level", "{nope"); }},
         {"lists of two lengths", [] { PlayerPrefs::SetString("dict_log_level", R"({"keys":[1,2],"items":[1]})"); }},
         {"texts in the lists", [] { PlayerPrefs::SetString("dict_log_level", R"({"keys":["1"],"items":[1]})"); }},
         {"a repeated key", [] { PlayerPrefs::SetString("dict_log_level", R"({"keys":[1,1],"items":[1,2]})"); }},
         {"out of range", [] { PlayerPrefs::SetString("dict_log_level", R"({"keys":[1],"items":[18446744073709551615]})"); }},
         {"nested deep", [] { PlayerPrefs::SetString("dict_log_level", std::string(5000, '[')); }},
         {"an int", [] { PlayerPrefs::SetInt("dict_log_level", 3); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The start counts are held in memory, so without this reset a later row would go on with
        // the map of the row before. The reset also takes down the ready flag, hence the Ready()
        // after it.
        ZorvanSdk::ResetProcessState();
        Ready();
        // Comes before the row's store, or it would delete the value under test.
        PlayerPrefs::DeleteAll();
        r.store();
        PlayerPrefs::SetFloat("user_property_level", 2.0f);  // a wrong kind
        engine::LogCapture cap;
        Start(1)->Post();
        // An unreadable map counts as empty, so this is the level's first start.
        EXPECT_EQ(Param(Events("level_start")[0], "start_count"), "1");
        EXPECT_TRUE(cap.Has("preference \"dict_log_level\" cannot be read"));
        EXPECT_EQ(ZorvanLogLevelStartEndBase::UserPropertyLevel(), 1) << "rewritten by the start";
    }
    // Read this time without a start in between, so nothing has rewritten the wrong kind: the
    // result is the default 0 and a log line.
    PlayerPrefs::SetFloat("user_property_level", 2.0f);
    engine::LogCapture cap;
    EXPECT_EQ(ZorvanLogLevelStartEndBase::UserPropertyLevel(), 0);
    EXPECT_TRUE(cap.Has("preference \"user_property_level\" does not hold an int"));
}

// ---- the map ----

TEST_F(LevelEventTest, IntegerMapOperations) {
    IntegerSerializableDictionary2 map(5, -1);
    // With no keys, Max gives the default passed as the second constructor argument.
    EXPECT_EQ(map.Max(), -1);
    EXPECT_EQ(map[3], -1) << "a missing key reads as the default";
    EXPECT_FALSE(map.AnyValue());
    map[3] = 2;
    map[9] = 4;
    // Writing to a key that exists replaces its item in place: the keys stay 3 and 9, the items
    // become 1 and 4, and the sum is 5.
    map[3] = 1;
    EXPECT_EQ(map.Keys(), (std::vector<int>{3, 9}));
    EXPECT_EQ(map.items, (std::vector<int>{1, 4}));
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map.Sum(), 5);
    EXPECT_EQ(map.CountValue(), 5);
    EXPECT_TRUE(map.AnyValue());
    // The largest key, not the largest item, which would be 4.
    EXPECT_EQ(map.Max(), 9);
    EXPECT_EQ(map.Current(), 5);
    EXPECT_TRUE(map.Exist(9));
    EXPECT_FALSE(map.Exist(4));

    IntegerSerializableDictionary2 copy = map.Clone();
    copy[3] = 7;
    EXPECT_EQ(map[3], 1) << "the clone has lists of its own";

    // Key is the preference name that Save writes under, so it has to be set first.
    map.Key = "saved_map";
    map.Save();
    IntegerSerializableDictionary2 back = IntegerSerializableDictionary2::Load("saved_map");
    EXPECT_EQ(back.Keys(), map.Keys());
    EXPECT_EQ(back.items, map.items);
    EXPECT_EQ(back.Key, "saved_map");
    // Loading a name that was never saved gives a map that already carries that name, ready to be
    // saved under it.
    EXPECT_EQ(IntegerSerializableDictionary2::Load("absent").Key, "absent");

    map.ClearDict();
    EXPECT_EQ(map.Count(), 0);
    // The lookup has to be emptied together with the lists, or key 9 would still be found and
    // point at an item that is gone.
    EXPECT_FALSE(map.Exist(9));
}

TEST_F(LevelEventTest, AMapWhoseLookupOutgrowsItsListsSaysSoAndGoesOn) {
    IntegerSerializableDictionary2 map;
    map[1] = 10;
    map[2] = 20;
    // Key 2 still maps to index 1, but one item is left, so the index is past the end. The read
    // gives the default 0 and logs what the lists hold instead of failing.
    map.items.pop_back();  // damaged from outside
    engine::LogCapture cap;
    EXPECT_EQ(map[2], 0) << "no read past the list";
    EXPECT_TRUE(cap.Has("What the fuck 2"));
    EXPECT_TRUE(cap.Has("Item10"));
    EXPECT_TRUE(cap.Has("Key2"));
    EXPECT_TRUE(cap.Has("2/1"));
}

}  // namespace
}  // namespace analytics_test
