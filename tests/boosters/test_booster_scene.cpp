// The booster bar, the booster popups and the level-1 tutorial in the game's own
// scene on a fake clock, over hand-made level files.
#include "tests/endpopups/SceneFixture.h"

#include <algorithm>
#include <climits>

#include "game/Boosters/BoosterBase.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/SOManager.h"
#include "game/Managers/TutorialManager.h"
#include "game/Managers/TutorialManagerHand.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/Objects/ParkingSpace.h"
#include "game/Popups/PopupBooster.h"
#include "game/Popups/PopupShop.h"
#include "game/Popups/PopupTutLv1.h"
#include "game/Popups/PopupUnlockBooster.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Factory.h"
#include "game/Managers/CanvasManager.h"
#include "game/UI/ClickedButton.h"
#include "tests/support/AnalyticsSupport.h"

namespace {

using game::BoosterType;

// Opens the scene on a chosen level and reaches the boosters by two routes: presses go through the
// UI by path, while stock and state are read from the button or the saved record. The helpers look
// up singletons, so the scene has to be open before they are used.
class BoosterScene : public endtest::SceneTest {
public:
    // Levels 1..n as small winnable boards (n colours each) and the scene on level `level`.
    void OpenLevel(int level, int levels = 12, int colours = 3) {
        // The first colours entries are taken, so the default of 3 gives Blue, Green and Red. The
        // count must stay within 0 to 5, the size of this table.
        const game::ObjectColor all[] = {game::ObjectColor::Blue, game::ObjectColor::Green, game::ObjectColor::Red,
                                         game::ObjectColor::Yellow, game::ObjectColor::Pink};
        for (int n = 1; n <= levels; ++n) WinnableLevel(n, std::vector<game::ObjectColor>(all, all + colours));
        options.level = level;
        Open();
        // walkedIn_ is not cleared here. A test that opens a level twice has to reset it first, or
        // this wait ends at once on the earlier walk-in. A failed ASSERT leaves just this helper,
        // and the test body goes on.
        ASSERT_TRUE(StepUntil([&] { return walkedIn_; }, 20)) << "the passengers never walked in";
    }
    // Adds the walk-in listener on top of the base class's Open, so tests that write their own
    // levels can call this directly and wait on walkedIn_ themselves.
    void Open() {
        SceneTest::Open();
        vars.OnStartMoveCar.Subscribe([this] { walkedIn_ = true; });
    }
    // Raised again for the next level start.
    bool walkedIn_ = false;

    game::BoosterManager* Bar() const { return game::BoosterManager::Instance(); }
    game::BoosterBase* Button(BoosterType t) const { return Bar() ? Bar()->GetBooster(t) : nullptr; }
    std::string Path(BoosterType t) const { return "BoosterBar/" + game::EnumName(t); }
    // Reads the saved record, not the button, so comparing it with Amount() shows whether a change
    // reached the record. A missing row gives -999, which no test here expects as a stock.
    int Stock(BoosterType t) const {
        const game::Booster* b = game::DataManager::Instance()->playerData.FindBooster(t);
        return b ? b->amount : -999;
    }
    // Writes the raw number, negatives included, and then has the button reload from the record.
    // The record must already hold a row for the booster.
    void SetStock(BoosterType t, int n) {
        game::DataManager::Instance()->playerData.FindBooster(t)->amount = n;
        Button(t)->LoadData();
    }
    // Steps two frames after the press, also when the press failed, so checks that follow see its
    // effects. Tests that count frames exactly call UiTest::Click instead.
    bool Click(const std::string& path) {
        const bool ok = engine::ui::UiTest::Click(path);
        E().StepFrames(2);
        return ok;
    }
    // An absent popup stack or label reads as an empty string, so a toast check fails on the
    // comparison and not on a null pointer.
    std::string Toast() const { return Stack() && Stack()->notiText ? Stack()->notiText->text() : ""; }
};

// Level 12 is late enough for the four boosters to be unlocked, and the stock of 1 is there
// without the test granting anything.
TEST_F(BoosterScene, BarShowsOneOfEachUnlockedOnALateLevel) {
    OpenLevel(12);
    const BoosterType order[] = {BoosterType::sorting_guest, BoosterType::shuffle_car, BoosterType::parking_vip,
                                 BoosterType::magnet};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        game::BoosterBase* b = Button(order[i]);
        ASSERT_TRUE(b);
        EXPECT_EQ(Bar()->boosterBases[i], b);  // bar order
        EXPECT_TRUE(b->gameObject()->activeSelf());
        EXPECT_FALSE(b->IsLocking());
        EXPECT_EQ(b->Amount(), 1);
        // The label is checked besides Amount(), since the number on screen is set separately from
        // the value.
        EXPECT_EQ(engine::ui::UiTest::TextOf(Path(order[i]) + "/Unlock/Badge/Amount"), "1");
    }
}

