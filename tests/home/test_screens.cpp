// The in-game bar, the settings popup, the collection panel and the daily coin reward.
#include "tests/home/HomeFixture.h"

#include "game/Managers/CheatManager.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/EventManager.h"
#include "game/Managers/TimeManager.h"
#include "game/Popups/PopupSetting.h"
#include "game/UI/CoinDailyReward.h"
#include "game/UI/SettingButton.h"
#include "game/UI/UICollection.h"
#include "game/UI/UIIngame.h"
#include "game/UI/Widgets.h"
#include "game/Utils/Helper.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/ServiceSettings.h"

namespace hometest {
namespace {

using game::GameState;

// A null button counts as hidden, so an expectation of false also holds for a pointer that was
// never set. The object's own flag is read, not its parents'.
bool Shown(engine::ui::Button* b) { return b && b->gameObject()->activeSelf(); }

// ---- the in-game bar ----

class HudTest : public HomeTest {
public:
    game::UIIngame* Hud() { return E().FindObjectOfType<game::UIIngame>(); }
    // Leaves the bar in view on the given level with the level-start popup gone. The level goes
    // into options before OpenGame; the no-ads flag is set afterwards, on a game that is already
    // running.
    void OpenAt(int level, bool noAds) {
        options.level = level;
        OpenGame();
        if (noAds) {
            vars.isNoAds = true;
            // Setting the flag hides the no-ads button by itself. Raising level start again lets
            // the parts of the bar that are decided at that moment, such as the starter widget,
            // see the flag as well.
            vars.OnStartLevel.Raise();
        }
        // The popup has to be on the stack before it can be popped, and the queued pop needs a
        // second Settle to run.
        Settle();
        Stack()->QueuePopAll();  // the level-start popup
        Settle();
    }
};

// Level 1 hides all four extras whether or not ads are off. From level 2 replay and shop appear,
// together with exactly one of the other two: the no-ads button while ads are on, the starter
// widget once they are off.
TEST_F(HudTest, LevelsOneAndTwoWithAdsOnAndOff) {
    struct Case {
        int level;
        bool noAds;
        bool extras, noAdsBtn, starter;
    };
    const Case cases[] = {
        {1, false, false, false, false},
        {1, true, false, false, false},
        {2, false, true, true, false},
        {2, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.noAds ? " no ads" : " ads"));
        Restart();
        // Levels 1 to 3 are supplied again after each Restart, one more than the highest level the
        // table opens.
        for (int n = 1; n <= 3; ++n) WinnableLevel(n, {game::ObjectColor::Blue});
        OpenAt(c.level, c.noAds);
        game::UIIngame* hud = Hud();
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->levelText->text(), "Level " + std::to_string(c.level));
        EXPECT_EQ(Shown(hud->replayBtn), c.extras);
        EXPECT_EQ(Shown(hud->shopBtn), c.extras);
        EXPECT_EQ(Shown(hud->noAdsBtn), c.noAdsBtn);
        EXPECT_EQ(hud->widgetStarter->gameObject()->activeSelf(), c.starter);
    }
}

TEST_F(HudTest, NoAdsGrantedMidLevelHidesItsButtonAtOnce) {
    OpenAt(2, false);
    ASSERT_TRUE(Shown(Hud()->noAdsBtn));
    vars.isNoAds = true;
    // No Settle or frame step comes between the assignment and this check, so the button has to
    // follow the variable itself and not wait for the next level start.
    EXPECT_FALSE(Shown(Hud()->noAdsBtn));
}

TEST_F(HudTest, ReplayWithNoInterstitialReplaysAtOnce) {
    OpenAt(2, false);
    int starts = 0;
    // Subscribed after OpenAt, so the level starts raised while opening are not counted and the
    // expected 1 is the replay's own.
    vars.OnStartLevel.Subscribe([&] { ++starts; });
    ads->interstitialReady = false;
    // With no ad ready the level start has to be raised inside the click: the count is read
    // straight afterwards, with no frame in between.
    ASSERT_TRUE(Click("UIIngame/BtnReplay"));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ads->interstitials, 0);
}

