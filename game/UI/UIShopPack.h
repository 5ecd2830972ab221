#pragma once
// The views that sell one shop pack: the price text, what the pack holds and a buy
// button. A press claims the pack at once through the shop-item service (after the
// store's confirmation): the view's own success step runs, then the claim grants the
// rewards. UICoinPack shows a coin amount, UIBundlePack a bundle (also the starter and
// just-for-fun cards), ReviveBundle the revive pack inside the out-of-space offer.
#include <optional>
#include <string>

#include "game/SO/ShopSO.h"
#include "platform/engine/Events.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PopupOutOfSpace;
class GameVariables;

class UIShopPack : public engine::Component {
public:
    static constexpr const char* kOfflineText = "No internet connection!";
    static constexpr const char* kFailedText = "Purchase failed";

    engine::ui::Text* costText = nullptr;
    engine::ui::Image* packIcon = nullptr;
    engine::ui::Button* buyBtn = nullptr;
    engine::Event<const std::string&>* OnShowNotiAlert = nullptr;
    ShopItemKey key = ShopItemKey::None;
    std::optional<ShopPack> data;
    std::string screen, placement;  // the analytics context of the last press

    void Start() override;
    // Fills the view and wires the buy button (once, when the view starts).
    virtual void Init();
    virtual void OnBuySuccess();
    void OnBuyPress();

    bool initialised() const { return initialised_; }

    // A row or card of the kind the key sells (no-ads: the plain view, coin packs, bundles,
    // the revive pack): icon, name, contents and a price button, size in canvas units.
    static UIShopPack* BuildRow(engine::GameObject* parent, ShopItemKey key, engine::Vec2 size, GameVariables* vars);

protected:
    // True when this view takes the press (the revive pack takes one per offer).
    virtual bool TakePress() { return true; }
    void QueueReward(bool isRevive);

private:
    bool initialised_ = false;
};

class UICoinPack : public UIShopPack {
public:
    engine::ui::Text* valueText = nullptr;
    void Init() override;
};

class UIBundlePack : public UIShopPack {
public:
    engine::ui::Text* packName = nullptr;
    engine::ui::Text* coinAmount = nullptr;
    engine::ui::Text* magnetAmount = nullptr;
    engine::ui::Text* shuffleAmount = nullptr;
    engine::ui::Text* sortAmount = nullptr;
    engine::ui::Text* parkingVipAmount = nullptr;
    engine::Event<>* OnBuyStarter = nullptr;

    void Init() override;
    void OnBuySuccess() override;
    void OnEnable() override;
};

class ReviveBundle : public UIShopPack {
public:
    PopupOutOfSpace* popupOutOfSpace = nullptr;
    engine::GameObject* content = nullptr;  // what the visibility rule shows or hides

    void OnBuySuccess() override;
    void OnEnable() override;

protected:
    bool TakePress() override;

private:
    bool taken_ = false;  // one buy per showing of the offer
};

// The pack icons drawn in code ("pack_no_ads", "pack_coin_1" ...), where none exists.
void RegisterPackSprites();

}  // namespace game