TEST_F(BoosterScene, EachBoosterPressedThroughTheUiTakesEffect) {
    OpenLevel(12);
    const int used = vars.useBoosterCount.Value();
    // Sort: the queue is sorted (the front group keeps its place on this board), one used.
    ASSERT_TRUE(Click(Path(BoosterType::sorting_guest)));
    EXPECT_EQ(Button(BoosterType::sorting_guest)->Amount(), 0);
    EXPECT_EQ(Stock(BoosterType::sorting_guest), 0);  // saved in the record
    EXPECT_EQ(vars.useBoosterCount.Value(), used + 1);
    // Shuffle: the cars' colours are dealt again, the colour count per colour kept.
    std::map<int, int> before, after;
    // Counts cars per colour. Equal maps before and after mean that colours may change hands
    // between cars, but none is gained or lost.
    for (game::Car* c : game::ParkingLotManager::Instance()->carsInGame) ++before[static_cast<int>(c->Color())];
    ASSERT_TRUE(Click(Path(BoosterType::shuffle_car)));
    ASSERT_TRUE(StepUntil([&] { return !vars.isBlockInteract.Value(); }, 10));  // the passes are over
    for (game::Car* c : game::ParkingLotManager::Instance()->carsInGame) ++after[static_cast<int>(c->Color())];
    EXPECT_EQ(before, after);
    EXPECT_EQ(Button(BoosterType::shuffle_car)->Amount(), 0);
    // VIP: the next car goes to the VIP bay; the button greys until that car leaves.
    ASSERT_TRUE(Click(Path(BoosterType::parking_vip)));
    EXPECT_TRUE(vars.isSelectingVipCar.Value());
    EXPECT_TRUE(Button(BoosterType::parking_vip)->CanClick());  // greyed
    // No car is chosen in this test, so the selection is ended by hand before the magnet is
    // pressed.
    vars.isSelectingVipCar = false;
    // Magnet: the next car is pulled into a free bay.
    ASSERT_TRUE(Click(Path(BoosterType::magnet)));
    EXPECT_TRUE(vars.isUsingMagnet.Value());
    EXPECT_EQ(Button(BoosterType::magnet)->Amount(), 0);
    // Sort, shuffle, VIP and magnet make four uses, so the VIP counts as used when it is armed,
    // before a car has been picked.
    EXPECT_EQ(vars.useBoosterCount.Value(), used + 4);
}

// Starting from 3, the first press leaves 2, and the direct Use() while the selection is armed
// must leave it at 2.
TEST_F(BoosterScene, VipPressedWhileArmedTakesNoSecondBoosterAndTheNextLevelUngreysIt) {
    OpenLevel(12);
    SetStock(BoosterType::parking_vip, 3);
    ASSERT_TRUE(Click(Path(BoosterType::parking_vip)));
    // The dim mask covers the bar while the VIP move is aimed; a press that still gets
    // through must not take a second booster.
    Button(BoosterType::parking_vip)->Use();
    EXPECT_EQ(Button(BoosterType::parking_vip)->Amount(), 2);
    Bar()->ResetData();  // what a level start does
    // False is the ungreyed state here; right after a VIP press the same call returns true.
    EXPECT_FALSE(Button(BoosterType::parking_vip)->CanClick());
}

// An empty booster swaps its number for the plus sign, and a press leads to the popup for that
// same type.
TEST_F(BoosterScene, AnEmptyBoosterShowsPlusAndOpensTheBoosterPopup) {
    OpenLevel(12);
    SetStock(BoosterType::magnet, 0);
    EXPECT_TRUE(Button(BoosterType::magnet)->plusObj->activeSelf());
    EXPECT_FALSE(Button(BoosterType::magnet)->amountText->gameObject()->activeSelf());
    ASSERT_TRUE(Click(Path(BoosterType::magnet)));
    ASSERT_TRUE(StepUntil([&] { return Top<game::PopupBooster>() != nullptr; }, 2));
    EXPECT_EQ(Top<game::PopupBooster>()->type(), BoosterType::magnet);
    EXPECT_TRUE(Top<game::PopupBooster>()->HasInfo());
}

