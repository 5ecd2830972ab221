// The shop's pack views and popups, the reward popup and the claim fly-in.
#include "game/Managers/BoosterManager.h"
#include "game/Managers/IAPManager.h"
#include "game/Popups/PopupBooster.h"
#include "game/Popups/PopupReward.h"
#include "game/Popups/PopupShop.h"
#include "game/UI/UIReward.h"
#include "game/UI/UIShopPack.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Store.h"
#include "sdk/Kernel.h"
#include "sdk/Services/BasePurchaser.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

using game::Reward;
using game::RewardID;
using game::RewardType;
using game::ShopItemKey;

constexpr const char* kCoin1 = "PopupShop/Panel/Scroll/Viewport/Content/Coin1/Pack/BtnBuy";
constexpr const char* kNoAdsRow = "PopupShop/Panel/Scroll/Viewport/Content/NoAds/Pack/BtnBuy";

// Opens the real shop over an optional popup and buys through its buttons. The tests then compare
// the coins, the popup stack, the toast and the recorded analytics events, so the whole path from
// tap to grant is covered.
class ShopTest : public PurchaseTest {
public:
    // Called once the shop is open, so that only the purchase meets the missing connection.
    void Offline() { services::DeviceInfo::SetReachability(services::NetworkReachability::NotReachable); }
    // The popup passed in goes on the stack first and ends up under the shop; a null id opens the
    // shop alone. The half second lets the entrance finish before anything is tapped.
    game::PopupShop* OpenShop(const game::View::Id& below = game::View::Id()) {
        if (!below.IsNull()) pm->QueuePush(below);
        pm->QueuePush(PopupConfig::PopupShop);
        Step(0.5);
        return pm->GetScreen<game::PopupShop>(PopupConfig::PopupShop);
    }
    // Null when the row is not in the shop.
    game::UIShopPack* Row(ShopItemKey key) const {
        engine::GameObject* g = UiTest::Find("PopupShop/Panel/Scroll/Viewport/Content/" + game::EnumName(key));
        return g ? g->GetComponent<game::UIShopPack>() : nullptr;
    }
    // Keeps one client's records only, so an event sent to several clients is listed once. The
    // order is the order of sending, and the last entry belongs to the latest purchase.
    std::vector<std::string> Earned() const {
        std::vector<std::string> out;
        for (const auto& r : testsupport::Recorder().Records())
            if (r.name == "earn_virtual_currency" && r.client == "firebase")
                out.push_back(testsupport::Param(r, "screen") + "/" + testsupport::Param(r, "placement"));
        return out;
    }
};

TEST_F(ShopTest, ABuysScreenAndPlacementComeFromTheScreenBelowTheShop) {
    struct Case {
        std::string below;
        std::string screen, placement;
    };
    // A missing product id turns into "?" and fails the comparisons instead of stopping the test.
    const std::string product = game::IAPManager::GetProductID(ShopItemKey::Coin1).value_or("?");
    // With nothing below, the product id is the placement. PopupLose has no mapping of its own and
    // yields two empty strings, not the shop_iap default.
    const Case cases[] = {{"", "shop_iap", product},
                          {"PopupOutOfSpace", "lose", "out_of_space"},
                          {"PopupBooster", "ingame", "magnet"},
                          {"PopupLose", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        // Clears the shop and the reward popup left by the previous case, so that the popup pushed
        // next really is the one below the shop.
        pm->QueuePopAll();
        Step(1.0);
        // The booster popup needs its type, and that type becomes the placement, here "magnet".
        if (c.below == "PopupBooster")
            pm->QueuePush(PopupConfig::PopupBooster, game::View::Data().Add("boosterType", game::BoosterType::magnet));
        else if (!c.below.empty())
            pm->QueuePush(game::View::Id(c.below));
        ASSERT_NE(OpenShop(), nullptr);
        // Read again for every case, since each purchase adds another 1000.
        const int coins = vars.coin.Value();
        ASSERT_TRUE(UiTest::Click(kCoin1));
        game::UIShopPack* row = Row(ShopItemKey::Coin1);
        EXPECT_EQ(row->screen, c.screen);
        EXPECT_EQ(row->placement, c.placement);
        EXPECT_EQ(vars.coin.Value(), coins + 1000);
        ASSERT_FALSE(Earned().empty());
        EXPECT_EQ(Earned().back(), c.screen + "/" + c.placement);
        EXPECT_EQ(pm->GetTopScreen()->id(), PopupConfig::PopupReward);
    }
}

TEST_F(ShopTest, OfflineABuyOnlyToasts) {
    OpenShop();
    Offline();
    const int coins = vars.coin.Value();
    ASSERT_TRUE(UiTest::Click(kCoin1));
    EXPECT_EQ(Toast(), "No internet connection!");
    EXPECT_EQ(vars.coin.Value(), coins);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"PopupShop"});
}

