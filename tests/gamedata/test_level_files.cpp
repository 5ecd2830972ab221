/*
 * Follows a level from its JSON text to the record being played. The first tests parse text
 * directly and check defaults, writing and the dropping of bad entries. The next ones load files
 * from a temporary folder, where a file that is missing, broken or over the limits gives way to
 * the nearest readable one below. The last ones put a level pack in front of those files.
 * Passenger counts differ from file to file, so the count of a loaded record tells which file it
 * came from.
 */
#include <gtest/gtest.h>

#include <map>

#include "LevelFixture.h"
#include "game/Configs/GameDefine.h"
#include "game/Managers/LevelLoader.h"
#include "game/Objects/LevelData.h"
#include "platform/engine/Log.h"
#include "sdk/Services/DownloadLevelManager.h"

using namespace game;
using gamedata_test::TempAssets;

namespace {

// A refused text fails the calling test but still gives an empty record, so the checks that follow
// have something to read.
LevelData Parse(const std::string& text) {
    auto level = ParseLevelData(text, "test");
    EXPECT_TRUE(level.has_value());
    return level.value_or(LevelData{});
}

TEST(LevelRecord, MissingKeysKeepTheirDefaults) {
    engine::LogCapture log;
    LevelData empty = Parse("{}");
    EXPECT_EQ(empty.eDifficulty, Difficulty::Normal);
    EXPECT_TRUE(empty.carDatas.empty());
    EXPECT_TRUE(empty.guestDatas.empty());
    EXPECT_TRUE(empty.garageDatas.empty());
    EXPECT_EQ(empty.scaleFactor, 0.0f);

    // Each list has entries that leave out different keys, and one key is unknown. The empty log
    // expected below shows that neither case is a fault.
    LevelData l = Parse(R"({"eDifficulty":2,"scaleFactor":0.85,"bgTheme":3,"bgThemeEvent":-1,
        "carDatas":[{"eColor":5}, {"direction":6,"size":2,"position":{"y":-3.5}}],
        "guestDatas":[{"eColor":7}, {"number":3}],
        "garageDatas":[{"direction":2,"cars":[{"eColor":1,"size":1}]}, {}],
        "unknownKey":[1,2,3]})");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(l.eDifficulty, Difficulty::SuperHard);
    EXPECT_FLOAT_EQ(l.scaleFactor, 0.85f);
    EXPECT_EQ(l.bgTheme, BgTheme::Cinema);
    EXPECT_EQ(l.bgThemeEvent, BgThemeEvent::None);
    ASSERT_EQ(l.carDatas.size(), 2u);
    EXPECT_EQ(l.carDatas[0]->eColor, ObjectColor::Red);
    EXPECT_EQ(l.carDatas[0]->direction, Direction::Top);
    EXPECT_EQ(l.carDatas[0]->size, CarSize::Small4Slots);
    EXPECT_EQ(l.carDatas[0]->position, Vector2Serialized(0, 0));
    // This car names no colour, and the default value 0 is Blue.
    EXPECT_EQ(l.carDatas[1]->eColor, ObjectColor::Blue);
    EXPECT_EQ(l.carDatas[1]->direction, Direction::Left);
    EXPECT_EQ(l.carDatas[1]->size, CarSize::Big10Slots);
    // A position may give one coordinate only; the other stays 0.
    EXPECT_EQ(l.carDatas[1]->position.Value(), engine::Vec2(0, -3.5f));
    ASSERT_EQ(l.guestDatas.size(), 2u);
    EXPECT_EQ(l.guestDatas[0].eColor, ObjectColor::Yellow);
    EXPECT_EQ(l.guestDatas[0].number, 0);
    EXPECT_EQ(l.guestDatas[1].eColor, ObjectColor::Blue);
    EXPECT_EQ(l.guestDatas[1].number, 3);
    // A group without a number counts as 0 passengers, so the sum is 0 + 3.
    EXPECT_EQ(l.GuestCount(), 3);
    ASSERT_EQ(l.garageDatas.size(), 2u);
    EXPECT_EQ(l.garageDatas[0]->direction, Direction::Right);
    ASSERT_EQ(l.garageDatas[0]->cars.size(), 1u);
    EXPECT_EQ(l.garageDatas[0]->cars[0]->eColor, ObjectColor::OceanBlue);
    EXPECT_EQ(l.garageDatas[0]->cars[0]->size, CarSize::Medium6Slots);
    // Even an empty object is a valid garage, facing Top with no cars.
    EXPECT_EQ(l.garageDatas[1]->direction, Direction::Top);
}