TEST_F(BoosterScene, ARecordWithANegativeStockCountsAsNoneAndAddSaturates) {
    OpenLevel(12);
    SetStock(BoosterType::shuffle_car, -5);
    EXPECT_EQ(Button(BoosterType::shuffle_car)->Amount(), 0);
    Button(BoosterType::shuffle_car)->Add(2, game::EarnBy::Iap, true, false);
    // The negative stock counts as 0 before the add, so the result is 2 and not -5 + 2 = -3.
    EXPECT_EQ(Stock(BoosterType::shuffle_car), 2);
    Button(BoosterType::shuffle_car)->Add(INT_MAX, game::EarnBy::Coin, true, false);
    // 2 + INT_MAX does not fit in an int, so the sum stops at INT_MAX; a plain signed addition
    // would overflow, which is undefined in C++.
    EXPECT_EQ(Stock(BoosterType::shuffle_car), INT_MAX);
    // Bought to use at once: one added, one used.
    SetStock(BoosterType::magnet, 0);
    Bar()->AddBooster(BoosterType::magnet, 1, game::EarnBy::Ads, true, true);
    // The stock goes from 0 to 1 and back to 0, so the magnet flag below is what shows that the
    // booster was really used.
    EXPECT_EQ(Stock(BoosterType::magnet), 0);
    EXPECT_TRUE(vars.isUsingMagnet.Value());
}

TEST_F(BoosterScene, AUseSendsItsThreeEventsAndAnAddItsEarnBySpendItem) {
    OpenLevel(12);
    testsupport::InstallKernel(false);  // analytics ready at once
    // Remembers how many records exist already, so the trail covers this press and not what
    // opening the level sent.
    const size_t from = testsupport::Recorder().Records().size();
    ASSERT_TRUE(Click(Path(BoosterType::shuffle_car)));
    const auto trail = testsupport::Trail(from);
    // The events are looked up by name, so their order in the trail does not matter to the test.
    for (const char* e : {"firebase:use_booster_ua", "firebase:use_booster", "appsflyer:use_booster",
                          "firebase:spend_virtual_currency"})
        EXPECT_NE(std::find(trail.begin(), trail.end(), e), trail.end()) << e;
    const auto use = testsupport::Events("use_booster").back();
    EXPECT_EQ(testsupport::Param(use, "level"), "12");
    const auto spend = testsupport::Events("spend_virtual_currency").back();
    EXPECT_EQ(testsupport::Param(spend, "virtual_currency_name"), "shuffle_car");
    EXPECT_EQ(testsupport::Param(spend, "virtual_currency_type"), "booster");
    EXPECT_EQ(testsupport::Param(spend, "value"), "1");
    EXPECT_EQ(testsupport::Param(spend, "screen"), "ingame");
    EXPECT_EQ(testsupport::Param(spend, "placement"), "ingame");

    // How a booster was earned shows in item_type and item_id. A booster earned by Iap leaves both
    // empty, while the other parameters checked below are the same for the three rows.
    struct EarnCase {
        game::EarnBy by;
        const char* itemType;
        const char* itemId;
    };
    const EarnCase cases[] = {{game::EarnBy::Coin, "currency", "coin"},
                              {game::EarnBy::Ads, "ads", "rwd_ads"},
                              {game::EarnBy::Iap, "", ""}};
    for (const EarnCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.by));
        const size_t before = testsupport::Events("earn_virtual_currency").size();
        Button(BoosterType::magnet)->Add(2, c.by, true, false);
        const auto earns = testsupport::Events("earn_virtual_currency");
        // An add of 2 sends a single event whose value is 2, not one event per piece.
        ASSERT_EQ(earns.size(), before + 1);
        const auto& earn = earns.back();
        EXPECT_EQ(testsupport::Param(earn, "virtual_currency_name"), "magnet");
        EXPECT_EQ(testsupport::Param(earn, "virtual_currency_type"), "booster");
        EXPECT_EQ(testsupport::Param(earn, "value"), "2");
        EXPECT_EQ(testsupport::Param(earn, "placement"), "magnet");
        EXPECT_EQ(testsupport::Param(earn, "source"), "non_iap");
        EXPECT_EQ(testsupport::Param(earn, "item_type"), c.itemType);
        EXPECT_EQ(testsupport::Param(earn, "item_id"), c.itemId);
        EXPECT_EQ(testsupport::Param(earn, "is_first_buy"), "false");
    }
    // Unlogged adds (shop grants) send nothing.
    const size_t earned = testsupport::Events("earn_virtual_currency").size();
    // The third argument turns the event off, while the booster is still added.
    Button(BoosterType::magnet)->Add(1, game::EarnBy::Iap, false, false);
    EXPECT_EQ(testsupport::Events("earn_virtual_currency").size(), earned);
}

