// The claim fly-in, the revive pack, the pack views' visibility, the single-pack offers,
// and a whole loss → shop → reward → coin flight in the game's own scenes.
#include "game/Managers/DataManager.h"
#include "game/Popups/PopupLose.h"
#include "game/Popups/PopupReward.h"
#include "game/Popups/PopupShop.h"
#include "game/UI/PlayEffect.h"
#include "game/UI/UICurrency.h"
#include "game/UI/UIReward.h"
#include "game/UI/UIShopPack.h"
#include "sdk/Kernel.h"
#include "sdk/Services/BasePurchaser.h"
#include "tests/endpopups/SceneFixture.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

using game::Reward;
using game::RewardID;
using game::RewardType;
using game::ShopItemKey;

// Adds to the purchase fixture a count of how often a pack was bought and a pooled reward item
// that can be handed to the claim fly-in.
class FlowTest : public PurchaseTest {
public:
    // Counts the matching entries instead of looking for one, so a pack charged twice shows as 2.
    // The two tests below that tap Buy twice rely on that.
    int Bought(ShopItemKey key) const {
        const std::vector<int> list = purchaser->GetListPurchased();
        return static_cast<int>(std::count(list.begin(), list.end(), game::ToInt(key)));
    }
    // Spawns from the object pool instead of creating an object, because the fly-in test reads the
    // end of a flight from IsSpawned: an item that has landed is back in the pool.
    game::UIReward* Item(RewardID id, int amount) {
        engine::GameObject* go = engine::ObjectPool::Get().SpawnLocal(game::UIReward::kTemplate, popupCanvas->gameObject());
        auto* item = go->GetComponent<game::UIReward>();
        item->Init(id, "", amount);
        return item;
    }
};

// The times checked below follow from one schedule: coins burst and magnet sets off at 0.2 s,
// shuffle sets off at 0.35 s, magnet lands at 0.6 s and shuffle at 0.75 s. Each call of at() stops
// shortly before or after one of these moments, so a change of delay or flight time needs new
// check times too.
TEST_F(FlowTest, TheFlyInBurstsTheCoinsAndSendsTheBoostersOneAfterAnother) {
    engine::GameObject* rcv = engine::ui::CreateUIObject("BoosterBar", popupCanvas->gameObject());
    auto* fx = rcv->AddComponent<game::PlayEffect>();
    fx->effect = engine::ui::CreateUIObject("Fx", rcv)->AddComponent<engine::ui::UIParticle>();
    home->boosterRcvPos = &rcv->transform();
    home->uiCoin = Counter()->GetIconTrf();
    vars.OnUpdateCoinText.Raise(false);
    // A negative value means that no release has been seen yet. The listener keeps the time of the
    // first true only, so later raises cannot overwrite it.
    double released = -1, t = 0;
    auto sub = vars.OnUpdateCoinText.Listen([&](bool v) {
        if (v && released < 0) released = t;
    });
    game::UIReward* coins = Item(RewardID::coin, 300);
    game::UIReward* magnet = Item(RewardID::magnet, 1);
    game::UIReward* shuffle = Item(RewardID::shuffer_car, 1);
    home->ClaimRewards({coins, magnet, shuffle});
    auto pooledOut = [](game::UIReward* r) { return engine::ObjectPool::Get().IsSpawned(r->gameObject()); };
    auto moving = [](game::UIReward* r) { return engine::Tweens::IsTweening(&r->transform()); };
    auto at = [&](double until) {
        // t is a sum of many small steps and may end a hair below the target. The margin keeps
        // such rounding from adding one more whole step.
        while (t < until - 1e-9) {
            engine.StepSeconds(kDt, kDt);
            t += kDt;
        }
    };
    at(0.18);
    EXPECT_TRUE(pooledOut(coins));
    EXPECT_FALSE(moving(magnet));
    at(0.24);
    EXPECT_FALSE(pooledOut(coins)) << "the coin item goes back at once; its coins fly on";
    EXPECT_TRUE(moving(magnet)) << "in the same instant as the coins";
    EXPECT_FALSE(moving(shuffle));
    at(0.4);
    EXPECT_TRUE(moving(shuffle)) << "0.15 s later";
    EXPECT_TRUE(pooledOut(magnet));
    at(0.66);
    EXPECT_FALSE(pooledOut(magnet)) << "landed 0.4 s after it set off";
    EXPECT_TRUE(fx->effect->isPlaying());
    EXPECT_TRUE(pooledOut(shuffle));
    at(0.8);
    EXPECT_FALSE(pooledOut(shuffle));
    at(1.5);
    EXPECT_NEAR(released, 0.2 + 0.82, 0.03) << "the first coin lands 0.82 s after the burst";
}