TEST(LevelRecord, WritesFieldsInOrderAndReadsBackTheSame) {
    LevelData l = Parse(R"({"eDifficulty":1,"carDatas":[{"eColor":3,"direction":7,"size":1,"position":{"x":0.1,"y":-2}}],
        "guestDatas":[{"eColor":3,"number":6}],
        "garageDatas":[{"position":{"x":2.6,"y":1.5},"direction":6,"cars":[{"eColor":9,"direction":6,"size":0}]}],
        "scaleFactor":0.9,"bgTheme":1,"bgThemeEvent":2})");
    const std::string text = LevelDataToJson(l);
    // The writer fills in what the input left out: the queued car had no position and gets one at
    // 0.0. Floats come out in short form, 0.1 and not a longer expansion, with a decimal part even
    // when whole, so -2 becomes -2.0.
    EXPECT_EQ(text,
              R"({"eDifficulty":1,"carDatas":[{"eColor":3,"direction":7,"size":1,"position":{"x":0.1,"y":-2.0}}],)"
              R"("guestDatas":[{"eColor":3,"number":6}],)"
              R"("garageDatas":[{"position":{"x":2.6,"y":1.5},"direction":6,"cars":[{"eColor":9,"direction":6,"size":0,"position":{"x":0.0,"y":0.0}}]}],)"
              R"("scaleFactor":0.9,"bgTheme":1,"bgThemeEvent":2})");
    // Reading the written text and writing it again must change nothing.
    EXPECT_EQ(LevelDataToJson(Parse(text)), text);
}

TEST(LevelRecord, EntriesWithValuesOutOfRangeAreLeftOutWithAnError) {
    // Each case spoils one entry; a null means that list gets only good ones. The logged part is a
    // fragment, so it need not repeat the whole message.
    struct Case {
        const char* what;
        const char* badCar;      // goes between two good cars
        const char* badGarage;   // goes before a good garage
        const char* badGuest;    // goes between two good groups
        const char* logged;
    } cases[] = {
        {"direction above 7", R"({"eColor":0,"direction":8})", nullptr, nullptr, "'direction' = 8 is out of range"},
        {"negative direction", R"({"eColor":0,"direction":-1})", nullptr, nullptr, "'direction' = -1"},
        {"unknown colour", R"({"eColor":11})", nullptr, nullptr, "'eColor' = 11 is out of range"},
        {"colour None", R"({"eColor":-1})", nullptr, nullptr, "colour None"},
        {"unknown size", R"({"eColor":0,"size":3})", nullptr, nullptr, "'size' = 3"},
        {"fractional enum", R"({"eColor":0,"size":1.5})", nullptr, nullptr, "'size' = 1.5"},
        {"enum as a name", R"({"eColor":"Red"})", nullptr, nullptr, "'eColor' = \"Red\""},
        {"position not a point", R"({"eColor":0,"position":[1,2]})", nullptr, nullptr, "position: [1,2] is not a point"},
        {"position not a number", R"({"eColor":0,"position":{"x":"a"}})", nullptr, nullptr, "'x' = \"a\""},
        {"car not an object", "42", nullptr, nullptr, "car 1: is not an object"},
        {"garage facing Down", nullptr, R"({"direction":4,"cars":[{"eColor":0}]})", nullptr, "no garage faces Down"},
        {"garage facing DownRight", nullptr, R"({"direction":3})", nullptr, "no garage faces DownRight"},
        {"garage facing DownLeft", nullptr, R"({"direction":5})", nullptr, "no garage faces DownLeft"},
        {"garage direction above 7", nullptr, R"({"direction":12})", nullptr, "'direction' = 12"},
        {"guest colour unknown", nullptr, nullptr, R"({"eColor":12,"number":2})", "'eColor' = 12"},
        {"guest count negative", nullptr, nullptr, R"({"eColor":0,"number":-2})", "'number' = -2"},
        {"guest count not whole", nullptr, nullptr, R"({"eColor":0,"number":2.5})", "'number' = 2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Colours serve as markers: the good cars are 1 and 3 with the bad one, or a good 2,
        // between them. The bad garage comes first, so the good one after it shows that reading
        // went on.
        std::string text = std::string(R"({"carDatas":[{"eColor":1},)") + (c.badCar ? c.badCar : R"({"eColor":2})") +
                           R"(,{"eColor":3}],"garageDatas":[)" + (c.badGarage ? std::string(c.badGarage) + "," : "") +
                           R"({"direction":7,"cars":[{"eColor":4}]}],"guestDatas":[{"eColor":1,"number":4},)" +
                           (c.badGuest ? c.badGuest : R"({"eColor":2,"number":4})") + R"(,{"eColor":3,"number":4}]})";
        engine::LogCapture log;
        auto l = ParseLevelData(text, "Level 7");
        ASSERT_TRUE(l.has_value());
        EXPECT_TRUE(log.Has(c.logged)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // Besides the expected message, no line may lack the name of the level or have a level
        // other than error.
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.level, engine::LogLevel::Error);
            EXPECT_EQ(line.text.rfind("Level 7: ", 0), 0u) << line.text;
        }
        // The good neighbours stay, in order; the garage after a bad one is still built.
        EXPECT_EQ(l->carDatas.size(), c.badCar ? 2u : 3u);
        EXPECT_EQ(l->carDatas.front()->eColor, ObjectColor::OceanBlue);
        EXPECT_EQ(l->carDatas.back()->eColor, ObjectColor::Orange);
        // One garage in each case: a bad one adds nothing, and the good one is always present.
        ASSERT_EQ(l->garageDatas.size(), 1u);
        EXPECT_EQ(l->garageDatas[0]->direction, Direction::TopLeft);
        EXPECT_EQ(l->garageDatas[0]->cars.size(), 1u);
        EXPECT_EQ(l->guestDatas.size(), c.badGuest ? 2u : 3u);
        EXPECT_EQ(l->guestDatas.back().eColor, ObjectColor::Orange);
    }
}