// Builds its own button on the popup canvas, so the tracking component is tested apart from the
// game's popups. The name given to CreateButton is also the path that Click uses.
TEST_F(BoosterScene, ATrackedButtonReportsItsIconClick) {
    OpenLevel(12);
    testsupport::InstallKernel(false);
    // Puts 12 in the saved record, the value the event's level parameter is expected to carry.
    game::DataManager::Instance()->playerData.saveLevelData.currentLevel = 12;
    engine::ui::Button* btn = engine::ui::CreateButton(
        "Tracked", game::CanvasManager::Instance()->CanvasPopup()->gameObject(), "x");
    // Anchored in the middle of the canvas with a size of 200 by 200, so the button has an area
    // that can be pressed.
    engine::ui::Place(engine::ui::GetRect(btn->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* feel = btn->gameObject()->AddComponent<game::ClickedButton>();
    feel->tracking = true;
    feel->iconName = "policy", feel->screen = "ingame", feel->placement = "settings";
    const size_t before = testsupport::Events("click_icon_shortcut").size();
    ASSERT_TRUE(Click("Tracked"));
    const auto sent = testsupport::Events("click_icon_shortcut");
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(testsupport::Param(sent.back(), "shortcut"), "policy");
    EXPECT_EQ(testsupport::Param(sent.back(), "placement"), "settings");
    EXPECT_EQ(testsupport::Param(sent.back(), "level"), "12");
}

// The magnet has to check for a bay before it takes anything: the button's count, the saved stock,
// the use counter and the magnet flag all stay as they were.
TEST_F(BoosterScene, MagnetWithNoFreeBayToastsAndKeepsItsStock) {
    OpenLevel(12);
    for (game::ParkingSpace* bay : game::ParkingLotManager::Instance()->parkingSpaces)
        if (bay->CurrentStatus() == game::ParkingSpaceStatus::Empty) bay->ChangeSpaceStatus(game::ParkingSpaceStatus::Busy);
    const int used = vars.useBoosterCount.Value();
    ASSERT_TRUE(Click(Path(BoosterType::magnet)));
    EXPECT_EQ(Toast(), "No empty space!");
    EXPECT_EQ(Button(BoosterType::magnet)->Amount(), 1);
    EXPECT_EQ(Stock(BoosterType::magnet), 1);
    EXPECT_FALSE(vars.isUsingMagnet.Value());
    EXPECT_EQ(vars.useBoosterCount.Value(), used);
}

// One state of the player around the unlock level of the sort booster. playCount matters on that
// level itself, where a first play is still locked and a replay is not.
struct UnlockCase {
    const char* name;
    int level;
    int playCount;  // the record's count after the level start
    bool locked;
};

TEST_F(BoosterScene, UnlockRuleByLevelAndPlay) {
    OpenLevel(12);
    game::BoosterBase* sort = Button(BoosterType::sorting_guest);  // unlocks on level 3
    ASSERT_EQ(sort->LevelUnlock(), 3);
    const UnlockCase cases[] = {{"below", 2, 1, true},
                                {"its level, first play", 3, 1, true},
                                {"its level, a replay", 3, 2, false},
                                {"above", 4, 1, false}};
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The level comes from the game variables and the play count from the saved record. Both
        // are set before LoadData(), which works out the lock again.
        vars.currentLevel = c.level;
        game::DataManager::Instance()->playerData.saveLevelData.playCount = c.playCount;
        sort->LoadData();
        EXPECT_EQ(sort->IsLocking(), c.locked);
        EXPECT_EQ(sort->lockObj->activeSelf(), c.locked);
        EXPECT_EQ(sort->unlockObj->activeSelf(), !c.locked);
        // Being locked and being announced differ: level 2 is locked but announces nothing, and
        // level 3 on its first play is both. With a play count of 2 the booster is open and no
        // longer announced.
        const bool firstPlayHere = c.level == 3 && c.playCount < 2;
        EXPECT_EQ(Bar()->GetUnlockingBooster() == sort, firstPlayHere);
    }
    EXPECT_EQ(game::FormatLockToast(5), "Unlock on level 5");
    // Level 4 is one below the level named in the toast, so a press on the locked shuffle gives
    // that text and must not open the buying popup.
    vars.currentLevel = 4;
    Button(BoosterType::shuffle_car)->LoadData();
    ASSERT_TRUE(Click(Path(BoosterType::shuffle_car)));
    EXPECT_EQ(Toast(), "Unlock on level 5");
    EXPECT_EQ(Top<game::PopupBooster>(), nullptr);
}

// On the first play of its level the booster is visible but locked, and it stays so until the
// flight started by the claim button has landed.
TEST_F(BoosterScene, LevelThreeFirstPlayAnnouncesTheSortAndTheFlightUnlocksIt) {
    OpenLevel(3);
    EXPECT_TRUE(Button(BoosterType::sorting_guest)->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return Top<game::PopupUnlockBooster>() != nullptr; }, 2));
    game::PopupUnlockBooster* popup = Top<game::PopupUnlockBooster>();
    EXPECT_EQ(popup->type(), BoosterType::sorting_guest);
    EXPECT_TRUE(Button(BoosterType::sorting_guest)->IsLocking());
    E().StepFrames(60);  // the claim button pops in
    // Game time is stopped on purpose: the flight has to finish on real frame time, or a paused
    // game would leave the booster locked.
    engine::Time::SetTimeScale(0);
    // Pressed without the Click helper, which would add two frames to the flight and blur the
    // timing checked below.
    ASSERT_TRUE(engine::ui::UiTest::Click("PopupUnlockBooster/Panel/BtnClaim"));
    EXPECT_TRUE(popup->Flying());
    E().StepFrames(45, 1.0 / 60);  // 0.75 s: still flying
    EXPECT_TRUE(Button(BoosterType::sorting_guest)->IsLocking());
    // 45 + 8 = 53 frames at 1/60 s make about 0.88 s, just beyond the landing.
    E().StepFrames(8, 1.0 / 60);  // past 0.8 s
    EXPECT_FALSE(Button(BoosterType::sorting_guest)->IsLocking());
    EXPECT_FALSE(vars.isBlockInteract.Value());
    E().StepFrames(60);
    EXPECT_EQ(Top<game::PopupUnlockBooster>(), nullptr);
}

