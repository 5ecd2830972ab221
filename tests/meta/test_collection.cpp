// The background collection's saved list, the day/night default, the progress spans and
// the season windows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Managers/CollectionManager.h"
#include "game/Managers/EventManager.h"
#include "game/SO/BgCollectionSO.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/ZorvanSdkSetup.h"

namespace {

using game::BgCollectionData;
using game::BgSaveData;
using game::BgTheme;
using game::BgThemeEvent;
using game::CollectionManager;
using game::CollectionPurchaseType;
using E = BgThemeEvent;
using T = BgTheme;

// Both ends of a span count as levels: Row(T::Airport, E::Day, 11, 20) covers levels 11 to 20. A
// purchase type left out means Free, the type whose spans unlock by level in these tests.
BgCollectionData Row(T t, E e, int start, int end, CollectionPurchaseType p = CollectionPurchaseType::Free) {
    BgCollectionData d;
    d.bgTheme = t;
    d.bgThemeEvent = e;
    d.levelStartUnlock = start;
    d.levelUnlock = end;
    d.name = game::EnumName(t) + "/" + game::EnumName(e);
    d.purchaseType = p;
    return d;
}

// The editor's rows: Day and Night, two more Free spans, one seasonal.
std::vector<BgCollectionData> EditorRows() {
    // The order matters, as the tests reach rows and saved entries by index: 0 Day, 1 Night, 2
    // Airport, 3 Beach, 4 the seasonal Cinema. Day and Night carry 0, 0 here because the manager
    // writes their real spans when it starts.
    return {Row(T::Restaurant, E::Day, 0, 0), Row(T::Restaurant, E::Night, 0, 0), Row(T::Airport, E::Day, 11, 20),
            Row(T::Beach, E::Day, 21, 30), Row(T::Cinema, E::Halloween, 0, 0, CollectionPurchaseType::WatchAds)};
}

// Each test plays one or more launches of the game over preferences held in memory. The usual path
// is an optional ServeTheme, then Start, which loads or creates the saved list, then checks on the
// manager and on Stored. Launch followed by another Start stands for closing and reopening the
// game.
class CollectionTest : public ::testing::Test {
public:
    // Held by pointer so that Launch can replace the engine in the middle of a test.
    std::unique_ptr<engine::Engine> engine;
    // Belongs to the fixture, not the engine, so its value carries over a Launch. Managers keep a
    // pointer to it, and a test that needs another level sets it before Start.
    engine::IntVar level{1};