TEST_F(HudTest, WithNoBackgroundInUseTheSceneryTakesRestaurantDay) {
    OpenAt(2, false);
    auto* cm = game::CollectionManager::Instance();
    // The flags are cleared directly in the manager's list, because equipping through UseBg would
    // leave some background in use and the fallback would not be reached.
    for (game::BgSaveData& d : cm->bgSaveDatas) d.isUsing = false;
    Hud()->LoadTheme();
    EXPECT_EQ(Hud()->ground->sprite(), "theme_restaurant_day_ground");
    EXPECT_EQ(Hud()->bg->sprite(), "theme_restaurant_day_bg");
    cm->UseBg(game::BgTheme::Beach, game::BgThemeEvent::Day);
    // The test reloads the scenery by hand after UseBg. The sprite names combine theme, event and
    // part, so Beach with Day gives theme_beach_day_road.
    Hud()->LoadTheme();
    EXPECT_EQ(Hud()->road->sprite(), "theme_beach_day_road");
}

// ---- settings ----

TEST_F(HomeTest, MusicFromAPartialVolumeGoesOffThenFullyOnWithItsIcons) {
    OpenGame();
    CloseStarter();
    // 0.4 is neither off nor full. The first tap treats it as on and goes to 0; the second goes
    // from 0 to 1, not back to 0.4.
    vars.musicVolume = 0.4f;
    ASSERT_TRUE(Click("UIHome/BtnSetting"));
    Settle();
    auto* popup = dynamic_cast<game::PopupSetting*>(Stack()->GetTopScreen());
    ASSERT_NE(popup, nullptr);
    // Marked after the popup has opened, so the click on the settings button is not part of the
    // list compared below.
    const size_t mark = Mark();
    ASSERT_TRUE(Click("PopupSetting/Panel/BtnMusic"));
    EXPECT_FLOAT_EQ(vars.musicVolume.Value(), 0.0f);
    EXPECT_TRUE(popup->music->offObj->activeSelf());
    ASSERT_TRUE(Click("PopupSetting/Panel/BtnMusic"));
    EXPECT_FLOAT_EQ(vars.musicVolume.Value(), 1.0f);
    EXPECT_FALSE(popup->music->offObj->activeSelf());
    EXPECT_EQ(ClickIcons(mark), (std::vector<std::string>{"music_off", "music_on"}));
    // Kept for the next launch.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("MusicVolume", -1), 1.0f);
}

// The stored values are written before the binding, which reads them: 7.5 comes in as 1 and -2 as
// 0. The binding also works the other way, so a later change to a variable is written back to the
// prefs.
TEST_F(HomeTest, StoredSettingsOutsideTheirRangeAreClamped) {
    engine::PlayerPrefs::SetFloat("MusicVolume", 7.5f);
    engine::PlayerPrefs::SetFloat("SoundVolume", -2.0f);
    engine::PlayerPrefs::SetInt("Vibrate", 0);
    engine::SubscriptionOwner owner;
    game::BindSettingPrefs(vars, &owner);
    EXPECT_FLOAT_EQ(vars.musicVolume.Value(), 1.0f);
    EXPECT_FLOAT_EQ(vars.soundVolume.Value(), 0.0f);
    EXPECT_FALSE(vars.isVibrate.Value());
    vars.isVibrate = true;
    // The fallback of 0 differs from the expected 1, so this passes only if the value was really
    // stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Vibrate", 0), 1);
}