TEST_F(BoosterScene, TwoBoostersUnlockingOnOneLevelAreBothAnnouncedInBarOrder) {
    OpenLevel(12);
    game::SOManager* so = game::SOManager::Instance();
    // Works on a copy of the table, so the two changed unlock levels do not alter the original
    // object that the manager pointed to.
    auto table = std::make_shared<game::BoosterSO>(*so->boosterSO);
    for (game::BoosterInfo& row : table->boosters)
        if (row.type == BoosterType::magnet || row.type == BoosterType::shuffle_car) row.levelUnlock = 12;
    so->boosterSO = table;
    // The bar has to load the new table and reset before it can see two boosters unlocking on the
    // current level.
    Bar()->LoadBooster();
    Bar()->ResetData();
    ASSERT_EQ(Bar()->GetUnlockingBoosters().size(), 2u);
    // Called once for both boosters: claiming the first popup must bring up the second without
    // another call.
    Bar()->CheckUnlockBooster();
    for (BoosterType t : {BoosterType::shuffle_car, BoosterType::magnet}) {
        SCOPED_TRACE(game::EnumName(t));
        ASSERT_TRUE(StepUntil([&] { return Top<game::PopupUnlockBooster>() != nullptr; }, 2));
        EXPECT_EQ(Top<game::PopupUnlockBooster>()->type(), t);
        E().StepFrames(60);
        ASSERT_TRUE(engine::ui::UiTest::Click("PopupUnlockBooster/Panel/BtnClaim"));
        ASSERT_TRUE(StepUntil([&] { return !Button(t)->IsLocking(); }, 2));
        // Gives the claimed popup time to leave, so the next wait does not find it still on top.
        E().StepFrames(30);
    }
}