    void SetUp() override {
        // The store must be in place before anything runs on the engine, since the manager reads
        // its saved list from it.
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
        ZorvanSdk::ResetProcessState();
        Launch();
    }
    // The engine is dropped first, while the preferences, the SDK state and the level its objects
    // point to still exist.
    ~CollectionTest() override {
        engine.reset();
        ZorvanSdk::ResetProcessState();
        engine::PlayerPrefs::Use(nullptr);
    }
    // A new process on the same preferences.
    void Launch() {
        // Without this line the assignment below would build the new engine while the old one was
        // still alive, and the two would overlap.
        engine.reset();
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
    }
    // Needs a running engine, so it comes after Launch, and it must come before Start, because the
    // manager picks day or night while starting.
    void ServeTheme(const std::string& value) {
        services::LocalRemoteConfigClient* local = services::RemoteConfig::Local();
        local->SetServerValue(CollectionManager::kThemeKey, value);
        local->FetchAsync(0, {});
        // The fetch needs a frame to complete; Activate then makes the fetched value current. Only
        // after that is the status set to Fetched.
        engine->StepFrames(1);
        local->Activate();
        ZorvanSdk::SharedRemoteConfigController::FetchStatus = ZorvanSdk::ConfigFetchStatus::Fetched;
    }
    // Takes the rows by value: the manager rearranges its own copy, and a test can change its
    // vector and pass it again. The fields are filled after AddComponent but before the frame is
    // stepped, so the manager finds them when it starts on that frame.
    CollectionManager* Start(std::vector<BgCollectionData> rows = EditorRows()) {
        auto* c = engine::GameObject::Create("CollectionManager")->AddComponent<CollectionManager>();
        c->bgCollectionSO = std::make_shared<game::BgCollectionSO>();
        c->bgCollectionSO->bgCollectionData = std::move(rows);
        c->currentLevel = &level;
        engine->StepFrames(1);
        return c;
    }
    static std::vector<BgSaveData> Stored() {
        // The result is dereferenced without a check, so call this only once a readable list has
        // been stored, as Start does.
        return *game::BgSaveDataFromJson(engine::PlayerPrefs::GetString(CollectionManager::BG_SAVE_KEY));
    }
};

TEST_F(CollectionTest, TheSavedListIsCompactJsonWithEnumsAsIntegers) {
    const std::vector<BgSaveData> list{{T::Restaurant, E::Night, true, false}, {T::Cinema, E::Halloween, false, true}};
    // Pins the exact text, since saves already on a device must stay readable: Restaurant is 0,
    // Cinema 3, Night 1 and Halloween 2. Renumbering an enum or renaming a field would break those
    // saves.
    EXPECT_EQ(game::BgSaveDataToJson(list),
              R"([{"bgTheme":0,"bgThemeEvent":1,"isUnlocked":true,"isUsing":false},)"
              R"({"bgTheme":3,"bgThemeEvent":2,"isUnlocked":false,"isUsing":true}])");
    EXPECT_EQ(*game::BgSaveDataFromJson(game::BgSaveDataToJson(list)), list);
    // In turn: an object instead of a list, an element that is no object, a theme number out of
    // range, text where a bool belongs, and plain text. One bad element rejects the whole list; no
    // partial result comes back.
    for (const char* bad : {"{}", "[1]", R"([{"bgTheme":9}])", R"([{"isUsing":"yes"}])", "not json"})
        EXPECT_FALSE(game::BgSaveDataFromJson(bad).has_value()) << bad;
}

// First launch at level 1 by the remote default.
TEST_F(CollectionTest, TheFirstListFollowsTheRemoteDayOrNightDefault) {
    struct Case {
        // nullopt means that no value is served at all, which must give the same result as "0".
        std::optional<std::string> remote;
        bool night;
    };
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.remote.value_or("missing"));
        // Wiping the preferences makes every case a first launch. Otherwise the list stored by the
        // previous case would decide the order.
        engine::PlayerPrefs::DeleteAll();
        ZorvanSdk::ResetProcessState();
        Launch();
        // Runs after the reset above, which would otherwise wipe the fetch status it sets.
        if (c.remote) ServeTheme(*c.remote);
        CollectionManager* m = Start();
        const std::vector<BgCollectionData>& rows = m->bgCollectionSO->bgCollectionData;
        ASSERT_GE(rows.size(), 2u);
        // The default takes row 0 with the span 0..0, so it is open from the start, and the other
        // one becomes the first goal with 1..10. For remote "1" that gives Night 0..0, then Day
        // 1..10.
        const E first = c.night ? E::Night : E::Day, second = c.night ? E::Day : E::Night;
        EXPECT_EQ(rows[0].bgThemeEvent, first);
        EXPECT_EQ(rows[0].levelStartUnlock, 0);
        EXPECT_EQ(rows[0].levelUnlock, 0);
        EXPECT_EQ(rows[1].bgThemeEvent, second);
        EXPECT_EQ(rows[1].levelStartUnlock, 1);
        EXPECT_EQ(rows[1].levelUnlock, 10);
        const std::vector<BgSaveData> stored = Stored();
        ASSERT_EQ(stored.size(), 5u);
        EXPECT_EQ(stored[0], BgSaveData(T::Restaurant, first, true, true));
        EXPECT_EQ(stored[1], BgSaveData(T::Restaurant, second, false, false));
        EXPECT_EQ(stored[4], BgSaveData(T::Cinema, E::Halloween, false, false));  // seasonal: never by level
        EXPECT_EQ(m->GetUsingBg(), stored[0]);
    }
}

TEST_F(CollectionTest, ANightDefaultSurvivesARelaunchSoDayCanStillBeUnlocked) {
    ServeTheme("1");
    Start();
    Launch();  // the remote value is no longer served: the stored choice rules
    // Clears the fetch status too, so the manager has only the saved list to go by.
    ZorvanSdk::ResetProcessState();
    // Level 5 lies inside 1..10, the span that Day must get for it to be the current goal.
    level = 5;
    CollectionManager* m = Start();
    const BgCollectionData* day = m->GetCurrentProgressBg(5);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->bgThemeEvent, E::Day);
    EXPECT_EQ(day->levelStartUnlock, 1);
    EXPECT_EQ(day->levelUnlock, 10);
    // Without a remote value a first launch would put Day in front. Night stays first because the
    // saved list has it first.
    EXPECT_EQ(m->bgCollectionSO->bgCollectionData[0].bgThemeEvent, E::Night);
    EXPECT_EQ(Stored()[0], BgSaveData(T::Restaurant, E::Night, true, true));  // the format is unchanged
}