TEST(LevelRecord, BadQueuedCarsLeaveTheRestOfTheQueue) {
    engine::LogCapture log;
    LevelData l = Parse(R"({"garageDatas":[{"direction":0,"cars":[{"eColor":0},{"eColor":0,"size":7},{"eColor":5}]}]})");
    ASSERT_EQ(l.garageDatas.size(), 1u);
    ASSERT_EQ(l.garageDatas[0]->cars.size(), 2u);
    // The car at index 1 is dropped and the third moves up, so Red now stands at index 1. The
    // message still uses the position in the file, car 1 of garage 0.
    EXPECT_EQ(l.garageDatas[0]->cars[1]->eColor, ObjectColor::Red);
    EXPECT_TRUE(log.Has("garage 0 car 1"));
}

TEST(LevelRecord, TextThatIsNoLevelRecordIsRefused) {
    // Some are broken JSON, others valid JSON whose root is not an object. Both kinds are refused
    // with a single error line.
    const char* texts[] = {"", "{", "not json", "[]", "42", "\"level\"", R"({"carDatas":[}")"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        engine::LogCapture log;
        EXPECT_FALSE(ParseLevelData(t, "Level 3").has_value());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_TRUE(log.Has("Level 3"));
    }
    // A list field of the wrong kind is reported and left empty; the rest is read.
    engine::LogCapture log;
    LevelData l = Parse(R"({"carDatas":{"eColor":1},"eDifficulty":1})");
    EXPECT_TRUE(log.Has("'carDatas' is not a list"));
    EXPECT_TRUE(l.carDatas.empty());
    EXPECT_EQ(l.eDifficulty, Difficulty::Hard);
}

// ---- loading from the resource folder ----

class LevelLoading : public TempAssets {
protected:
    // Declared before the loader, which is built from it; members are constructed in this order.
    // The loader keeps following the variable, so a test can assign a new level later.
    engine::IntVar currentLevel{1};
    LevelLoader loader{currentLevel};
};

TEST_F(LevelLoading, CountsAndFindsTheBuiltInFiles) {
    for (int n = 1; n <= 14; ++n) WriteLevel(n, 0);
    // A file that is not a level must not raise the count.
    Write("Levels/notes.md", "not a level");
    LevelLoader::CountLevel();
    EXPECT_EQ(GameDefine::MAX_LEVEL, 14);
    EXPECT_TRUE(LevelLoader::ExistLevel(1));
    EXPECT_TRUE(LevelLoader::ExistLevel(14));
    EXPECT_FALSE(LevelLoader::ExistLevel(15));
    EXPECT_FALSE(LevelLoader::ExistLevel(0));
    EXPECT_FALSE(LevelLoader::ExistLevel(-1));
}