// One popup object serves both openings. Its rate and go-home buttons are decided anew each time
// it opens, while its screen text keeps the value from the first opening.
TEST_F(HomeTest, AtHomeRateShowsInALevelGoHomeAndTheCachedPopupKeepsItsScreen) {
    OpenGame();
    CloseStarter();
    ASSERT_TRUE(Click("UIHome/BtnSetting"));
    Settle();
    auto* popup = dynamic_cast<game::PopupSetting*>(Stack()->GetTopScreen());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->rateBtn));
    EXPECT_FALSE(Shown(popup->goHomeBtn));
    EXPECT_EQ(popup->screen, "home");
    ASSERT_TRUE(Click("PopupSetting/Panel/BtnClose"));
    Settle();
    ASSERT_TRUE(Click("UIHome/BtnPlay"));
    Settle();
    Stack()->QueuePopAll();  // the level-start popup
    Settle();
    ASSERT_TRUE(Click("UIIngame/BtnSetting"));
    Settle();
    // Comparing pointers proves that the popup was reused. Without that, the unchanged screen text
    // below would say nothing about caching.
    ASSERT_EQ(Stack()->GetTopScreen(), popup);  // the cached one
    EXPECT_FALSE(Shown(popup->rateBtn));
    EXPECT_TRUE(Shown(popup->goHomeBtn));
    EXPECT_EQ(popup->screen, "home");
}

TEST_F(HomeTest, GoHomeWithNoInterstitialDismissesAndGoesHome) {
    // Starting on level 2 opens the game in play, so the in-game settings button can be clicked
    // without going through the home screen.
    options.level = 2;
    OpenGame();
    Settle();
    // With no ad ready, going home cannot depend on an ad being closed.
    ads->interstitialReady = false;
    Stack()->QueuePopAll();
    Settle();
    ASSERT_TRUE(Click("UIIngame/BtnSetting"));
    Settle();
    ASSERT_TRUE(Click("PopupSetting/Panel/BtnGoHome"));
    Settle();
    EXPECT_EQ(vars.gameState.Value(), GameState::Home);
    // Another popup may be on top once home is showing, so the check is just that settings is no
    // longer there.
    EXPECT_NE(TopName(), "PopupSetting");
}

TEST_F(HomeTest, RateOpensTheExactStorePageAndTheCheatTapReachesItsCounter) {
    // The space in the identifier is deliberate: it has to arrive in the store address as %20,
    // which shows that the identifier is escaped and not pasted in raw.
    services::DeviceInfo::SetApplicationIdentifier("com.curbside.game test");
    OpenGame();
    CloseStarter();
    ASSERT_TRUE(Click("UIHome/BtnSetting"));
    Settle();
    engine::LogCapture log;
    ASSERT_TRUE(Click("PopupSetting/Panel/BtnCheat"));
    EXPECT_TRUE(log.Has("CheatManager: cheat button"));
    game::CheatManager* cheat = game::CheatManager::Instance();
    ASSERT_NE(cheat, nullptr);
    // One tap gives a count of one, which also shows that the button is wired a single time on the
    // first opening.
    EXPECT_EQ(cheat->count, 1);
    ASSERT_TRUE(Click("PopupSetting/Panel/BtnRate"));
    // Calling back() on an empty list is undefined, so the test stops here if no page was opened.
    ASSERT_FALSE(services::DeviceInfo::OpenedUrls().empty());
    EXPECT_EQ(services::DeviceInfo::OpenedUrls().back(),
              services::Services::Settings().storeHost + "/store/apps/details?id=com.curbside.game%20test");
}

// The settings popup is cached: opened a second time it must not wire its cheat button twice.
TEST_F(HomeTest, ACachedSettingsPopupOpenedTwiceStillNeedsSixCheatPresses) {
    OpenGame();
    CloseStarter();
    // The first opening is popped again and the second stays up for the presses below.
    for (int open = 0; open < 2; ++open) {
        ASSERT_TRUE(Click("UIHome/BtnSetting"));
        Settle();
        if (open == 0) {
            Stack()->QueuePopAll();
            Settle();
        }
    }
    game::CheatManager* cheat = game::CheatManager::Instance();
    ASSERT_NE(cheat, nullptr);
    // The panel is looked up on each call and dereferenced at once, so Find has to return it while
    // it is still hidden. activeInHierarchy also requires its parents to be active.
    auto prompt = [] { return engine::ui::UiTest::Find("CheatManager/PanelPassword")->activeInHierarchy(); };
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Click("PopupSetting/Panel/BtnCheat"));
    // With the button wired twice, five presses would count ten and the prompt would already be
    // up. Counting five with no prompt, then seeing it on the sixth press, rules that out.
    EXPECT_EQ(cheat->count, 5);
    EXPECT_FALSE(prompt());
    ASSERT_TRUE(Click("PopupSetting/Panel/BtnCheat"));
    EXPECT_TRUE(prompt());
}