TEST_F(CollectionTest, RowsAddedLaterAreAppendedAndFewerRowsKeepTheList) {
    level = 25;
    Start();
    Launch();
    std::vector<BgCollectionData> rows = EditorRows();
    rows.push_back(Row(T::Cinema, E::Day, 12, 24));                                 // below level 25: unlocked
    rows.push_back(Row(T::Beach, E::Thanksgiving, 0, 0, CollectionPurchaseType::WatchAds));  // never by level
    Start(rows);
    std::vector<BgSaveData> stored = Stored();
    // The five saved entries keep their places and the two new rows follow at 5 and 6.
    ASSERT_EQ(stored.size(), 7u);
    EXPECT_EQ(stored[5], BgSaveData(T::Cinema, E::Day, true, false));
    EXPECT_EQ(stored[6], BgSaveData(T::Beach, E::Thanksgiving, false, false));

    Launch();
    // Leaves Day, Night and Airport. The saved list must not shrink with the rows, or the player
    // would lose what was unlocked.
    rows.resize(3);
    CollectionManager* m = Start(rows);
    EXPECT_EQ(m->bgSaveDatas.size(), 7u);
    EXPECT_EQ(Stored().size(), 7u);
}

TEST_F(CollectionTest, UseAndUnlockChangeTheMatchingEntryAndStore) {
    CollectionManager* m = Start();
    m->UnlockBg(T::Airport, E::Day);
    m->UseBg(T::Airport, E::Day);
    std::vector<BgSaveData> stored = Stored();
    EXPECT_EQ(stored[2], BgSaveData(T::Airport, E::Day, true, true));
    EXPECT_FALSE(stored[0].isUsing);
    EXPECT_EQ(m->GetUsingBg(), stored[2]);

    // Theme and event must both match: Cinema is listed, but only with Halloween. The call still
    // clears the flag on Airport.
    m->UseBg(T::Cinema, E::Night);  // not in the list: nothing in use
    EXPECT_FALSE(m->GetUsingBg().has_value());
    // Comparing the raw text shows that unlocking an unknown background leaves the save exactly as
    // it was.
    const std::string before = engine::PlayerPrefs::GetString(CollectionManager::BG_SAVE_KEY);
    m->UnlockBg(T::Cinema, E::Night);
    EXPECT_EQ(engine::PlayerPrefs::GetString(CollectionManager::BG_SAVE_KEY), before);
}

TEST_F(CollectionTest, ProgressSpans) {
    std::vector<BgCollectionData> rows = EditorRows();
    rows[2].levelUnlock = 11;  // the last Free span ends at 11
    // Removes Beach, so the spans left once the manager has started are Night 1..10, Airport
    // 11..11 and the reversed 40..30.
    rows.erase(rows.begin() + 3);
    rows.push_back(Row(T::Cinema, E::Day, 40, 30));  // ends before it starts: never a target
    CollectionManager* m = Start(rows);
    // Level 11 is still inside the last usable span; 12 is the first level past it.
    EXPECT_TRUE(m->IsShowProgressBg(12));
    EXPECT_FALSE(m->IsShowProgressBg(11));
    // Levels 1 and 10 are the two ends of Night's span and both count. Level 11 already belongs to
    // Airport, whose span is that one level.
    EXPECT_EQ(m->GetCurrentProgressBg(1)->bgThemeEvent, E::Night);
    EXPECT_EQ(m->GetCurrentProgressBg(10)->bgThemeEvent, E::Night);
    EXPECT_EQ(m->GetCurrentProgressBg(11)->bgTheme, T::Airport);
    // 35 lies between the two numbers of the reversed row, yet it is below the start of 40, so no
    // row matches.
    EXPECT_EQ(m->GetCurrentProgressBg(35), nullptr);
}

TEST_F(CollectionTest, AnUnreadableSaveIsKeptOnceAndTheFirstListIsUsed) {
    engine::PlayerPrefs::SetString(CollectionManager::BG_SAVE_KEY, "[{broken");
    CollectionManager* m = Start();
    EXPECT_EQ(engine::PlayerPrefs::GetString(CollectionManager::kCorruptKey), "[{broken");
    EXPECT_EQ(m->bgSaveDatas.size(), 5u);
    // Stored can read the list again, so the broken text under the main key has been replaced.
    EXPECT_EQ(Stored().size(), 5u);
    // A second failure must not overwrite the copy kept from the first.
    engine::PlayerPrefs::SetString(CollectionManager::BG_SAVE_KEY, "still broken");
    Launch();
    Start();
    EXPECT_EQ(engine::PlayerPrefs::GetString(CollectionManager::kCorruptKey), "[{broken");
}

