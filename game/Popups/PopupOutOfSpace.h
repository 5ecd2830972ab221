#pragma once
// The continue offer after a loss with a bay still locked: one more bay for 3000
// coins, for a video, or through the revive pack shown inside it. Closing it without
// taking the offer leads to the lose popup.
#include "game/Configs/GameVariables.h"
#include "game/Popups/PopupBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class ReviveBundle;

class PopupOutOfSpace : public PopupBase {
public:
    enum class ReviveBy { None = 0, Coin = 1, Ads = 2, Iap = 3 };
    static constexpr float kMusicFade = 0.5f;

    engine::ui::Text* costText = nullptr;
    engine::ui::Button* buyBtn = nullptr;
    engine::ui::Button* adsBtn = nullptr;
    GameVariables* vars = nullptr;  // coin, isGameOver
    ReviveBy reviveBy = ReviveBy::None;

    void Build();

    void OnSetup() override;
    void OnPush(const Data* data) override;
    void OnPop() override;
    void Dismiss() override;

    void BuyWithCoins();
    void WatchVideo();
    // The revive pack inside the offer has been claimed.
    void ReviveByPack();
    ReviveBundle* revivePack = nullptr;  // the revive pack shown inside the offer

private:
    bool taken_ = false;      // the offer was taken: further taps do nothing
    bool dismissed_ = false;  // closed since the last push
};

}  // namespace game