// The search for a playable file has to end although there is nothing to find.
TEST_F(LevelLoading, NoFilesIsAnErrorAndLoadsEmptyLevels) {
    engine::LogCapture log;
    LevelLoader::CountLevel();
    EXPECT_EQ(GameDefine::MAX_LEVEL, 0);
    EXPECT_TRUE(log.Has("No level files"));
    EXPECT_EQ(loader.GetLevelDiff(5), Difficulty::Normal);  // ends, with an empty record
}

TEST_F(LevelLoading, DefaultLoaderReadsLevelOneForNumbersBelowTwo) {
    WriteLevel(1, 0, 11);
    WriteLevel(2, 1, 22);
    struct Case {
        const char* text;
        int guests;
        bool logged;
    } cases[] = {{"1", 11, false}, {"2", 22, false}, {"0", 11, false}, {"-7", 11, false}, {"abc", 11, true}, {"", 11, true}, {"2x", 11, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        EXPECT_EQ(LevelLoader::GetLevelDefault(c.text).GuestCount(), c.guests);
        // "0" and "-7" are numbers, so level 1 is served without a word. "2x" is not read as 2:
        // trailing characters make the text no number, and that is logged.
        EXPECT_EQ(log.Has("is not a number"), c.logged);
    }
}

TEST_F(LevelLoading, MissingOrBrokenBuiltInFileGivesTheNearestReadableOneBelow) {
    WriteLevel(1, 0, 11);
    WriteLevel(2, 1, 22);
    // Cut off after 30 bytes. The parser fails at the end of the text, which is byte 30 counted
    // from 0 and column 31 counted from 1.
    Write("Levels/3.json", "{\"eDifficulty\":2, \"carDatas\":[");
    struct Case {
        const char* level;
        int guests;
        const char* logged;
    } cases[] = {
        {"3", 22, "Level file Levels/3: not valid JSON at line 1, column 31 (byte 30)"},
        {"3", 22, "Level file Levels/3 is unreadable; level 2 is played instead"},
        {"4", 22, "Level file Levels/4 is missing; level 2 is played instead"},
    };
    // A bad file takes two messages, one for the cause and one for the substitute, and the first
    // two cases look for one each. Level 4 has no file and level 3 cannot be read, so the search
    // passes both and stops at 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        engine::LogCapture log;
        LevelData l = LevelLoader::GetLevelDefault(c.level);
        EXPECT_TRUE(log.Has(c.logged));
        EXPECT_EQ(l.GuestCount(), c.guests);
    }
    // Nothing readable at or below: an empty record, said so.
    Write("Levels/1.json", "[]");
    Write("Levels/2.json", "");
    // Started after levels 1 and 2 were spoiled, so it sees only the search that now fails all the
    // way down.
    engine::LogCapture log;
    LevelData l = LevelLoader::GetLevelDefault("3");
    EXPECT_TRUE(log.Has("Level file Levels/1: not a level record"));
    EXPECT_TRUE(log.Has("Level file Levels/3 is unreadable and no level file below it can be read"));
    EXPECT_TRUE(l.carDatas.empty());
    EXPECT_EQ(l.GuestCount(), 0);
}