TEST_F(CollectionTest, AMissingRestaurantRowIsSkippedByTheRearrangement) {
    std::vector<BgCollectionData> rows = EditorRows();
    rows.erase(rows.begin());  // no Restaurant/Day
    CollectionManager* m = Start(rows);
    // Night was at index 0 after the erase and still moves to 1 with the end 10, its usual place
    // when Day is the default. Nothing is in use, because the entry that would be, Restaurant Day,
    // does not exist.
    EXPECT_EQ(m->bgCollectionSO->bgCollectionData[1].bgThemeEvent, E::Night);
    EXPECT_EQ(m->bgCollectionSO->bgCollectionData[1].levelUnlock, 10);
    EXPECT_FALSE(m->GetUsingBg().has_value());
}

TEST_F(CollectionTest, ThemesFallBackToRestaurantDayThenToAPlainTheme) {
    game::BgThemeSO so;
    game::IngameTheme day;
    day.theme = T::Restaurant;
    day.themeEvent = E::Day;
    day.bg = "day_bg";
    so.bgThemeList.push_back(day);
    // IsValid looks for the exact pair and ignores the fallback, whereas GetIngameTheme always has
    // something to return.
    EXPECT_TRUE(so.IsValid(T::Restaurant, E::Day));
    EXPECT_FALSE(so.IsValid(T::Beach, E::Day));
    EXPECT_EQ(so.GetIngameTheme(T::Beach, E::Day).bg, "day_bg");
    so.bgThemeList.clear();
    EXPECT_EQ(so.GetIngameTheme(T::Beach, E::Day).bg, game::BgThemeSO::PlainTheme().bg);
}

TEST_F(CollectionTest, TheShippedAssetsRead) {
    for (const char* path : {game::BgCollectionSO::kPath, game::BgThemeSO::kPath}) EXPECT_TRUE(engine::Resources::LoadText(path)) << path;
    auto coll = game::BgCollectionSO::Parse(*engine::Resources::LoadText(game::BgCollectionSO::kPath), "collection");
    auto themes = game::BgThemeSO::Parse(*engine::Resources::LoadText(game::BgThemeSO::kPath), "themes");
    ASSERT_TRUE(coll && themes);
    // A row without its own theme would not fail in the game; it would quietly show the Restaurant
    // Day fallback. This check is what catches it.
    for (const BgCollectionData& d : coll->bgCollectionData) EXPECT_TRUE(themes->IsValid(d.bgTheme, d.bgThemeEvent)) << d.name;
    // The day/night arrangement at start needs both of these rows.
    EXPECT_TRUE(coll->GetBgCollectionData(T::Restaurant, E::Day) && coll->GetBgCollectionData(T::Restaurant, E::Night));
    auto normal = game::SplashSO::Parse(*engine::Resources::LoadText(game::SplashSO::kNormalPath), "n");
    auto thanks = game::SplashSO::Parse(*engine::Resources::LoadText(game::SplashSO::kThanksgivingPath), "t");
    ASSERT_TRUE(normal && thanks);
    EXPECT_EQ(thanks->themeEvent, E::Thanksgiving);
}

TEST(EventManagerTest, SeasonWindowsAreInclusiveUtcAndOnlyIn2024) {
    struct Case {
        int y, mo, d, h;
        BgThemeEvent expect;
    };
    // Halloween runs from 17 October 00:00 to 1 November 00:00 and Thanksgiving from 2 November
    // 00:00 to 1 December 00:00. The end is a moment, not a whole day: 1 November at 0 h still
    // counts, at 12 h it no longer does.
    const Case cases[] = {{2024, 10, 16, 23, E::None},       {2024, 10, 17, 0, E::Halloween},
                          {2024, 11, 1, 0, E::Halloween},    {2024, 11, 1, 12, E::None},
                          {2024, 11, 2, 0, E::Thanksgiving}, {2024, 12, 1, 0, E::Thanksgiving},
                          {2024, 12, 1, 1, E::None},         {2025, 10, 20, 0, E::None}};
    for (const Case& c : cases) {
        game::EventManager::CheckEvent(*engine::DateTime::FromParts(c.y, c.mo, c.d, c.h));
        EXPECT_EQ(game::EventManager::BgThemeEvent, c.expect) << c.y << "-" << c.mo << "-" << c.d << " " << c.h;
    }
    // The event is static state, so it would otherwise leak into tests that run later in the same
    // process.
    game::EventManager::Reset();
}

}  // namespace