TEST_F(ShopTest, TheSuccessStepRunsBeforeTheClaimGrants) {
    OpenShop();
    const int coins = vars.coin.Value();
    bool rewardUpWhenGranted = false;
    // Runs at the moment the coins change and notes whether the reward popup is up by then.
    // Granting first would leave the flag false, even though the final coins and popups would look
    // the same.
    vars.coin.Subscribe([&](const int&) { rewardUpWhenGranted = pm->GetScreen(PopupConfig::PopupReward) != nullptr; });
    ASSERT_TRUE(UiTest::Click(kCoin1));
    EXPECT_TRUE(rewardUpWhenGranted) << "the reward popup is queued before the claim adds the coins";
    EXPECT_EQ(vars.coin.Value(), coins + 1000);
    auto* reward = pm->GetScreen<game::PopupReward>(PopupConfig::PopupReward);
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->uiRewards.size(), 1u);
    EXPECT_EQ(reward->uiRewards[0]->rewardID(), RewardID::coin);
    // Passes when the key is found: the search result is compared with end(), and that comparison
    // must be false.
    EXPECT_EQ(std::find(purchaser->GetListPurchased().begin(), purchaser->GetListPurchased().end(), 1) ==
                  purchaser->GetListPurchased().end(),
              false)
        << "the key joins the granted pack keys";
}

TEST_F(ShopTest, TheNoAdsPackOpensNoRewardPopupAndItsRowsGoAtOnce) {
    OpenShop();
    EXPECT_TRUE(Alive(kNoAdsRow));
    ASSERT_TRUE(UiTest::Click(kNoAdsRow));
    EXPECT_EQ(StackNames(), std::vector<std::string>{"PopupShop"});
    EXPECT_TRUE(vars.isNoAds.Value());
    EXPECT_FALSE(Alive(kNoAdsRow)) << "the rows that remove ads disappear while the shop is open";
    EXPECT_FALSE(Alive("PopupShop/Panel/Scroll/Viewport/Content/JustFun"));
}

TEST_F(ShopTest, ARefusedPurchaseGrantsAndOpensNothing) {
    services::StoreSettings refusing;
    refusing.purchasesSucceed = false;
    // The refusing store is set before the shop is opened, so the shop never works with the
    // default one.
    services::Store::Use(refusing);
    OpenShop();
    const int coins = vars.coin.Value();
    ASSERT_TRUE(UiTest::Click(kCoin1));
    EXPECT_EQ(Toast(), "Purchase failed");
    EXPECT_EQ(vars.coin.Value(), coins);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"PopupShop"});
}

TEST_F(ShopTest, TheShopOverTheOutOfSpaceOfferReportsItsTimeAsLose) {
    OpenShop(PopupConfig::PopupOutOfSpace);
    ASSERT_TRUE(UiTest::Click("PopupShop/Panel/BtnClose"));
    Step(0.5);
    ASSERT_FALSE(Spent().empty());
    // The first 18 characters are exactly "shop_iap/lose/shop"; what follows in the record is not
    // compared.
    EXPECT_EQ(Spent().back().substr(0, 18), "shop_iap/lose/shop");
}

TEST_F(ShopTest, TheShopAtHomeHasNoCloseButton) {
    // Set before the shop opens, since the close button depends on where the shop is shown.
    vars.gameState = game::GameState::Home;
    OpenShop();
    EXPECT_FALSE(Alive("PopupShop/Panel/BtnClose"));
}