// Each way a file can be unusable: the level below it plays, and the line names the file.
TEST_F(LevelLoading, AnUnusableFileIsPassedOverForTheOneBelow) {
    // Builds a JSON list of n cars, with a comma before each one but the first.
    auto cars = [](int n) {
        std::string s = "[";
        for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"eColor":0,"position":{"x":0,"y":0}})";
        return s + "]";
    };
    // Most cases go just past a limit: 501 cars, 300 on the board plus 201 queued, or 6000 + 4001
    // passengers. Twice 2147483647 is 4294967294, which no int can hold, so the sum must be taken
    // in a wider type or it would wrap and could slip under the limit.
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"truncated", R"({"carDatas":[{"eColor":0})", "not valid JSON at line 1, column 26 (byte 25)"},
        {"not a record", "[1, 2]", "not a level record"},
        {"nested far too deep", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64 levels"},
        {"too many cars", R"({"carDatas":)" + cars(501) + "}", "501 cars; a level holds at most 500"},
        {"too many cars with the garages", R"({"carDatas":)" + cars(300) + R"(,"garageDatas":[{"direction":0,"cars":)" +
                                               cars(201) + "}]}", "501 cars; a level holds at most 500"},
        {"too many passengers", R"({"guestDatas":[{"eColor":0,"number":6000},{"eColor":1,"number":4001}]})",
         "10001 passengers; a level holds at most 10000"},
        {"a sum past any int", R"({"guestDatas":[{"eColor":0,"number":2147483647},{"eColor":1,"number":2147483647}]})",
         "4294967294 passengers"},
        {"a car far off the board", R"({"carDatas":[{"eColor":0,"position":{"x":3,"y":-1e30}}]})",
         "car 0 stands at (3, -1e+30), more than 20 units from the board's centre"},
        {"a garage far off the board", R"({"garageDatas":[{"direction":0,"position":{"x":25,"y":0}}]})",
         "garage 0 stands at (25, 0)"},
        {"scale far too large", R"({"scaleFactor":50})", "scale factor 50 is outside 0.1 .. 3"},
        {"scale far too small", R"({"scaleFactor":0.001})", "scale factor 0.001 is outside 0.1 .. 3"},
    };
    WriteLevel(1, 0, 11);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("Levels/2.json", c.text);
        // A loader reports a bad file once, so each case takes a new one to be sure of getting its
        // messages.
        LevelLoader fresh{currentLevel};
        engine::LogCapture log;
        // Loading counts as a success when a lower level is played instead; only the log and the
        // record tell the difference.
        EXPECT_TRUE(fresh.LoadLevel(2));
        EXPECT_EQ(fresh.GetCurrentLevelGuests(), 11);
        EXPECT_TRUE(log.Has(std::string("Level file Levels/2: ") + c.logged)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_TRUE(log.Has("Level file Levels/2 is unreadable; level 1 is played instead"));
    }
    // Within the limits, and 0 or less scale plays at 1: read as is.
    Write("Levels/2.json", R"({"carDatas":)" + cars(500) +
                                R"(,"scaleFactor":-4,"guestDatas":[{"eColor":0,"number":10000}]})");
    engine::LogCapture log;
    // Exactly 500 cars and 10000 passengers are accepted, so the limits are inclusive.
    EXPECT_TRUE(loader.LoadLevel(2));
    EXPECT_EQ(loader.GetCurrentLevelGuests(), 10000);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelLoading, ABrokenFileIsReportedOnceARun) {
    WriteLevel(1, 0, 11);
    WriteLevel(2, 2, 22);
    Write("Levels/3.json", "{\"carDatas\":[{\"eColor\":0}");
    Write("Levels/4.json", "not json");
    LevelLoader::CountLevel();
    engine::LogCapture log;
    // In the first round, loading 4 passes over 3 on the way to 2, so the causes of both files are
    // logged at once. Loading 3 then adds only its own substitute line. With the one for 4 that
    // makes four lines, and later rounds add none.
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(loader.LoadLevel(4));
        EXPECT_EQ(loader.GetCurrentLevelGuests(), 22);
        EXPECT_EQ(loader.GetLevelDiff(4), Difficulty::SuperHard);  // the difficulty of what is played
        EXPECT_TRUE(loader.LoadLevel(3));
    }
    EXPECT_EQ(log.Count("Level file Levels/4: not valid JSON"), 1);
    EXPECT_EQ(log.Count("Level file Levels/3: not valid JSON"), 1);
    EXPECT_EQ(log.Count("Level file Levels/4 is unreadable; level 2 is played instead"), 1);
    EXPECT_EQ(log.Count("Level file Levels/3 is unreadable; level 2 is played instead"), 1);
    EXPECT_EQ(log.Lines().size(), 4u);
    // Mended on disk, the file is read again.
    WriteLevel(4, 0, 44);
    // Only the report is remembered, not the verdict: the loader opens the file again and plays it
    // once it is good.
    EXPECT_TRUE(loader.LoadLevel(4));
    EXPECT_EQ(loader.GetCurrentLevelGuests(), 44);
}