// ---- collection ----

class CollectionTest : public HomeTest {
public:
    // Looked up on every call instead of being kept, so no pointer to the panel is carried across
    // a Restart.
    game::UICollection* Panel() { return E().FindObjectOfType<game::UICollection>(true); }
    // Returns the first tile with this event, or null if there is none. Several themes share the
    // Day event, so this suits an event with a single tile, such as Halloween; the Airport tile is
    // searched for by theme instead.
    game::ElementCollection* Tile(game::BgThemeEvent event) {
        for (game::ElementCollection* e : Panel()->elementList)
            if (e->Data().bgThemeEvent == event) return e;
        return nullptr;
    }
    // ASSERT macros return from the enclosing function without a value, which is why this helper
    // returns void. A failure in it ends the helper and not the calling test.
    void OpenCollection() {
        OpenGame();
        CloseStarter();
        ASSERT_TRUE(Click("HomeBar/BtnCollection"));
        Settle();
    }
};

TEST_F(CollectionTest, TheHalloweenTileOutOfAndInItsSeason) {
    for (bool season : {false, true}) {
        SCOPED_TRACE(season ? "in season" : "out of season");
        Restart();
        WinnableLevel(1, {game::ObjectColor::Blue});
        // The date is set after Restart and before the game opens, because the event is already
        // decided once the collection is showing. Both dates are 20 October and differ in the year
        // alone, so the season is tied to a given year and not to the month.
        game::TimeManager::SetDeviceUtcStart(season ? engine::DateTime::FromParts(2024, 10, 20)
                                                    : engine::DateTime::FromParts(2025, 10, 20));
        OpenCollection();
        EXPECT_EQ(game::EventManager::BgThemeEvent, season ? game::BgThemeEvent::Halloween : game::BgThemeEvent::None);
        game::ElementCollection* tile = Tile(game::BgThemeEvent::Halloween);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->watchAdsObj->activeSelf(), season);
        EXPECT_EQ(tile->lockObj->activeSelf(), !season);
        ASSERT_TRUE(engine::ui::UiTest::Click(tile->gameObject()));
        E().StepFrames(2);
        EXPECT_EQ(Panel()->purchaseText->text(), season ? "WATCH ADS" : "LOCKED");
        // The video is ready in both passes. Out of season the count therefore stays at 0 because
        // the tile is locked, not because there was nothing to play.
        ads->videoReady = true;
        ASSERT_TRUE(Click("UICollection/BtnPurchase"));
        EXPECT_EQ(ads->videos, season ? 1 : 0);
        if (season) {
            // Watching the ad unlocks the background without equipping it, so the button moves
            // from WATCH ADS to EQUIP and a further press would be needed to use it.
            EXPECT_TRUE(tile->IsUnlocked());
            EXPECT_FALSE(tile->IsUsing());
            EXPECT_EQ(Panel()->purchaseText->text(), "EQUIP");
            EXPECT_TRUE(tile->unlockObj->activeSelf());
            const auto saved = game::CollectionManager::Instance()->BgSaveDatas();
            // The manager's records are checked as well as the tile, so an unlock that changed
            // nothing but the tile would fail here. It starts as false, so a list without a
            // Halloween entry fails too.
            bool unlockedSaved = false;
            for (const auto& d : saved)
                if (d.bgThemeEvent == game::BgThemeEvent::Halloween) unlockedSaved = d.isUnlocked && !d.isUsing;
            EXPECT_TRUE(unlockedSaved);
        }
        // The device date is a static setting that would otherwise outlast this pass.
        game::TimeManager::SetDeviceUtcStart(std::nullopt);
    }
}