TEST_F(BoosterScene, BoosterPopupBuysWithExactCoinsAndKeepsTheCoinsWhenShort) {
    OpenLevel(12);
    SetStock(BoosterType::shuffle_car, 0);
    // Read from the table, so the test keeps testing one coin short and the exact price if the
    // price changes.
    const int cost = game::SOManager::Instance()->GetBoosterInfo(BoosterType::shuffle_car)->cost;
    // One coin short: the shop opens over the booster popup, which stays underneath.
    vars.coin = cost - 1;
    ASSERT_TRUE(Click(Path(BoosterType::shuffle_car)));
    ASSERT_TRUE(StepUntil([&] { return Top<game::PopupBooster>() != nullptr; }, 2));
    E().StepFrames(30);
    ASSERT_TRUE(Click("PopupBooster/Panel/BtnBuy"));
    // A refused purchase must not take part of the coins either.
    EXPECT_EQ(vars.coin.Value(), cost - 1);
    ASSERT_NE(Top<game::PopupShop>(), nullptr);
    E().StepFrames(30);
    ASSERT_TRUE(Click("PopupShop/Panel/BtnClose"));
    E().StepFrames(30);
    EXPECT_NE(Top<game::PopupBooster>(), nullptr);
    // No video: the toast, the popup stays.
    ASSERT_TRUE(Click("PopupBooster/Panel/BtnAds"));
    EXPECT_EQ(Toast(), game::ZorvanTracking::kNoVideoText);
    EXPECT_NE(Top<game::PopupBooster>(), nullptr);
    // Exact coins: 0 left, the booster added and used at once.
    const int used = vars.useBoosterCount.Value();
    vars.coin = cost;
    ASSERT_TRUE(Click("PopupBooster/Panel/BtnBuy"));
    EXPECT_EQ(vars.coin.Value(), 0);
    // One is bought and used at once, 0 + 1 - 1 = 0, so the use counter is what tells this apart
    // from a purchase that added nothing.
    EXPECT_EQ(Stock(BoosterType::shuffle_car), 0);
    EXPECT_EQ(vars.useBoosterCount.Value(), used + 1);
    EXPECT_TRUE(StepUntil([&] { return Top<game::PopupBooster>() == nullptr; }, 2));
}

TEST_F(BoosterScene, BoosterPopupVideoAddsOneAndUsesIt) {
    OpenLevel(12);
    // Set before the popup is opened, since without a ready video the ads button shows a toast
    // instead.
    testsupport::InstallKernel()->videoReady = true;  // a video that rewards at once
    SetStock(BoosterType::sorting_guest, 0);
    ASSERT_TRUE(Click(Path(BoosterType::sorting_guest)));
    ASSERT_TRUE(StepUntil([&] { return Top<game::PopupBooster>() != nullptr; }, 2));
    E().StepFrames(30);
    const int used = vars.useBoosterCount.Value();
    ASSERT_TRUE(Click("PopupBooster/Panel/BtnAds"));
    // No waiting is needed beyond the two frames in Click, because the reward arrives during the
    // press.
    EXPECT_EQ(vars.useBoosterCount.Value(), used + 1);
    EXPECT_EQ(Stock(BoosterType::sorting_guest), 0);
}