// ---- reward popup ----

class RewardPopupTest : public ShopTest {
public:
    // Returns null when the reward popup is not on top after the push, which is how a popup that
    // closes itself at once shows up. isRevive is added only when wanted, so the other tests cover
    // a bag without it.
    game::PopupReward* Show(std::vector<Reward> rewards, bool revive = false) {
        game::View::Data bag;
        bag.Add("rewards", std::move(rewards));
        if (revive) bag.Add("isRevive", true);
        pm->QueuePush(PopupConfig::PopupReward, std::move(bag));
        return dynamic_cast<game::PopupReward*>(pm->GetTopScreen());
    }
};

TEST_F(RewardPopupTest, NoAdsAloneShowsNothingAndNoAdsIsLeftOutOfALongerList) {
    EXPECT_EQ(Show({Reward(RewardID::noAds, RewardType::noAds, 1)}), nullptr);
    EXPECT_TRUE(StackNames().empty());

    game::PopupReward* p = Show({Reward(RewardID::noAds, RewardType::noAds, 1), Reward(RewardID::coin, RewardType::currency, 500),
                                 Reward(RewardID::live, RewardType::currency, 1)});
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->uiRewards.size(), 2u) << "coins and live; no-ads left out";
    // The amount starts at 0 and counts up, reaching 500 within 0.6 s. Index 0 is the coin because
    // the dropped no-ads entry leaves no gap.
    EXPECT_EQ(p->uiRewards[0]->amountText->text(), "0");
    Step(0.6);
    EXPECT_EQ(p->uiRewards[0]->amountText->text(), "500");
    EXPECT_EQ(p->uiRewards[1]->rewardID(), RewardID::live);
}

TEST_F(RewardPopupTest, AReviveFliesTheItemsAndRevivesOnce) {
    game::GameplayManager* gm = game::GameplayManager::Instance();
    const int before = gm->numContinue;
    vars.isGameOver = true;
    game::PopupReward* p =
        Show({Reward(RewardID::coin, RewardType::currency, 300), Reward(RewardID::magnet, RewardType::booster, 1)}, true);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->uiRewards.size(), 2u);
    Step(0.5);
    ASSERT_TRUE(UiTest::Click("PopupReward/Panel/BtnClaim"));
    UiTest::Click("PopupReward/Panel/BtnClaim");  // a second tap during the exit
    // No time has passed since the first tap, so the popup is still there to be closed again.
    p->Dismiss();  // a second close by hand: no second revive, no second fly-in
    // Checked straight after the taps and again two seconds later: the revive comes with the first
    // claim, and the end of the exit must not add another.
    EXPECT_EQ(gm->numContinue, before + 1);
    EXPECT_FALSE(vars.isGameOver.Value());
    Step(2.0);
    EXPECT_TRUE(StackNames().empty());
    EXPECT_EQ(gm->numContinue, before + 1);
}

TEST_F(RewardPopupTest, ARevivePopupWithNothingToShowStillRevives) {
    game::GameplayManager* gm = game::GameplayManager::Instance();
    const int before = gm->numContinue;
    vars.isGameOver = true;
    // No-ads is filtered out, so the list is empty and there is no claim button to press. The
    // popup has to revive by itself as it closes, or the level would stay over.
    Show({Reward(RewardID::noAds, RewardType::noAds, 1)}, true);
    Step(0.1);
    EXPECT_TRUE(StackNames().empty());
    EXPECT_FALSE(vars.isGameOver.Value()) << "the level resumed";
    EXPECT_EQ(gm->numContinue, before + 1);
}

TEST_F(RewardPopupTest, WithoutDataItClosesAndGrantsNothing) {
    const int coins = vars.coin.Value();
    // Without a bag there is neither a reward nor a revive flag, so closing is all that is left to
    // do.
    pm->QueuePush(PopupConfig::PopupReward);
    Step(0.1);
    EXPECT_TRUE(StackNames().empty());
    EXPECT_EQ(vars.coin.Value(), coins);
}

}  // namespace
}  // namespace metatest
