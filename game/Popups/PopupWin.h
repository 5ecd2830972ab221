#pragma once
// The level-won popup. By the time it is pushed the level driver has moved
// currentLevel on and added the win coins with the coin counter held, so it reports
// the finished level as currentLevel - 1. Next (after a possible interstitial) or the
// doubled reward (a video, 200 more coins) both send ten coins to the counter; the
// first one to land releases it, and when all have landed play goes on.
#include <any>
#include <string>

#include "game/Configs/GameVariables.h"
#include "game/PopupFactory/CoinFocus.h"
#include "game/Popups/PopupBase.h"
#include "platform/engine/Curve.h"
#include "platform/engine/Engine.h"

namespace engine {
class Templates;
namespace ui {
class Button;
class Canvas;
class Image;
class Text;
class UIParticle;
}  // namespace ui
}  // namespace engine

namespace game {

class ItemProgress;

class PopupWin : public PopupBase {
public:
    static constexpr const char* kCoinTemplate = "UI/WinCoin";
    static constexpr int kFlyCoins = 10;
    static constexpr float kMusicFade = 0.5f;
    static constexpr float kConfettiDelay = 0.35f;
    static constexpr float kScatterTime = 0.3f;
    static constexpr float kFlightTime = 0.52f;  // 0.3 + 0.22
    static constexpr float kFlightStagger = 0.05f;
    static constexpr float kNextDelay = 0.3f;  // scaled, after the last coin
    static constexpr float kProgressDelay = 0.4f;  // unscaled, before the bar moves

    engine::ui::Button* nextBtn = nullptr;
    engine::ui::Button* adsBtn = nullptr;
    engine::ui::UIParticle* effect = nullptr;  // the confetti
    ItemProgress* itemProgress = nullptr;  // the bar toward the next background
    std::string coinPrefab = kCoinTemplate;     // pooled flying coin
    engine::AnimationCurve coinCurve;           // both legs of a coin's flight
    float randomRadius = 180;                   // scatter, in popup-canvas units
    GameVariables* vars = nullptr;              // gameState, isBlockInteract, OnUpdateCoinText
    std::any bgUnlock;                          // BgCollectionData: the background this win unlocked, if any

    // Builds the look and wires the fields above (the template's factory calls it).
    void Build();

    void OnSetup() override;
    void OnPush(const Data* data) override;
    void OnPop() override;

    void OnClaimCoin(bool isWatchedAds);
    // Ten coins from `from` to `to`; callback once all have landed. Either may be null:
    // a missing end is the popup's own panel.
    void FlyCoin(engine::Transform* from, engine::Transform* to, std::function<void()> callback);
    // Ends the popup and leads on: the unlock-background popup, home, or the next level.
    // Also the way on for a popup over this one that closes without a coin flight (the
    // no-ads offer): the held counter is released here when no coin has landed.
    void HandleNext();

    int ReportedLevel() const;  // the finished level
    bool claimed() const { return claimed_; }
    int coinsLanded() const { return landed_; }

private:
    void ShowProgress(int level);
    void ReleaseCounter();
    engine::Transform* CounterIcon();
    engine::GameObject* FlightParent() const;

    bool claimed_ = false;   // a way on has been taken: further taps do nothing
    bool released_ = false;  // the held counter has been let go since the push
    bool leaving_ = false;
    int landed_ = 0;
    engine::DelayHandle confettiCall_, nextCall_, progressCall_;
};

// The end popups' templates under the stack's popup folder, and the flying coin.
void RegisterEndPopups(engine::Templates& templates, const std::string& folder = "Popups");

}  // namespace game