TEST_F(CollectionTest, EquipMovesTheMarkStoresOneInUseAndHidesTheButton) {
    OpenCollection();
    auto* cm = game::CollectionManager::Instance();
    // The entries are changed in place through the reference and then saved, which gives the test
    // an unlocked background that is not in use without playing an ad.
    for (game::BgSaveData& d : cm->bgSaveDatas)
        if (d.bgTheme == game::BgTheme::Airport) d.isUnlocked = true;
    cm->Save();
    // Leaving the collection and coming back opens the panel again, after which the Airport tile
    // offers EQUIP.
    Click("HomeBar/BtnHome");
    Click("HomeBar/BtnCollection");
    Settle();
    game::ElementCollection* airport = nullptr;
    for (game::ElementCollection* e : Panel()->elementList)
        if (e->Data().bgTheme == game::BgTheme::Airport) airport = e;
    ASSERT_NE(airport, nullptr);
    ASSERT_TRUE(engine::ui::UiTest::Click(airport->gameObject()));
    E().StepFrames(2);
    EXPECT_EQ(Panel()->purchaseText->text(), "EQUIP");
    ASSERT_TRUE(Click("UICollection/BtnPurchase"));
    EXPECT_TRUE(airport->equippedObj->activeSelf());
    EXPECT_FALSE(Panel()->purchaseBtn->gameObject()->activeSelf());
    EXPECT_TRUE(Panel()->equippedText->activeSelf());
    int inUse = 0;
    // Every entry is counted, so equipping Airport must also clear the mark on the background used
    // before. The total shows that one is marked, the line after it shows which.
    for (const auto& d : cm->BgSaveDatas()) inUse += d.isUsing ? 1 : 0;
    EXPECT_EQ(inUse, 1);
    EXPECT_EQ(cm->GetUsingBg()->bgTheme, game::BgTheme::Airport);
}

TEST_F(CollectionTest, EachOpeningPostsOneSelectForTheBackgroundInUse) {
    OpenGame();
    CloseStarter();
    const size_t mark = Mark();
    ASSERT_TRUE(Click("HomeBar/BtnCollection"));
    ASSERT_TRUE(Click("HomeBar/BtnHome"));
    ASSERT_TRUE(Click("HomeBar/BtnCollection"));
    // Three tab clicks give two entries: one for each opening of the collection and none for
    // leaving it.
    EXPECT_EQ(ClickIcons(mark), (std::vector<std::string>{"select_bg_Restaurant Day", "select_bg_Restaurant Day"}));
}

TEST_F(CollectionTest, NothingInUseSelectsNoTileAndARowlessEntryGetsNone) {
    // Two entries are stored, neither in use, and one of them matches no collection row. With ten
    // rows, say, the other nine are appended, making eleven entries and ten tiles. The text is
    // stored before the game opens, since the manager works from it.
    engine::PlayerPrefs::SetString(
        "BgSaveData",
        R"([{"bgTheme":0,"bgThemeEvent":0,"isUnlocked":true,"isUsing":false},{"bgTheme":2,"bgThemeEvent":3,"isUnlocked":true,"isUsing":false}])");
    engine::LogCapture log;
    OpenCollection();
    // With nothing in use there is no default choice: no tile is selected, the name stays empty
    // and the purchase button is hidden.
    EXPECT_EQ(Panel()->selectingElement, nullptr);
    EXPECT_EQ(Panel()->elementName->text(), "");
    EXPECT_FALSE(Panel()->purchaseBtn->gameObject()->activeSelf());
    EXPECT_TRUE(log.Has("no collection row"));
    // Every row beyond the stored two is appended, the row-less one gets no tile.
    EXPECT_EQ(Panel()->elementList.size(), game::CollectionManager::Instance()->bgSaveDatas.size() - 1);
}

// ---- daily coins ----