TEST_F(FlowTest, TheRevivePackOpensABayClosesTheOfferAndResumesWhenTheRewardCloses) {
    // The flag puts the game in its lost state before the offer is queued, and the half second
    // lets the offer finish opening before anything is tapped.
    vars.isGameOver = true;
    pm->QueuePush(PopupConfig::PopupOutOfSpace);
    Step(0.5);
    const int bays = OpenBays(), coins = vars.coin.Value();
    const int continues = game::GameplayManager::Instance()->numContinue;
    const std::string buy = "PopupOutOfSpace/Panel/SafetyNetBundle/Pack/BtnBuy";
    ASSERT_TRUE(Alive(buy));
    EXPECT_NE(UiTest::TextOf(buy), "") << "its price";
    ASSERT_TRUE(UiTest::Click(buy));
    // The result is ignored because the button may already be gone. What matters is that the
    // purchase count, the bays and the coins below show one purchase, not two.
    UiTest::Click(buy);  // a second tap as the offer closes
    EXPECT_EQ(Bought(ShopItemKey::SafetyNetBundle), 1);
    EXPECT_EQ(OpenBays(), bays + 1);
    EXPECT_EQ(vars.coin.Value(), coins + 3000);
    auto* reward = pm->GetScreen<game::PopupReward>(PopupConfig::PopupReward);
    ASSERT_NE(reward, nullptr);
    // The bay and the coins are granted at the purchase, but the game goes on only when the reward
    // closes. This flag marks the popup as belonging to a revive.
    EXPECT_TRUE(reward->isRevive);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"PopupReward"});
    EXPECT_EQ(game::GameplayManager::Instance()->numContinue, continues) << "not before the reward closes";
    Step(0.5);
    ASSERT_TRUE(UiTest::Click("PopupReward/Panel/BtnClaim"));
    // No time passes between the tap and this check, so the continue is counted by the claim
    // itself and not by the end of the closing animation.
    EXPECT_EQ(game::GameplayManager::Instance()->numContinue, continues + 1);
    Step(2.0);
    EXPECT_TRUE(StackNames().empty());
}

TEST_F(FlowTest, PackViewsShowByNoAdsGrantedKeysAndFreeBays) {
    engine::GameObject* parent = engine::ui::CreateUIObject("Rows", popupCanvas->gameObject());
    auto* justFun = game::UIShopPack::BuildRow(parent, ShopItemKey::JustFun, {900, 190}, &vars);
    auto* starter = game::UIShopPack::BuildRow(parent, ShopItemKey::StarterPack, {900, 190}, &vars);
    auto* compact = game::UIShopPack::BuildRow(parent, ShopItemKey::CompactBundle, {900, 190}, &vars);
    // BuildRow hands back the base view. The cast proves that the revive key builds its own kind
    // of row, whose content member is needed below.
    auto* revive = dynamic_cast<game::ReviveBundle*>(game::UIShopPack::BuildRow(parent, ShopItemKey::SafetyNetBundle, {900, 190}, &vars));
    ASSERT_NE(revive, nullptr);
    // The views decide what to show when they are enabled, so a change of data shows after this
    // toggle. Switching the parent leaves each row's own activeSelf as the row last set it, which
    // is why the checks read that flag.
    auto reenable = [&] {
        parent->SetActive(false);
        parent->SetActive(true);
    };
    reenable();
    EXPECT_TRUE(justFun->gameObject()->activeSelf());
    EXPECT_TRUE(starter->gameObject()->activeSelf());
    EXPECT_TRUE(revive->content->activeSelf());

    data->EnableNoAds();
    purchaser->GrantItem(game::ToInt(ShopItemKey::StarterPack), [](bool) {});
    // UnlockNextSpace chooses the bay itself, so b only decides whether one more unlock is made.
    // The VIP bay is left out, and the revive row must hide although that one was not opened here.
    for (game::ParkingSpace* b : objs.board->parkingSpaces)
        if (b->IsLock() && b != objs.board->vipParkingSpace) objs.board->UnlockNextSpace(game::EarnBy::Coin);
    reenable();
    EXPECT_FALSE(justFun->gameObject()->activeSelf()) << "ads removed";
    EXPECT_FALSE(starter->gameObject()->activeSelf()) << "key 7 among the granted keys";
    EXPECT_TRUE(compact->gameObject()->activeSelf()) << "other bundles stay";
    EXPECT_FALSE(revive->content->activeSelf()) << "no bay left to open";
}

TEST_F(FlowTest, TheStarterOfferGrantsOpensTheRewardAndTellsItsListeners) {
    int told = 0;
    auto sub = vars.OnBuyStarter.Listen([&] { ++told; });
    pm->QueuePush(PopupConfig::PopupStarter, game::View::Data().Add("isAuto", true));
    Step(0.5);
    // Joins three fields of the newest shown record, so one comparison checks how the offer was
    // opened, its name and the screen.
    EXPECT_EQ(Shown().back().openBy + Shown().back().name + Shown().back().screen, "autostarter_packhome");
    const int coins = vars.coin.Value();
    ASSERT_TRUE(UiTest::Click("PopupStarter/Panel/BtnBuy"));
    UiTest::Click("PopupStarter/Panel/BtnBuy");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Bought(ShopItemKey::StarterPack), 1) << "one buy per push";
    EXPECT_EQ(vars.coin.Value(), coins + 2000) << "granted before the reward popup closes";
    auto* reward = pm->GetScreen<game::PopupReward>(PopupConfig::PopupReward);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->uiRewards.size(), 5u) << "the pack's items but no-ads";
    EXPECT_EQ(StackNames(), std::vector<std::string>{"PopupReward"});
}