// The target is the first usable booster with stock, else the first usable one, else none; a
// locked button is not usable.
TEST_F(BoosterScene, HintArrowPrefersStockThenAnyUsableAndStandsStillWhenPaused) {
    OpenLevel(12);
    game::BoosterManager* bar = Bar();
    // Adding the negated amount empties each button through the normal path, with the event turned
    // off.
    for (auto* b : bar->boosterBases) b->Add(-b->Amount(), game::EarnBy::Iap, false, false);
    EXPECT_EQ(bar->HintTarget(), Button(BoosterType::sorting_guest));  // all empty: the first usable
    Button(BoosterType::parking_vip)->Add(1, game::EarnBy::Iap, false, false);
    // The VIP comes after the sort in the bar but is chosen, because it has stock and the sort has
    // none.
    EXPECT_EQ(bar->HintTarget(), Button(BoosterType::parking_vip));
    Button(BoosterType::parking_vip)->LockInteract(true);
    EXPECT_EQ(bar->HintTarget(), Button(BoosterType::sorting_guest));
    for (auto* b : bar->boosterBases) b->LockInteract(true);
    EXPECT_EQ(bar->HintTarget(), nullptr);
    // The buttons must be unlocked again, or the arrow below would have no target.
    for (auto* b : bar->boosterBases) b->LockInteract(false);

    // Setting the variable is enough to create the arrow, which becomes a child of the target
    // button and so moves with it.
    vars.isNavBooster = true;
    ASSERT_TRUE(bar->arrow);
    EXPECT_EQ(bar->arrow->transform().parent(), &Button(BoosterType::parking_vip)->transform());
    engine::Time::SetTimeScale(0);
    // The scale is compared across 30 paused frames, so the arrow's animation has to follow scaled
    // game time.
    const engine::Vec3 scale = bar->arrow->transform().localScale();
    E().StepFrames(30);
    EXPECT_EQ(bar->arrow->transform().localScale(), scale);
    engine::Time::SetTimeScale(1);
    E().StepFrames(30);
    EXPECT_NEAR(bar->arrow->transform().localScale().x, 1.0f, 1e-3);  // scaled in after 0.3 s
    vars.isNavBooster = false;
    EXPECT_EQ(bar->arrow, nullptr);
}

// ---- tutorial ----

class TutorialScene : public BoosterScene {
public:
    game::TutorialManager* Tut() const { return game::TutorialManager::Instance(); }
    // Null when the panel is not in the scene, which some tests expect.
    game::PopupTutLv1* Panel() const {
        engine::GameObject* go = engine::ui::UiTest::Find("PopupTutLv1");
        return go ? go->GetComponent<game::PopupTutLv1>() : nullptr;
    }
    // Skips marked cars that are parked or driving, so after a tap the car of an earlier step is
    // not returned again.
    game::Car* Marked() const {
        for (game::Car* c : game::ParkingLotManager::Instance()->carsInGame)
            if (c->isTutCar && !game::ParkingLotManager::Instance()->IsParked(c) && !c->IsMoving()) return c;
        return nullptr;
    }
    // The ASSERT ends this helper alone. A test that goes on afterwards would see a step that did
    // not advance.
    void TapMarked() {
        game::Car* car = Marked();
        ASSERT_TRUE(car);
        engine::Input::InjectClick(game::GameplayManager::Instance()->cam->WorldToScreen(car->transform().position()));
        E().StepFrames(3);
    }
};

TEST_F(TutorialScene, StepsForThreeFourAndFiveGroupsEndOnTheClosingTextWithOneMilestone) {
    for (int groups : {3, 4, 5}) {
        SCOPED_TRACE(groups);
        Restart();
        // Still true from the previous round; without the reset OpenLevel would not wait for the
        // new walk-in.
        walkedIn_ = false;
        OpenLevel(1, 2, groups);
        ASSERT_TRUE(Tut()->isTut);
        // The step count is capped at kClosingStep, so on a board with more groups than that the
        // tutorial ends while untapped cars remain.
        const int steps = std::min(groups, game::TutorialManager::kClosingStep);
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(Tut()->colorIndex, step);
            ASSERT_TRUE(Panel());
            EXPECT_EQ(Panel()->Shown(), step);
            EXPECT_TRUE(Tut()->handTut->IsShown());
            TapMarked();
            EXPECT_FALSE(Tut()->handTut->IsShown());  // hidden while the car drives off
            E().StepFrames(30);                       // 0.5 s > 0.35 s
        }
        EXPECT_FALSE(Tut()->isTut);
        // One milestone for the whole tutorial, however many steps it had.
        EXPECT_EQ(Tut()->milestonesSent(), 1);
        ASSERT_TRUE(Panel());
        EXPECT_EQ(Panel()->Shown(), static_cast<int>(game::PopupTutLv1::StepTexts().size()) - 1);
        EXPECT_FALSE(Tut()->handTut->IsShown());
    }
}

