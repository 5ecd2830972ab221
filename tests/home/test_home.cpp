// Home: the level path, the starter offer, the bottom bar and the claim into the play button.
#include "tests/home/HomeFixture.h"

#include "game/Managers/DataManager.h"
#include "game/Popups/PopupShop.h"
#include "game/UI/HomeButton.h"
#include "game/UI/ToggleActive.h"
#include "game/UI/UIReward.h"
#include "game/UI/Widgets.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/ui/Text.h"

namespace hometest {
namespace {

using game::GameState;
using game::HomeBtnType;
using game::UINodeLevel;

TEST_F(HomeTest, WithoutALevelTheGameOpensOnHomeAndPlayEntersTheCurrentLevel) {
    OpenGame();
    EXPECT_EQ(vars.gameState.Value(), GameState::Home);
    // The offer opens by itself on Home, so it has to go before the button is tried; CloseStarter
    // also asserts that the stack is empty afterwards.
    CloseStarter();
    ASSERT_TRUE(Click("UIHome/BtnPlay"));
    EXPECT_EQ(vars.gameState.Value(), GameState::Ingame);
    EXPECT_EQ(vars.currentLevel.Value(), 1);
}

TEST_F(HomeTest, ALevelOnTheCommandLinePlaysItDirectly) {
    // Set before OpenGame, because the scene builders are handed the options while the scenes
    // load.
    options.level = 3;
    OpenGame();
    EXPECT_EQ(vars.gameState.Value(), GameState::Ingame);
    EXPECT_EQ(vars.currentLevel.Value(), 3);
    // The same wait CloseStarter gives the offer to appear on Home, so a missing popup here means
    // it was not opened, not that it was late.
    Settle();
    EXPECT_NE(TopName(), "PopupStarter");
}

TEST_F(HomeTest, ThePathShowsFiveLevelsFromTheSavedOneOnlyTheFirstWithItsDifficulty) {
    LevelWithDifficulty(12, game::Difficulty::Hard);
    // Level 13 is marked as well, so a path that showed the difficulty of later nodes would fail
    // at i = 1.
    LevelWithDifficulty(13, game::Difficulty::SuperHard);
    OpenGame();
    // Changed after opening, when the DataManager exists; UpdateNode is then called by hand so
    // that the nodes take the new level.
    game::DataManager::Instance()->playerData.saveLevelData.currentLevel = 12;
    auto* path = E().FindObjectOfType<game::UILevelHomeController>();
    ASSERT_NE(path, nullptr);
    path->UpdateNode();
    ASSERT_EQ(path->nodeLevelList.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // For i = 0 the node reads 12 and shows Hard; for i = 1 it reads 13 and stays Off although
        // its file says SuperHard; the last one reads 16.
        EXPECT_EQ(path->nodeLevelList[i]->levelText->text(), std::to_string(12 + i));
        EXPECT_EQ(path->nodeLevelList[i]->shown, i == 0 ? UINodeLevel::Shown::Hard : UINodeLevel::Shown::Off);
    }
}

TEST_F(HomeTest, TheStarterOfferOpensOnceALaunchAndNeverOnceGranted) {
    OpenGame();
    CloseStarter();
    // Leaves Home and comes back within one launch, which must not open the offer a second time.
    ASSERT_TRUE(Click("UIHome/BtnPlay"));
    Settle();
    vars.gameState = GameState::Home;
    Settle();
    EXPECT_NE(TopName(), "PopupStarter");

    Restart();
    for (int n = 1; n <= 3; ++n) WinnableLevel(n, {game::ObjectColor::Blue});
    // Key 7 in the list marks the starter as granted, the same key the widget table below hands
    // out. It is written before the game opens, so the first arrival on Home already finds it.
    engine::PlayerPrefs::SetString("item_purchased", "3,7");
    OpenGame();
    Settle();
    EXPECT_EQ(TopName(), "");
}

TEST_F(HomeTest, TheShopTabPushesTheShopAndDeselectingWithoutOneOnlyChangesItsLook) {
    OpenGame();
    CloseStarter();
    auto* hm = game::HomeManager::Instance();
    ASSERT_NE(hm, nullptr);
    game::HomeButton* shopTab = nullptr;
    // Found by Type and not by position, so the order of the bar's buttons is free to change.
    for (game::HomeButton* b : hm->homeButtons)
        if (b->Type == HomeBtnType::Shop) shopTab = b;
    ASSERT_NE(shopTab, nullptr);

    ASSERT_TRUE(Click("HomeBar/BtnShop"));
    Settle();
    EXPECT_EQ(TopName(), "PopupShop");
    EXPECT_EQ(hm->curPanel, HomeBtnType::Shop);
    ASSERT_TRUE(Click("HomeBar/BtnHome"));
    Settle();
    EXPECT_EQ(TopName(), "");
    EXPECT_EQ(hm->curPanel, HomeBtnType::Home);

    // No shop in the stack: the tab's look alone follows.
    shopTab->OnSelect(true);
    // Empties the stack while the tab still has its selected look, so the deselect below finds no
    // shop to dismiss.
    Stack()->QueuePopAll();
    Settle();
    shopTab->OnSelect(false);
    Settle();
    EXPECT_EQ(TopName(), "");
    // The cast is unchecked: it relies on the first onSelect entry being a ToggleScriptActive. Its
    // inactive target is the unselected look.
    EXPECT_FALSE(static_cast<game::ToggleScriptActive*>(shopTab->onSelect.at(0))->target->activeSelf());
}

// Over the shop, the reward popup of a purchase: a tab tap would pop it through the
// shop's dismissal. The bar leaves such taps alone.
TEST_F(HomeTest, ATabTapWithTheRewardPopupOverTheShopChangesNothing) {
    OpenGame();
    CloseStarter();
    ASSERT_TRUE(Click("HomeBar/BtnShop"));
    Settle();
    game::View::Data data;
    data.Add("rewards", std::vector<game::Reward>{game::Reward(game::RewardID::coin, game::RewardType::currency, 50)});
    Stack()->QueuePush(game::PopupConfig::PopupReward, std::move(data));
    Settle();
    ASSERT_EQ(TopName(), "PopupReward");
    // The results are left unasserted: what counts is the state after both taps, one towards
    // another tab and one towards Home.
    engine::ui::UiTest::Click("HomeBar/BtnCollection");
    engine::ui::UiTest::Click("HomeBar/BtnHome");
    Settle();
    EXPECT_EQ(TopName(), "PopupReward");
    // Two views are the shop below and the reward on top: nothing was popped and nothing pushed.
    EXPECT_EQ(Stack()->Stack().size(), 2u);
    EXPECT_EQ(game::HomeManager::Instance()->curPanel, HomeBtnType::Shop);
}

TEST_F(HomeTest, ALockedTabSaysComingSoonAndKeepsThePanel) {
    OpenGame();
    CloseStarter();
    std::vector<std::string> toasts;
    // Subscribed after the starter is closed, so the list holds what the tap raised; comparing the
    // whole vector also catches a second toast.
    vars.OnShowNotiAlert.Subscribe([&](const std::string& t) { toasts.push_back(t); });
    ASSERT_TRUE(Click("HomeBar/BtnLeaderboard"));
    EXPECT_EQ(toasts, std::vector<std::string>{"Coming soon"});
    EXPECT_EQ(game::HomeManager::Instance()->curPanel, HomeBtnType::Home);
}

TEST_F(HomeTest, AClaimSendsTheCoinsAtOnceAndTheBoostersIntoPlay0_15sApart) {
    OpenGame();
    CloseStarter();
    auto* home = E().FindObjectOfType<game::UIHome>();
    ASSERT_NE(home, nullptr);
    int releases = 0;
    // Counts the raises that carry true; a raise with false leaves the count alone.
    vars.OnUpdateCoinText.Subscribe([&](bool v) { releases += v ? 1 : 0; });
    auto item = [&](game::RewardID id) {
        auto* r = engine::ui::CreateUIObject("Item", Stack()->rootCanvas())->AddComponent<game::UIReward>();
        r->Init(id, "", 1);
        r->vars = &vars;
        return r;
    };
    home->ClaimRewards(std::vector<game::UIReward*>{item(game::RewardID::coin), item(game::RewardID::magnet),
                                                    item(game::RewardID::shuffer_car)});
    // Frames of 0.01 s are much finer than the 0.15 s gap, so the two boosters cannot land in the
    // same frame by rounding.
    const double dt = 0.01;
    E().StepSeconds(0.22, dt);
    EXPECT_EQ(releases, 0);    // the coins are in flight
    E().StepSeconds(0.4, dt);  // 0.62 s: the first booster has landed
    EXPECT_EQ(home->boostersLanded, 1);
    E().StepSeconds(0.1, dt);
    EXPECT_EQ(home->boostersLanded, 1);
    // The checks fall at 0.62, 0.72 and 0.78 s. With a gap of 0.15 s, the first landing lies
    // between about 0.57 and 0.62 s and the second between 0.72 and 0.78 s.
    E().StepSeconds(0.06, dt);
    EXPECT_EQ(home->boostersLanded, 2);
    E().StepSeconds(1.0, dt);
    EXPECT_EQ(releases, 1);  // the first coin to land released the counter
}

TEST_F(HomeTest, WidgetVisibilityTable) {
    // Widgets of their own, so each enabling applies the rule whatever screen shows.
    auto* starter = engine::GameObject::Create("Starter")->AddComponent<game::WidgetStarter>();
    starter->vars = &vars;
    auto* fun = engine::GameObject::Create("JustFun")->AddComponent<game::WidgetJustFun>();
    fun->vars = &vars;
    struct Case {
        GameState state;
        bool noAds, granted;
        bool starterShown, funShown;
    };
    // JustFun follows noAds alone. The starter on Home is hidden by a grant and ignores noAds; in
    // play, without a grant, it shows once noAds is set.
    const Case cases[] = {
        {GameState::Home, false, false, true, true},
        {GameState::Home, true, false, true, false},
        {GameState::Home, false, true, false, true},
        {GameState::Ingame, false, false, false, true},
        {GameState::Ingame, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + (c.noAds ? " noAds" : "") + (c.granted ? " granted" : ""));
        vars.gameState = c.state;
        vars.isNoAds = c.noAds;
        // The flag is captured by value, since the widget keeps this function after the loop's
        // case is gone.
        starter->purchasedKeys = [g = c.granted] { return g ? std::vector<int>{7} : std::vector<int>{}; };
        for (game::WidgetBase* w : std::initializer_list<game::WidgetBase*>{starter, fun}) {
            // A widget the previous row left active would not be enabled again by SetActive(true)
            // alone, so it is switched off first.
            w->gameObject()->SetActive(false);
            w->gameObject()->SetActive(true);
        }
        EXPECT_EQ(starter->gameObject()->activeSelf(), c.starterShown);
        EXPECT_EQ(fun->gameObject()->activeSelf(), c.funShown);
    }
    // While shown, buying the starter hides it; ads going off hides the other.
    vars.gameState = GameState::Home;
    vars.isNoAds = false;
    starter->purchasedKeys = [] { return std::vector<int>{}; };
    starter->gameObject()->SetActive(true);
    fun->gameObject()->SetActive(true);
    // purchasedKeys still returns an empty list, so it is the event itself that hides the starter.
    vars.OnBuyStarter.Raise();
    // Cannot be what hides the starter: the table's second row keeps it shown on Home with noAds
    // set.
    vars.isNoAds = true;
    EXPECT_FALSE(starter->gameObject()->activeSelf());
    EXPECT_FALSE(fun->gameObject()->activeSelf());
}

}  // namespace
}  // namespace hometest
