#pragma once
// Follows the win popup when the win unlocked a background: shows it and offers to use
// it now or to go on. Either way an interstitial may play, then the next level starts
// (or the game goes home). It reports the level just won (currentLevel - 1).
#include <string>

#include "game/Configs/GameVariables.h"
#include "game/Popups/PopupBase.h"
#include "game/SO/BgCollectionSO.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PopupUnlockBg : public PopupBase {
public:
    engine::ui::Image* bgIcon = nullptr;
    engine::ui::Text* bgName = nullptr;
    engine::ui::Button* equipBtn = nullptr;
    engine::ui::Button* nextBtn = nullptr;
    GameVariables* vars = nullptr;  // gameState
    BgCollectionData bg;

    void Build();
    void OnSetup() override;
    void OnPush(const Data* data) override;

    void Init(const BgCollectionData& data);
    void OnEquip();
    void OnNext();
    void OnNextLevel();
    // Dismisses first, then goes home or starts the next level: the other order would pop
    // the level-start popup the new level pushes.
    void NextLevel();

    int ReportedLevel() const { return currentLevel->Value() - 1; }

private:
    bool chosen_ = false;  // a way on has been taken since the push
};

}  // namespace game