TEST_F(TutorialScene, OnlyTheMarkedCarAnswersAndTheStepWaitsWhilePaused) {
    OpenLevel(1, 2, 3);
    game::Car* marked = Marked();
    ASSERT_TRUE(marked);
    game::Car* other = nullptr;
    // Ends on the last car that is not marked; with three colours on the board there is one to
    // find.
    for (game::Car* c : game::ParkingLotManager::Instance()->carsInGame)
        if (c != marked) other = c;
    engine::Input::InjectClick(game::GameplayManager::Instance()->cam->WorldToScreen(other->transform().position()));
    E().StepFrames(3);
    EXPECT_FALSE(other->IsMoving());
    TapMarked();
    // Paused right after the tap. Sixty frames are about 1 s, longer than the 0.35 s step delay,
    // so an advance here would mean the delay ignores the pause.
    engine::Time::SetTimeScale(0);
    E().StepFrames(60);
    EXPECT_EQ(Tut()->colorIndex, 0);
    engine::Time::SetTimeScale(1);
    E().StepFrames(30);
    EXPECT_EQ(Tut()->colorIndex, 1);
}

// The replay happens after one finished step, so a leftover colorIndex of 1 or a leftover panel
// would show.
TEST_F(TutorialScene, AReplayMidTutorialStartsAtStepZeroAndLevelTwoHasNone) {
    OpenLevel(1, 2, 3);
    TapMarked();
    E().StepFrames(30);
    ASSERT_EQ(Tut()->colorIndex, 1);
    walkedIn_ = false;
    game::GameplayManager::Instance()->Replay();
    // Checked before a frame is stepped: the tutorial state is reset inside Replay(), while the
    // panel is given two frames to go.
    EXPECT_FALSE(Tut()->isTut);
    EXPECT_EQ(Tut()->colorIndex, 0);
    EXPECT_FALSE(Tut()->handTut->IsShown());
    E().StepFrames(2);
    EXPECT_EQ(Panel(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return walkedIn_; }, 20));
    EXPECT_TRUE(Tut()->isTut);
    EXPECT_EQ(Tut()->colorIndex, 0);

    // Raises the start events by hand with the level changed to 2 in between, so the tutorial sees
    // a second level without loading one.
    vars.OnStartLevel.Raise();
    vars.currentLevel = 2;
    vars.OnStartMoveCar.Raise();
    EXPECT_FALSE(Tut()->isTut);
    EXPECT_FALSE(Tut()->handTut->IsShown());
}

TEST_F(TutorialScene, ABlockedStepCarFinishesAtOnceWithTheMilestone) {
    // The first group's car faces the second's, which stands right in front of it.
    game::LevelData level;
    level.carDatas.push_back(Car(game::ObjectColor::Blue, 0));
    auto blocker = Car(game::ObjectColor::Green, 0);
    // Moved 2 units up, into the way of the first car, which stays where the helper put it.
    blocker->position = {0, 2.0f};
    level.carDatas.push_back(blocker);
    level.guestDatas.push_back({game::ObjectColor::Blue, 4});
    level.guestDatas.push_back({game::ObjectColor::Green, 4});
    Write(1, level);
    Write(2, level);
    options.level = 1;
    Open();
    ASSERT_TRUE(StepUntil([&] { return walkedIn_; }, 20));
    // Checks the premise: if the first car could move, the rest of the test would prove nothing.
    ASSERT_FALSE(game::ParkingLotManager::Instance()->carsInGame.front()->CanMove());
    // No tap was made. The tutorial ends by itself, since it would otherwise wait for a car that
    // cannot leave, and its milestone is still counted once.
    EXPECT_FALSE(Tut()->isTut);
    EXPECT_EQ(Tut()->milestonesSent(), 1);
    EXPECT_FALSE(Tut()->handTut->IsShown());
}

// The panel is optional: without it the tutorial still starts and the hand still points, so a
// missing template must not stop the first step.
TEST_F(TutorialScene, WithoutThePanelTemplateTheHandRunsAlone) {
    WinnableLevel(1, {game::ObjectColor::Blue, game::ObjectColor::Green});
    options.level = 1;
    Open();
    // Gone before the walk-in ends and the first step wants it.
    engine::Templates::Global().Register("Popups/PopupTutLv1", [](engine::GameObject*) { return nullptr; });
    ASSERT_TRUE(StepUntil([&] { return walkedIn_; }, 20));
    EXPECT_TRUE(Tut()->isTut);
    EXPECT_TRUE(Tut()->handTut->IsShown());
    EXPECT_EQ(Panel(), nullptr);
}

}  // namespace