TEST_F(LevelLoading, WhenNothingCanBeReadTheRecordStaysAsItWas) {
    WriteLevel(1, 0, 11);
    EXPECT_TRUE(loader.LoadLevel(1));
    // Keeps the pointer so that the check below can tell the same record from an equal new one.
    std::shared_ptr<LevelData> before = loader.levelData();
    // Level 1 was already loaded and is spoiled only now, so level 2, whose scale of 9 is over the
    // limit, has nothing to fall back to.
    Write("Levels/1.json", "{");
    Write("Levels/2.json", R"({"scaleFactor":9})");
    engine::LogCapture log;
    // Failure is returned each time, though the message is logged once.
    EXPECT_FALSE(loader.LoadLevel(2));
    EXPECT_FALSE(loader.LoadLevel(2));
    EXPECT_EQ(loader.levelData(), before);
    // With no record to ask, the difficulty is Normal.
    EXPECT_EQ(loader.GetLevelDiff(2), Difficulty::Normal);
    EXPECT_EQ(log.Count("Level file Levels/2 is unreadable and no level file below it can be read"), 1);
}

TEST_F(LevelLoading, LoadReplacesTheRecordWhileHeldNodesStayValid) {
    WriteLevel(1, 0, 4);
    Write("Levels/2.json", R"({"carDatas":[{"eColor":5}],"garageDatas":[{"cars":[{"eColor":1},{"eColor":2}]}],
                               "guestDatas":[{"eColor":5,"number":4},{"eColor":1,"number":6}]})");
    EXPECT_EQ(loader.GetCurrentLevelGuests(), 0);  // empty until the first load
    loader.LoadLevel(2);
    EXPECT_EQ(loader.GetCurrentLevelGuests(), 10);

    // What a car and a garage keep of the record.
    std::shared_ptr<CarData> boardCar = loader.levelData()->carDatas[0];
    // Cars and garages are shared pointers of their own, so a holder does not keep the whole
    // record alive.
    std::shared_ptr<GarageInfo> garage = loader.levelData()->garageDatas[0];
    // Taken before the erase below; this copy is what keeps the car alive once the queue lets go
    // of it.
    std::shared_ptr<CarData> released = garage->cars.front();
    garage->cars.erase(garage->cars.begin());  // the garage pops its queue
    released->direction = Direction::Left;     // the released car turns
    EXPECT_EQ(released->eColor, ObjectColor::OceanBlue);

    // A weak pointer, because a shared one would itself keep the old record alive and the check
    // for expiry would fail.
    std::weak_ptr<LevelData> old = loader.levelData();
    loader.LoadLevel(1);  // the next level replaces the record
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(loader.GetCurrentLevelGuests(), 4);
    // Valid because boardCar still owns its node although the record around it is gone.
    boardCar->direction = Direction::Right;  // a leaving car of the old level still writes its facing
    EXPECT_EQ(boardCar->eColor, ObjectColor::Red);
    EXPECT_EQ(garage->cars.size(), 1u);
    // Of the two queued cars, OceanBlue was released, so Green is left.
    EXPECT_EQ(garage->cars[0]->eColor, ObjectColor::Green);
}