TEST_F(FlowTest, ClosingTheNoAdsOfferOverTheWinGoesOnWithoutACoinFlight) {
    vars.currentLevel = 4;
    vars.isGameOver = true;
    // Holds the coin counter before the win is added, so the counter still shows the old amount
    // while vars.coin has the new one. The last check can pass only if closing the offer lets go
    // of it.
    vars.OnUpdateCoinText.Raise(false);
    vars.coin = vars.coin.Value() + game::GameDefine::COIN_WIN;
    pm->QueuePush(PopupConfig::PopupWin);
    auto* win = pm->GetScreen<game::PopupWin>(PopupConfig::PopupWin);
    pm->QueuePush(PopupConfig::PopupNoAds);
    Step(0.5);
    ASSERT_TRUE(UiTest::Click("PopupNoAds/Panel/BtnClose"));
    // The next level starts within the tap, before any further step, and no coin has landed by
    // then.
    EXPECT_EQ(levelStarts, 1);
    EXPECT_EQ(win->coinsLanded(), 0);
    Step(1.0);
    EXPECT_EQ(Counter()->shown(), vars.coin.Value()) << "the held counter was released";
}

TEST_F(FlowTest, BuyingNoAdsOverTheLoseReplays) {
    pm->QueuePush(PopupConfig::PopupLose);
    pm->QueuePush(PopupConfig::PopupNoAds);
    Step(0.5);
    ASSERT_TRUE(UiTest::Click("PopupNoAds/Panel/BtnBuy"));
    EXPECT_TRUE(vars.isNoAds.Value());
    Step(1.0);
    EXPECT_EQ(levelStarts, 1) << "the lose popup's replay";
    // No-ads has nothing to fly to the counter, so the purchase goes straight to the replay
    // without a reward popup in between.
    EXPECT_EQ(pm->GetScreen(PopupConfig::PopupReward), nullptr);
}

// ---- the game's own scenes ----

class ShopSceneTest : public endtest::SceneTest {};

TEST_F(ShopSceneTest, ALossWithNoCoinsBuysCoinPackOneAndTheCounterCountsUpAfterTheFlight) {
    Restart();
    // Level 1 can be won and level 2 is built to be lost. Starting at 2 makes the rule-following
    // taps below end in the out-of-space offer.
    WinnableLevel(1, {game::ObjectColor::Blue});
    LostLevel(2);
    options.level = 2;
    E().RegisterScene("Loading", [this] {
        // The purchaser is made before the loading scene is built, so it is there when the shop
        // later needs it.
        ZorvanSdk::CreateKernelObject([](engine::GameObject* root) { ZorvanSdk::AddPurchaser(root); });
        game::BuildLoadingScene(vars, options);
    });
    E().RegisterScene("Game", [this] { game::BuildGameScene(vars, options); });
    E().LoadSceneNow("Loading");
    // The loading screen loads the record as it hands over; the coins go after that.
    StepUntil([this] { return E().activeScene() && E().activeScene()->name() == "Game"; }, 10.0);
    E().StepFrames(3);
    // With no coins the offer's buy button cannot be paid for, and the tap leads to the shop
    // instead of opening a bay.
    vars.coin = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            TapAsTheRuleSays();
            return Top<game::PopupOutOfSpace>() != nullptr;
        },
        60));
    E().StepSeconds(0.5, 1.0 / 60);
    ASSERT_TRUE(engine::ui::UiTest::Click("PopupOutOfSpace/Panel/BtnBuy"));
    ASSERT_TRUE(StepUntil([&] { return Top<game::PopupShop>() != nullptr; }, 1));
    E().StepSeconds(0.5, 1.0 / 60);
    ASSERT_TRUE(engine::ui::UiTest::Click("PopupShop/Panel/Scroll/Viewport/Content/Coin1/Pack/BtnBuy"));
    ASSERT_NE(Top<game::PopupReward>(), nullptr);
    auto* counter = dynamic_cast<game::UICoin*>(Stack()->uiCoin);
    ASSERT_NE(counter, nullptr);
    // The balance rises at the purchase while the counter stays at 0. The counter is still 0 half
    // a second after the claim, as the coins are in the air, and reads 1000 two seconds later.
    EXPECT_EQ(vars.coin.Value(), 1000);
    EXPECT_EQ(counter->shown(), 0) << "held until the coins land";
    E().StepSeconds(0.6, 1.0 / 60);
    ASSERT_TRUE(engine::ui::UiTest::Click("PopupReward/Panel/BtnClaim"));
    E().StepSeconds(0.5, 1.0 / 60);
    EXPECT_EQ(counter->shown(), 0);
    E().StepSeconds(2.0, 1.0 / 60);
    EXPECT_EQ(counter->shown(), 1000);
    EXPECT_NE(Top<game::PopupShop>(), nullptr) << "back in the shop over the offer";
}

}  // namespace
}  // namespace metatest
