/*
 * Checks how the data manager loads, repairs, keeps aside and rewrites the player's record, which
 * the preferences hold as one JSON text. Load fills the manager's copy and the shared variables;
 * after it, changes to the coin total or level are written back. Tests therefore compare up to
 * three places: the stored text, the manager's copy and the variables. A restart replaces the
 * engine and the variables but keeps the preferences, so whatever returns must have gone through
 * the store. The last test cuts off writes at chosen points to show that a win is saved in one
 * piece.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RecordFixture.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/GameplayManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SqlitePrefs.h"
#include "platform/services/DeviceInfo.h"
#include "tests/support/AnalyticsSupport.h"

using namespace engine;
using namespace game;

namespace game {
// GoogleTest finds these by argument-dependent lookup, so they must stand in the namespace of
// their types. Without them a failed comparison prints raw bytes.
void PrintTo(const PlayerData& p, std::ostream* os) { *os << p.ToJson(); }
void PrintTo(const Level& l, std::ostream* os) { *os << "{" << l.currentLevel << ", " << l.playCount << "}"; }
}  // namespace game

namespace {

// Compared as text, so field order and number format count too. The first-open time is fixed
// because every engine here starts on a new fake clock.
constexpr const char* kNewRecord =
    R"({"preLevel":0,"saveLevelData":{"currentLevel":1,"playCount":0},"nextLevel":1,"realLevel":1,)"
    R"("timeFirstOpen":"01/01/2024 12:00:00 AM","coins":100,"boosters":[)"
    R"({"type":0,"amount":1,"unlimitedTimeEnd":""},{"type":1,"amount":1,"unlimitedTimeEnd":""},)"
    R"({"type":2,"amount":1,"unlimitedTimeEnd":""},{"type":3,"amount":1,"unlimitedTimeEnd":""}],)"
    R"("restoredPacks":[],"numShowAds":0,"numCompleteRewardAds":0,"buyCount":0})";

class PlayerRecordTest : public record_test::RecordTest {
protected:
    // A started data manager, as the loading scene has it before Load.
    DataManager* Make() {
        GameObject* go = GameObject::Create("DataManager");
        // The manager works on the variables of the current process. Restart replaces both, so a
        // pointer from before it must not be used again.
        DataManager* dm = go->AddComponent<DataManager>(*vars);
        E().StepFrames(1);
        return dm;
    }
    static std::string Stored() { return PlayerPrefs::GetString(DataManager::PLAYERDATA_KEY); }
    // A new process on an emptied store that `fill` then wrote, and its started data manager.
    DataManager* MakeAfter(const std::function<void()>& fill = {}) {
        // Clears the backup as well; one left by an earlier table row would be kept and the new
        // row's text not stored.
        PlayerPrefs::DeleteAll();
        if (fill) fill();
        // After `fill`, so that the new process finds the record already there, as after a real
        // start.
        Restart();
        return Make();
    }
    DataManager* MakeOnStored(const std::string& stored) {
        return MakeAfter([&] { PlayerPrefs::SetString("PlayerData", stored); });
    }
};

TEST_F(PlayerRecordTest, FirstRunStoresTheNewRecordDuringLoad) {
    DataManager* dm = Make();
    // Creating and starting the manager writes nothing; the record appears in Load.
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerData"));
    dm->Load();
    EXPECT_EQ(Stored(), kNewRecord);
    EXPECT_EQ(vars->currentLevel.Value(), 1);
    EXPECT_EQ(vars->coin.Value(), 100);
    EXPECT_EQ(dm->playerData.boosters.size(), 4u);
}

TEST_F(PlayerRecordTest, RecordSurvivesARestartOnTheSqliteStore) {
    const auto file = dir_ / "prefs.db";
    PlayerPrefs::Use(std::make_unique<SqlitePrefs>(file));
    WriteLevels(3);
    DataManager* dm = Make();
    dm->Load();
    // 100 coins of the new record plus 250 give the 350 expected after the restart.
    dm->ChangeCoin(250, true);
    dm->LoadCurLevel();
    vars->currentLevel = 2;
    dm->LoadCurLevel();
    // Plain edits of the manager's copy, here and on the next line, reach the store with the write
    // that BuyItem makes.
    dm->playerData.FindBooster(BoosterType::magnet)->amount = 4;
    dm->playerData.restoredPacks = {7, 0};
    dm->BuyItem();
    // Copied, because the manager does not outlive the restart.
    const PlayerData before = dm->playerData;
    const std::string text = Stored();

    // Lets go of the first store before a second one opens the same file, so the values must come
    // from disk.
    PlayerPrefs::Use(nullptr);
    Restart();
    PlayerPrefs::Use(std::make_unique<SqlitePrefs>(file));
    DataManager* again = Make();
    // Compared before Load, because Load changes the record: the play count is 1 here and 0
    // afterwards.
    EXPECT_EQ(again->ReadRecord(), before);
    EXPECT_EQ(Stored(), text);  // reading it back writes nothing new
    again->Load();
    EXPECT_EQ(vars->coin.Value(), 350);
    EXPECT_EQ(vars->currentLevel.Value(), 2);
    // The fresh variable held level 1, so the stored level counts as a change.
    EXPECT_EQ(again->playerData.saveLevelData, (Level{2, 0}));
    // Lets go of the database before the fixture clears away the folder it lies in.
    PlayerPrefs::Use(nullptr);
}

TEST_F(PlayerRecordTest, CoinTotalOfZeroIsWrittenAndComesBackAfterARestart) {
    DataManager* dm = Make();
    dm->Load();
    vars->coin = 0;
    // Zero is a real total. Were it taken for a missing value, the restart would bring back the
    // 100 coins of a new record.
    EXPECT_EQ(PlayerData::FromJson(Stored())->coins, 0);
    Restart();
    Make()->Load();
    EXPECT_EQ(vars->coin.Value(), 0);
}

TEST_F(PlayerRecordTest, UnreadableRecordIsKeptAsideAndANewOneStarted) {
    struct Row {
        std::string stored;
        std::string why;
    };
    const Row rows[] = {
        {"{\"coins\": 12", "not valid JSON"},
        {"", "not valid JSON"},
        {"[1,2,3]", "not a JSON object"},
        {"null", "not a JSON object"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        DataManager* dm = MakeOnStored(r.stored);
        // Starts after the manager is made, so only messages from Load are counted.
        LogCapture cap;
        dm->Load();
        EXPECT_EQ(cap.Count("PlayerData: the stored record is " + r.why), 1);
        // The backup is the stored text character for character, not a repaired form of it.
        EXPECT_EQ(PlayerPrefs::GetString(DataManager::PLAYERDATA_BACKUP_KEY), r.stored);
        EXPECT_EQ(Stored(), kNewRecord);
        EXPECT_EQ(vars->coin.Value(), 100);
    }
}

TEST_F(PlayerRecordTest, AnEarlierBackupIsNeverOverwritten) {
    PlayerPrefs::SetString(DataManager::PLAYERDATA_BACKUP_KEY, "first bad text");
    PlayerPrefs::SetString("PlayerData", "second bad text");
    DataManager* dm = Make();
    LogCapture cap;
    dm->Load();
    // There is one backup key and the first text in it stays. The second bad text is only
    // reported, and the new record then takes its place.
    EXPECT_TRUE(cap.Has("an earlier backup in PlayerData_corrupt is kept"));
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::PLAYERDATA_BACKUP_KEY), "first bad text");
    EXPECT_EQ(Stored(), kNewRecord);
}

// A record the reader can still use: what it reads, and whether the stored text was
// damaged enough to be kept aside before the record is written again.
TEST_F(PlayerRecordTest, PartlyDamagedRecordsAreReadAndTheDamagedTextKept) {
    // Ends most of the rows below. One row cuts off its first 12 characters, the key and the
    // opening bracket, to put a bad booster ahead of these four, so the start of this text must
    // keep that length.
    const std::string boosters =
        R"("boosters":[{"type":0,"amount":2},{"type":1,"amount":3},{"type":2,"amount":4},{"type":3,"amount":5}])";
    const std::vector<Booster> stock = {{BoosterType::sorting_guest, 2, ""},
                                        {BoosterType::shuffle_car, 3, ""},
                                        {BoosterType::parking_vip, 4, ""},
                                        {BoosterType::magnet, 5, ""}};
    struct Row {
        const char* name;
        std::string stored;
        // True when a needed field is missing or a value has the wrong kind. A level below 1 or an
        // absent booster type is put right with a message but does not count as damage.
        bool keptAside;
        int level, coins;
        std::vector<Booster> boosters;
        const char* logged;
    };
    // Damage in one field leaves the others alone: with "many" for coins, level 7 and the boosters
    // are still read and only the coins fall back to 100. Absent booster types are added behind
    // the stored ones with an amount of 1 each, and the order matters because whole lists are
    // compared. An unknown booster is dropped, the four after it stay.
    const Row rows[] = {
        {"missing saveLevelData", R"({"coins":40,)" + boosters + "}", true, 1, 40, stock, "'saveLevelData' is missing"},
        {"saveLevelData of the wrong kind", R"({"saveLevelData":[7],"coins":40,)" + boosters + "}", true, 1, 40, stock,
         "'saveLevelData' is not an object"},
        {"missing currentLevel", R"({"saveLevelData":{"playCount":2},"coins":40,)" + boosters + "}", true, 1, 40, stock,
         "'currentLevel' is missing"},
        {"wrong-kind coins", R"({"saveLevelData":{"currentLevel":7,"playCount":2},"coins":"many",)" + boosters + "}",
         true, 7, 100, stock, "PlayerData: 'coins'"},
        {"missing coins", R"({"saveLevelData":{"currentLevel":7},)" + boosters + "}", true, 7, 100, stock,
         "'coins' is missing"},
        {"a booster of an unknown type", R"({"saveLevelData":{"currentLevel":7},"coins":40,"boosters":[{"type":9,"amount":3},)" +
                                             boosters.substr(12) + "}",
         true, 7, 40, stock, "PlayerData: boosters[0]"},
        {"wrong-kind pack list", R"({"saveLevelData":{"currentLevel":7},"coins":40,"restoredPacks":[1,"x"],)" + boosters + "}",
         true, 7, 40, stock, "restoredPacks[1]"},
        {"missing booster type",
         R"({"saveLevelData":{"currentLevel":7},"coins":40,"boosters":[{"type":3,"amount":5}]})", false, 7, 40,
         {{BoosterType::magnet, 5, ""},
          {BoosterType::sorting_guest, 1, ""},
          {BoosterType::shuffle_car, 1, ""},
          {BoosterType::parking_vip, 1, ""}},
         "booster types 0, 1, 2 were missing"},
        {"level 0", R"({"saveLevelData":{"currentLevel":0},"coins":40,)" + boosters + "}", false, 1, 40, stock,
         "is below 1; level 1 is used"},
        {"the lowest level", R"({"saveLevelData":{"currentLevel":-2147483648},"coins":40,)" + boosters + "}", false, 1,
         40, stock, "is below 1"},
        {"an older record with fewer optional fields", R"({"saveLevelData":{"currentLevel":3},"coins":40,)" + boosters + "}",
         false, 3, 40, stock, nullptr},
        {"a newer record with an unknown field",  // dropped at the next write, as ever
         R"({"saveLevelData":{"currentLevel":3,"playCount":1},"coins":40,"vipTier":4,)" + boosters + "}", false, 3, 40,
         stock, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DataManager* dm = MakeOnStored(r.stored);
        LogCapture cap;
        dm->Load();
        // A row without a message asks for none here; the damage message is still checked for it
        // below.
        if (r.logged) {
            EXPECT_TRUE(cap.Has(r.logged));
        }
        EXPECT_EQ(cap.Has("PlayerData: the stored record is damaged"), r.keptAside);
        EXPECT_EQ(vars->currentLevel.Value(), r.level);
        EXPECT_EQ(vars->coin.Value(), r.coins);
        EXPECT_EQ(dm->playerData.boosters, r.boosters);
        if (r.keptAside) {
            EXPECT_EQ(PlayerPrefs::GetString(DataManager::PLAYERDATA_BACKUP_KEY), r.stored);
            // Written again whole: the next start reads it without a word.
            std::vector<std::string> damage;
            // The third argument collects what was found damaged. ASSERT also covers a text that
            // gives no record at all.
            ASSERT_TRUE(PlayerData::FromJson(Stored(), nullptr, &damage));
            EXPECT_TRUE(damage.empty());
        } else {
            EXPECT_FALSE(PlayerPrefs::HasKey(DataManager::PLAYERDATA_BACKUP_KEY));
        }
        // In each row the store ends up holding what the manager holds, so the repair is saved and
        // not only made in memory.
        EXPECT_EQ(*PlayerData::FromJson(Stored()), dm->playerData);
    }
}

TEST_F(PlayerRecordTest, ADamagedRecordNeverOverwritesAnEarlierBackup) {
    PlayerPrefs::SetString(DataManager::PLAYERDATA_BACKUP_KEY, "first bad text");
    // Damaged but usable: the level is still read, though its text finds the backup key taken and
    // is not copied.
    PlayerPrefs::SetString("PlayerData", R"({"saveLevelData":{"currentLevel":4},"coins":"many"})");
    DataManager* dm = Make();
    LogCapture cap;
    dm->Load();
    EXPECT_TRUE(cap.Has("an earlier backup in PlayerData_corrupt is kept"));
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::PLAYERDATA_BACKUP_KEY), "first bad text");
    EXPECT_EQ(vars->currentLevel.Value(), 4);
}

TEST_F(PlayerRecordTest, ARecordStoredUnderAnotherKindIsKeptAsItWas) {
    struct Row {
        const char* name;
        std::function<void()> store;
        IPrefsStore::Kind kind;
        const char* logged;
    };
    const Row rows[] = {
        {"int", [] { PlayerPrefs::SetInt("PlayerData", 77); }, IPrefsStore::Kind::Int, "stored as a whole number"},
        {"float", [] { PlayerPrefs::SetFloat("PlayerData", 2.5f); }, IPrefsStore::Kind::Float, "stored as a float"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts on emptied preferences, so the backup checked below comes from this row.
        DataManager* dm = MakeAfter(r.store);
        LogCapture cap;
        dm->Load();
        EXPECT_TRUE(cap.Has(r.logged));
        // The backup keeps the kind as well: the whole number 77 stays a number and is not turned
        // into text. The value is then read back with the getter for that kind.
        EXPECT_EQ(PlayerPrefs::KindOf(DataManager::PLAYERDATA_BACKUP_KEY), r.kind);
        if (r.kind == IPrefsStore::Kind::Int) {
            EXPECT_EQ(PlayerPrefs::GetInt(DataManager::PLAYERDATA_BACKUP_KEY), 77);
        }
        if (r.kind == IPrefsStore::Kind::Float) {
            EXPECT_EQ(PlayerPrefs::GetFloat(DataManager::PLAYERDATA_BACKUP_KEY), 2.5f);
        }
        EXPECT_EQ(Stored(), kNewRecord);
    }
}

TEST_F(PlayerRecordTest, ChangesBeforeLoadDoNotReplaceTheStoredRecord) {
    PlayerPrefs::SetString("PlayerData", R"({"saveLevelData":{"currentLevel":5,"playCount":1},"coins":40})");
    DataManager* dm = Make();
    // Neither change may be written yet. The manager has not read the record, so a write now would
    // replace level 5 and 40 coins with something else.
    vars->coin = 9;
    vars->currentLevel = 3;
    EXPECT_EQ(PlayerData::FromJson(Stored())->coins, 40);
    dm->Load();
    // Load overrules what was set before it: 9 gives way to the stored 40, and level 3 to 5.
    EXPECT_EQ(vars->coin.Value(), 40);
    EXPECT_EQ(vars->currentLevel.Value(), 5);
}

TEST_F(PlayerRecordTest, ChangeCoinHoldsTheCounterBeforeTheTotalChanges) {
    DataManager* dm = Make();
    dm->Load();
    std::vector<std::string> seen;
    // Notes the total at the moment of the event. An argument of false is logged as "hold", and
    // "hold@100" ahead of "coin=300" proves that the counter is told before the total moves.
    vars->OnUpdateCoinText.Subscribe(
        [&](bool hold) { seen.push_back(std::string(hold ? "text" : "hold") + "@" + std::to_string(vars->coin.Value())); });
    vars->coin.Subscribe([&](const int& v) { seen.push_back("coin=" + std::to_string(v)); });
    dm->ChangeCoin(200, false);
    EXPECT_EQ(seen, (std::vector<std::string>{"hold@100", "coin=300"}));
    EXPECT_EQ(PlayerData::FromJson(Stored())->coins, 300);
}

TEST_F(PlayerRecordTest, PlayCountAndFirstPlayOverLevelStartsWinsAndRestarts) {
    WriteLevels(3);
    DataManager* dm = Make();
    // Replaces the fixture's kernel, which has only the ad service. Restart installs that one
    // again, so this call is repeated after each relaunch.
    testsupport::InstallKernel(false);
    dm->Load();

    struct Step {
        enum { Start, Win, Relaunch } what;
        int playCount;
        bool firstPlay;
    };
    // The flag goes with the count: true at 0 and 1, that is before and during the first play, and
    // false from 2 on.
    const Step steps[] = {
        {Step::Start, 1, true},     // first play of level 1
        {Step::Start, 2, false},    // replay
        {Step::Win, 0, true},       // level 2, count reset and written
        {Step::Start, 1, true},
        {Step::Relaunch, 0, true},  // the stored level differs from the fresh variable
        {Step::Start, 1, true},
        {Step::Start, 2, false},
    };
    for (const Step& s : steps) {
        if (s.what == Step::Start) dm->LoadCurLevel();
        // For the record, a win is just the level variable going up; the manager resets the count
        // when it changes.
        if (s.what == Step::Win) vars->currentLevel = vars->currentLevel.Value() + 1;
        if (s.what == Step::Relaunch) {
            // The count is 1 at level 2 when this happens. The new variable starts at level 1, so
            // loading level 2 is a change and brings the count back to 0.
            Restart();
            dm = Make();
            testsupport::InstallKernel(false);
            dm->Load();
        }
        EXPECT_EQ(dm->playerData.saveLevelData.playCount, s.playCount);
        // The stored text is checked at each step, so a count that changed only in memory would
        // fail.
        EXPECT_EQ(PlayerData::FromJson(Stored())->saveLevelData.playCount, s.playCount);
        EXPECT_EQ(dm->IsFirstPlay(), s.firstPlay);
    }
    // The start milestone on first plays, then the level-start event with the first-play flag.
    std::vector<std::string> log;
    for (const auto& r : testsupport::Recorder().Records()) {
        // rfind at position 0 tests for a prefix. The prefix has 12 characters, so
        // "start_level_002" is logged as "ua002".
        if (r.client == "appsflyer" && r.name.rfind("start_level_", 0) == 0) log.push_back("ua" + r.name.substr(12));
        if (r.client == "firebase" && r.name == "level_start")
            log.push_back("start" + testsupport::Param(r, "level") +
                          (testsupport::Param(r, "is_first_play") == "true" ? "+" : "-"));
    }
    // "ua002" comes twice because the relaunch reset the count and made the next start a first
    // play again. The recorder keeps its records across the relaunch, so both processes are in
    // this list.
    EXPECT_EQ(log, (std::vector<std::string>{"ua001", "start1+", "start1-", "ua002", "start2+", "ua002", "start2+",
                                             "start2-"}));
}

TEST_F(PlayerRecordTest, LoadResetsThePlayCountWhenTheStoredLevelDiffersFromTheVariable) {
    // The variable holds level 1 before Load, so the stored level 3 is a change and the 5 plays
    // are dropped, in memory and in the store.
    PlayerPrefs::SetString("PlayerData", R"({"saveLevelData":{"currentLevel":3,"playCount":5},"coins":10})");
    DataManager* dm = Make();
    dm->Load();
    EXPECT_EQ(dm->playerData.saveLevelData, (Level{3, 0}));
    EXPECT_EQ(PlayerData::FromJson(Stored())->saveLevelData, (Level{3, 0}));
}

TEST_F(PlayerRecordTest, LevelStartLoadsTheFileAndRecordsWhatWasPlayed) {
    WriteLevels(24);  // looping range 10..19
    struct Row {
        int level;
        int realLevel, nextLevel, guests, playCount;
        bool error;
    };
    // Level k has k guests, so the guest number shows which file was loaded. Past the last file,
    // realLevel stops at 25 and the file comes from the looping range: 25 plays 10 + 5 = 15 and 40
    // plays 10 + 0 = 10.
    const Row rows[] = {
        {7, 7, 7, 7, 1, false},
        {24, 24, 24, 24, 1, false},
        {25, 25, 15, 15, 0, true},
        {40, 25, 10, 10, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        DataManager* dm = MakeAfter();
        dm->Load();
        vars->currentLevel = r.level;
        ZorvanSdk::ZorvanAnalyticTracker::FirebaseReady = true;
        // Only the two starts below may be counted, so earlier events are cleared first.
        testsupport::Recorder().Clear();
        LogCapture cap;
        // Started twice, which separates a first play from a replay and should log the message
        // once per start.
        dm->LoadCurLevel();
        dm->LoadCurLevel();
        std::vector<bool> firsts;
        // Inside this loop `r` is an analytics event and hides the table row of the same name.
        for (const auto& r : testsupport::Events("level_start"))
            firsts.push_back(testsupport::Param(r, "is_first_play") == "true");
        EXPECT_EQ(cap.Count("Not have Level: " + std::to_string(r.realLevel)), r.error ? 2 : 0);
        const PlayerData stored = *PlayerData::FromJson(Stored());
        EXPECT_EQ(stored.realLevel, r.realLevel);
        EXPECT_EQ(stored.nextLevel, r.nextLevel);
        // Starts past the last file are not counted, so the count stays at 0; with a file, two
        // starts give 2.
        EXPECT_EQ(stored.saveLevelData.playCount, r.error ? 0 : 2);
        EXPECT_EQ(dm->GetCurrentLevelGuests(), r.guests);
        // Past the files every start is a first play.
        EXPECT_EQ(firsts, (std::vector<bool>{true, !r.error ? false : true}));
    }
}

TEST_F(PlayerRecordTest, NoAdsSwitchAndBuyCount) {
    // Set before Load, which takes the flag over into the shared variable.
    ads->noAds = true;
    DataManager* dm = Make();
    dm->Load();
    EXPECT_TRUE(vars->isNoAds.Value());
    dm->DisableNoAds();
    EXPECT_FALSE(vars->isNoAds.Value());
    dm->EnableNoAds();
    EXPECT_TRUE(vars->isNoAds.Value());
    // Load is not in the list: it asks the service for the flag but switches nothing. Turning ads
    // off also removes the banner, after the flag has been set.
    EXPECT_EQ(ads->Names(), (std::vector<std::string>{"DisableNoAds", "EnableNoAds", "DestroyBanner"}));
    dm->BuyItem();
    dm->BuyItem();
    EXPECT_EQ(PlayerData::FromJson(Stored())->buyCount, 2);
}

TEST_F(PlayerRecordTest, WithoutAnAdServiceTheSharedNoAdsFlagIsReadAndNothingElseHappens) {
    // Comes before the manager is made, so it never meets the service.
    RemoveAds();
    PlayerPrefs::SetInt("NoAds", 1);
    DataManager* dm = Make();
    dm->Load();
    EXPECT_TRUE(vars->isNoAds.Value());
    dm->DisableNoAds();
    EXPECT_FALSE(vars->isNoAds.Value());
    // The default of -1 sets a deleted key apart from a stored value.
    EXPECT_EQ(PlayerPrefs::GetInt("NoAds", -1), 1);  // no service to switch ads back on
}

TEST_F(PlayerRecordTest, WakingCountsTheLevelsAndTakesTheVersion) {
    WriteLevels(5);
    services::DeviceInfo::SetApplicationVersion("1.4.2");
    // Opened before the manager is made, because the version is logged while it wakes. The level
    // files and the version must be in place by then too.
    LogCapture cap;
    DataManager* dm = Make();
    EXPECT_EQ(GameDefine::MAX_LEVEL, 5);
    EXPECT_EQ(vars->currentVersion.Value(), "1.4.2");
    EXPECT_TRUE(cap.Has("1.4.2"));
    // The persistent scene is the one that stays when scenes change, so the manager and its record
    // live on.
    EXPECT_EQ(dm->gameObject()->scene(), E().persistentScene());
}

TEST_F(PlayerRecordTest, WritingNoRecordDeletesTheKey) {
    DataManager* dm = Make();
    dm->Load();
    // A null record means removal: the key itself goes, and no blank record is left in its place.
    dm->WriteRecord(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerData"));
}

// Counts the writes of the record; from `cutAfter` of them on, every write is lost, as
// when the process is killed there.
class WatchedPrefs : public IPrefsStore {
public:
    // Counts only writes of the record key; other keys pass uncounted.
    int recordWrites = 0;
    // Negative never cuts. 0 loses every write from now on; 1 lets one more record write through
    // and loses what follows.
    int cutAfter = -1;

    // Reads go through even after the cut, so a test can see what the next start would find.
    std::optional<long long> GetInt(const std::string& k) override { return inner_->GetInt(k); }
    std::optional<double> GetFloat(const std::string& k) override { return inner_->GetFloat(k); }
    std::optional<std::string> GetString(const std::string& k) override { return inner_->GetString(k); }
    bool Has(const std::string& k) override { return inner_->Has(k); }
    void SetInt(const std::string& k, long long v) override {
        if (!Dead()) inner_->SetInt(k, v);
    }
    void SetFloat(const std::string& k, double v) override {
        if (!Dead()) inner_->SetFloat(k, v);
    }
    void SetString(const std::string& k, const std::string& v) override {
        if (Dead()) return;
        // Written first and counted after, so the write that reaches the limit is still kept and
        // the one after it is lost.
        inner_->SetString(k, v);
        if (k == DataManager::PLAYERDATA_KEY) ++recordWrites;
    }
    void Delete(const std::string& k) override {
        // Deleting counts as a write too: once cut off, nothing in the store may change.
        if (!Dead()) inner_->Delete(k);
    }
    void DeleteAll() override {
        if (!Dead()) inner_->DeleteAll();
    }

private:
    bool Dead() const { return cutAfter >= 0 && recordWrites >= cutAfter; }
    std::unique_ptr<IPrefsStore> inner_ = MakeMemoryPrefs();
};

TEST_F(PlayerRecordTest, AWinLandsInOneWriteSoAKillLeavesTheOldOrTheNewRecord) {
    struct Row {
        int cutAfter;  // -1: not killed
        bool newRecord;
    };
    for (const Row r : {Row{-1, true}, Row{0, false}, Row{1, true}}) {
        SCOPED_TRACE(r.cutAfter);
        auto store = std::make_unique<WatchedPrefs>();
        // Taken before the move; it stays usable until another store is put in, which the next row
        // does.
        WatchedPrefs* watched = store.get();
        // In place before the restart, so the whole new process runs on an empty store of its own.
        PlayerPrefs::Use(std::move(store));
        Restart();
        DataManager* dm = Make();
        auto* gameplay = GameObject::Create("Gameplay")->AddComponent<GameplayManager>();
        // Set before the frame that starts the component.
        gameplay->vars = vars.get();
        E().StepFrames(1);
        dm->Load();
        const PlayerData before = *PlayerData::FromJson(Stored());
        // Load has just stored the new record, so counting begins again here. The limit is set
        // only now, or Load's own write would already be lost.
        watched->recordWrites = 0;
        watched->cutAfter = r.cutAfter;

        gameplay->Win();
        if (r.cutAfter < 0) {
            // Level, coins and count change together in one write. With two writes, the row that
            // allows one would leave a record with only part of the win.
            EXPECT_EQ(watched->recordWrites, 1);
        }
        // The expected record, built from the old one: level 1 becomes the previous level, level 2
        // starts with no plays, and the win coins are added. Any other difference fails the
        // comparison.
        PlayerData after = before;
        after.preLevel = 1;
        after.saveLevelData = {2, 0};
        after.coins = before.coins + GameDefine::COIN_WIN;
        EXPECT_EQ(*PlayerData::FromJson(Stored()), r.newRecord ? after : before);
    }
    // Removes the watching store, which would otherwise serve the tests that follow.
    PlayerPrefs::Use(nullptr);
}

}  // namespace