TEST_F(LevelLoading, DifficultyFollowsTheLoopingRangeAndLeavesTheRecordAlone) {
    // 24 files: range 10 .. 19. File n has difficulty n % 3.
    for (int n = 1; n <= 24; ++n) WriteLevel(n, n % 3, n);
    LevelLoader::CountLevel();
    loader.LoadLevel(7);
    struct Case {
        // Past the last file, the level's final digit picks one in the range: 25 gives 15, 31
        // gives 11 and 40 gives 10. Up to 24 a level uses its own file.
        int level, file;
    } cases[] = {{5, 5}, {24, 24}, {25, 15}, {31, 11}, {40, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(loader.GetLevelDiff(c.level), static_cast<Difficulty>(c.file % 3)) << c.level;
        // Asking for a difficulty reads other files but must not replace the loaded record, which
        // still has the 7 passengers of level 7.
        EXPECT_EQ(loader.GetCurrentLevelGuests(), 7);
    }
    // The loader sees the new value: level 26 lies past the 24 files and maps to file 16, whose
    // difficulty is 16 % 3 = 1.
    currentLevel = 26;
    EXPECT_EQ(loader.GetCurrentLevelDiff(), static_cast<Difficulty>(16 % 3));
    CurLevelPlan plan = loader.PlanCurLevel();
    // realLevel is one less than the current level, while fileLevel is the file after looping.
    EXPECT_EQ(plan.realLevel, 25);
    EXPECT_FALSE(plan.builtIn);
    EXPECT_EQ(plan.fileLevel, 16);
}

TEST_F(LevelLoading, DifficultyOfAnImageWithoutFileEnds) {
    // 14 files: range 10 .. 19, but 15 .. 19 do not exist.
    for (int n = 1; n <= 14; ++n) WriteLevel(n, n == 14 ? 2 : 0);
    LevelLoader::CountLevel();
    // Levels 15 and 19 map to files that do not exist, so the search goes down to 14, the only
    // file with difficulty 2. Level 20 maps to file 10, which exists and is Normal.
    EXPECT_EQ(loader.GetLevelDiff(15), Difficulty::SuperHard);
    EXPECT_EQ(loader.GetLevelDiff(19), Difficulty::SuperHard);
    EXPECT_EQ(loader.GetLevelDiff(20), Difficulty::Normal);
}

// ---- the level-pack source in front of the built-in files ----

class PackFirst : public LevelLoading {
protected:
    void SetUp() override {
        // Must run first: it creates the folder that the level files below are written to.
        LevelLoading::SetUp();
        for (int n = 1; n <= 3; ++n) WriteLevel(n, 0, n);
        loader.SetLevelSource(&packs);
        // A left-over value in a shared static, so the tests can see that loading a level
        // overwrites it.
        ZorvanSdk::DownloadLevelManager::mapId = "stale";
    }
    void UsePack(std::map<std::string, std::string> files) {
        // The map is captured by value, since the reader is called later, when the parameter is
        // gone. No value means the pack lacks the file; an empty string means the file is there
        // but empty.
        packs.UsePack("levels_1_3", [files](const std::string& name) -> std::optional<std::string> {
            auto it = files.find(name);
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
    }
    ZorvanSdk::DownloadLevelManager packs;
};

TEST_F(PackFirst, WithoutAPackTheBuiltInFileServes) {
    engine::LogCapture log;
    loader.LoadLevel(2);
    EXPECT_EQ(loader.GetCurrentLevelGuests(), 2);
    EXPECT_TRUE(log.Has("DownloadLevelManager: default!!"));
    // An empty id marks a level that came from the built-in files.
    EXPECT_EQ(ZorvanSdk::DownloadLevelManager::mapId, "");
}

TEST_F(PackFirst, APackFileWinsOverTheBuiltInOne) {
    UsePack({{"2", R"({"guestDatas":[{"eColor":0,"number":50}],"eDifficulty":2})"}});
    loader.LoadLevel(2);
    EXPECT_EQ(loader.GetCurrentLevelGuests(), 50);
    EXPECT_EQ(ZorvanSdk::DownloadLevelManager::mapId, "levels_1_3");
    // The difficulty also comes from the pack; the built-in file 2 would give Normal.
    EXPECT_EQ(loader.GetLevelDiff(2), Difficulty::SuperHard);
    loader.LoadLevel(3);  // not in the pack
    // A pack need not be complete. Level 3 falls through to its own file with 3 passengers, and
    // the id of the pack is cleared again.
    EXPECT_EQ(loader.GetCurrentLevelGuests(), 3);
    EXPECT_EQ(ZorvanSdk::DownloadLevelManager::mapId, "");
}

TEST_F(PackFirst, AnUnusablePackFileFallsBackToTheBuiltInOne) {
    struct Case {
        const char* what;
        const char* text;
        bool logged;
    } cases[] = {
        {"empty text", "", false},
        {"not JSON", "{\"guestDatas\":[", true},
        {"not an object", "[1,2]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the pack of the previous case under the same name.
        UsePack({{"2", c.text}});
        engine::LogCapture log;
        loader.LoadLevel(2);
        EXPECT_EQ(loader.GetCurrentLevelGuests(), 2);
        // Empty text counts as nothing to read and is passed over quietly, while broken or wrongly
        // shaped text is reported. Either way the built-in file is played.
        EXPECT_EQ(log.Has("DownloadLevelManager: pack file 2 is unreadable"), c.logged);
        EXPECT_TRUE(log.Has("DownloadLevelManager: default!!"));
    }
}

TEST_F(PackFirst, APackOutOfSegmentIsNotAsked) {
    UsePack({{"2", R"({"guestDatas":[{"eColor":0,"number":50}]})"}});
    // The pack does hold level 2, with 50 passengers, so a count of 2 proves that the flag kept it
    // from being used.
    packs.outOfSegment = true;
    loader.LoadLevel(2);
    EXPECT_EQ(loader.GetCurrentLevelGuests(), 2);
}

}  // namespace