class DailyTest : public ::testing::Test {
public:
    // Declared before the engine and so destroyed after it: members are torn down in reverse
    // order, and the reward component is handed the address of these variables.
    game::GameVariables vars;
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    game::TimeManager* time = nullptr;
    // Null until Build runs. The pointer does not own the component.
    game::CoinDailyReward* daily = nullptr;
    void SetUp() override {
        ZorvanSdk::ResetProcessState();
        // In-memory prefs keep each test's stored dates apart from those of other tests and from
        // real ones.
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
        time = engine::GameObject::Create("TimeManager")->AddComponent<game::TimeManager>();
        engine.StepFrames(1);
    }
    // The device date is static. Clearing it here, not at the end of each test, also covers a test
    // that an ASSERT ends early.
    void TearDown() override { game::TimeManager::SetDeviceUtcStart(std::nullopt); }
    // Kept out of SetUp so that a test can first set the stored date and the network-time flag the
    // reward is built with.
    void Build() {
        daily = game::CoinDailyReward::Build(engine::ui::CreateCanvas("C")->gameObject(), &vars);
    }
};

TEST_F(DailyTest, CanNotiTable) {
    // Claims are compared by calendar day, not by 24 hours elapsed. At noon on 10 March a claim
    // from 11:59:59 PM on the 9th is free again after just over twelve hours, while one from
    // 12:00:01 AM on the 10th is not.
    game::TimeManager::SetDeviceUtcStart(engine::DateTime::FromParts(2025, 3, 10, 12));
    struct Case {
        const char* name;
        bool networkTime;
        // No value means the key is absent, which is a separate row from a key holding an empty
        // text. Both count as never claimed, whereas text that is not a date counts as claimed
        // today.
        std::optional<std::string> stored;
        bool available;
    };
    const Case cases[] = {
        {"no network time", false, std::nullopt, false},
        {"never claimed", true, std::nullopt, true},
        {"claimed yesterday", true, "03/09/2025 11:59:59 PM", true},
        {"claimed today", true, "03/10/2025 12:00:01 AM", false},
        {"empty", true, "", true},
        {"unreadable", true, "yesterday-ish", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous row's date, so the rows without a stored value really start with no
        // key.
        engine::PlayerPrefs::DeleteKey("DailyCoinReward");
        if (c.stored) engine::PlayerPrefs::SetString("DailyCoinReward", *c.stored);
        time->isLoadedSuccessfully = c.networkTime;
        Build();
        EXPECT_EQ(daily->CanNoti(), c.available);
        // Destroyed before the next row builds its own, so one reward exists at a time.
        engine::GameObject::Destroy(daily->gameObject());
    }
}

// Read as now on every read, an unreadable date would never return the reward.
TEST_F(DailyTest, AnUnreadableDateIsRewrittenOnceAsTodayAndTheRewardReturnsTheNextUtcDay) {
    game::TimeManager::SetDeviceUtcStart(engine::DateTime::FromParts(2025, 3, 10, 12));
    time->isLoadedSuccessfully = true;
    engine::PlayerPrefs::SetString("DailyCoinReward", "garbage");
    Build();
    EXPECT_FALSE(daily->CanNoti());
    // The unreadable text has been replaced by the device's UTC time, noon on the 10th. From then
    // on it is an ordinary claim date.
    EXPECT_EQ(engine::PlayerPrefs::GetString("DailyCoinReward"), "03/10/2025 12:00:00 PM");
    // The clock alone moves, and the same component answers again: one second into 11 March is
    // enough, although just twelve hours have passed since the rewrite.
    game::TimeManager::SetDeviceUtcStart(engine::DateTime::FromParts(2025, 3, 11, 0, 0, 1));
    EXPECT_TRUE(daily->CanNoti());
}

TEST_F(DailyTest, TimerText) {
    // The leftover 800 ms are dropped, not rounded up: 18,187,800 ms is 5 h, 3 min and 7 s. A
    // negative remainder shows as zero.
    EXPECT_EQ(game::CoinDailyReward::TimerText((5 * 3600 + 3 * 60 + 7) * 1000LL + 800), "05:03:07");
    EXPECT_EQ(game::CoinDailyReward::TimerText(30 * 1000), "00:00:30");
    EXPECT_EQ(game::CoinDailyReward::TimerText(-5), "00:00:00");
}

TEST_F(DailyTest, OfflineTheLabelSaysFreeAndATapSaysNoInternet) {
    time->isLoadedSuccessfully = false;
    std::vector<std::string> toasts;
    vars.OnShowNotiAlert.Subscribe([&](const std::string& t) { toasts.push_back(t); });
    Build();
    // Offline the reward is not available although the label still reads as free, so the tap has
    // to give the reason.
    EXPECT_FALSE(daily->available());
    EXPECT_EQ(daily->text->text(), game::CoinDailyReward::kFreeText);
    daily->button->onClick.Invoke();
    EXPECT_EQ(toasts, std::vector<std::string>{"No internet connection!"});
}

// UTC+7, claimed at 10:00 local (03:00 UTC): about 14 h to local midnight; free again then.
TEST_F(DailyTest, TheCountdownRunsToLocalMidnightAndRaisesTheBadge) {
    // The zone function returns an offset in minutes, here 420. Device time 03:00 UTC and network
    // time 10:00 local then describe the same moment.
    game::TimeManager::SetLocalZone([](const engine::DateTime&) { return 7 * 60; });
    game::TimeManager::SetDeviceUtcStart(engine::DateTime::FromParts(2025, 3, 10, 3));
    time->isLoadedSuccessfully = true;
    time->currentDateTime = *engine::DateTime::FromParts(2025, 3, 10, 10);
    engine::PlayerPrefs::SetString("DailyCoinReward", "03/10/2025 03:00:00 AM");
    Build();
    engine.StepFrames(1);
    EXPECT_FALSE(daily->available());
    const std::string shown = daily->text->text();
    // Just the hour is compared, because the minutes and seconds depend on how much time the
    // stepped frame took.
    EXPECT_EQ(shown.substr(0, 3), "13:");  // 13:59:59 once a frame has passed
    auto* badge = daily->gameObject()->GetComponent<game::NotiDailyCoin>();
    EXPECT_FALSE(badge->noti->activeSelf());
    std::vector<std::string> toasts;
    vars.OnShowNotiAlert.Subscribe([&](const std::string& t) { toasts.push_back(t); });
    daily->button->onClick.Invoke();
    EXPECT_EQ(toasts, std::vector<std::string>{"Comeback tomorrow"});
    // Past local midnight on the network clock.
    time->currentDateTime = *engine::DateTime::FromParts(2025, 3, 11, 0, 0, 1);
    // Local 00:00:01 on the 11th is 17:00:01 UTC on the 10th, still the UTC day of the claim. The
    // reward is free again because the local day has changed.
    engine.StepFrames(2);
    EXPECT_TRUE(daily->available());
    EXPECT_TRUE(badge->noti->activeSelf());
    EXPECT_EQ(daily->text->text(), game::CoinDailyReward::kFreeText);
    // TearDown resets the device date but not the zone, which is static too.
    game::TimeManager::SetLocalZone(nullptr);
}

TEST_F(DailyTest, TheClaimGrantsFourHundredCoinsQueuesTheRewardAndStoresTheUtcDate) {
    // Thirty seconds before UTC midnight. The single frame stepped below takes less than a second,
    // so the stored claim still reads 11:59:30 PM on the 10th.
    game::TimeManager::SetDeviceUtcStart(engine::DateTime::FromParts(2025, 3, 10, 23, 59, 30));
    time->isLoadedSuccessfully = true;
    auto* ads = testsupport::InstallKernel();
    ads->videoReady = true;
    auto* data = engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>(vars);
    engine.StepFrames(1);
    // Loaded before the balance is read, so that the difference of 400 comes from the claim alone.
    data->Load();
    const int before = vars.coin.Value();
    Build();
    ASSERT_TRUE(daily->available());
    // The video, the coins and the stored date all have to be done when Invoke returns, since no
    // frame is stepped before the checks.
    daily->button->onClick.Invoke();
    EXPECT_EQ(ads->videos, 1);
    EXPECT_EQ(vars.coin.Value(), before + 400);
    EXPECT_FALSE(daily->available());
    EXPECT_EQ(engine::PlayerPrefs::GetString("DailyCoinReward"), "03/10/2025 11:59:30 PM");
    EXPECT_FALSE(daily->CanNoti());
}

}  // namespace
}  // namespace hometest
