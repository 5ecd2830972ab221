#pragma once
// The shop popup (the pack rows; the rows that remove ads disappear once ads are removed)
// and the three single-pack offers: no-ads (in a level), starter and just-for-fun (home).
#include <string>
#include <vector>

#include "game/Configs/GameVariables.h"
#include "game/Popups/PopupBase.h"
#include "game/SO/ShopSO.h"
#include "platform/engine/Routine.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace engine::ui

namespace game {

class CoinDailyReward;

class PopupShop : public PopupBase {
public:
    static constexpr float kSlideTime = 0.8f;
    static constexpr float kSlideStagger = 0.075f;

    std::vector<engine::GameObject*> noAds;  // the rows that remove ads
    std::vector<engine::ui::RectTransform*> moveElements;
    engine::ui::VerticalLayoutGroup* verticalLayoutGroup = nullptr;
    engine::BoolVar* isNoAds = nullptr;
    GameVariables* vars = nullptr;  // gameState
    CoinDailyReward* dailyReward = nullptr;  // the first row

    void Build();
    void OnSetup() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPush(const Data* data) override;
    void OnPop() override;
    // The rows' slide-in; nothing starts it.
    engine::Routine IeMoveElements();

private:
    void ShowNoAdsRows(bool adsRemoved);
    void Follow();  // shows the rows by isNoAds and follows its changes while enabled
    engine::SubscriptionOwner whileEnabled_;
};

// One pack, one buy button showing its price. Only one buy per push.
class PopupSinglePack : public PopupBase {
public:
    engine::ui::Button* buyBtn = nullptr;
    engine::ui::Text* costText = nullptr;
    engine::Event<const std::string&>* OnShowNotiAlert = nullptr;

    ShopItemKey key() const { return key_; }
    const std::string& screen() const { return screen_; }
    const std::string& analyticsName() const { return name_; }
    std::string product() const;

    void Build(const std::string& title, const std::string& blurb);
    void OnSetup() override;
    void OnPush(const Data* data) override;
    void OnPop() override;
    void Buy();

protected:
    PopupSinglePack(ShopItemKey key, std::string screen, std::string name)
        : key_(key), screen_(std::move(screen)), name_(std::move(name)) {}
    virtual void OnBuySuccess() = 0;
    void PushReward();

private:
    ShopItemKey key_;
    std::string screen_, name_;
    bool bought_ = false;
};

class PopupNoAds : public PopupSinglePack {
public:
    PopupNoAds() : PopupSinglePack(ShopItemKey::NoAds, "ingame", "no_ads") {}
    void Build() { PopupSinglePack::Build("Remove Ads", "No more ads between levels.\nVideos for rewards stay."); }
    void OnPop() override;

protected:
    void OnBuySuccess() override { Dismiss(); }
};

class PopupStarter : public PopupSinglePack {
public:
    engine::Event<>* OnBuyStarter = nullptr;
    PopupStarter() : PopupSinglePack(ShopItemKey::StarterPack, "home", "starter_pack") {}
    void Build() { PopupSinglePack::Build("Starter Pack", "Coins, boosters and no ads: a head start!"); }
    void OnSetup() override;

protected:
    void OnBuySuccess() override;
};

class PopupJustFun : public PopupSinglePack {
public:
    PopupJustFun() : PopupSinglePack(ShopItemKey::JustFun, "home", "no_ads_just_fun") {}
    void Build() { PopupSinglePack::Build("Just For Fun", "No ads and a booster of each kind."); }

protected:
    void OnBuySuccess() override {
        Dismiss();
        PushReward();
    }
};

}  // namespace game
