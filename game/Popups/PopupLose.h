#pragma once
// The level-lost popup. Its one action replays the level: through an interstitial on
// the first replay of this instance, then on every g-th later one by the remote gap.
#include "game/Configs/GameVariables.h"
#include "game/Popups/PopupBase.h"

namespace engine::ui {
class Button;
}

namespace game {

class PopupLose : public PopupBase {
public:
    static constexpr const char* kGapKey = "by_level_times_lose_show_interstitial_gap";

    engine::ui::Button* replayBtn = nullptr;
    int numLose = 0;  // pushes of this instance
    int loseGap = 0;  // replays since the first one
    GameVariables* vars = nullptr;

    void Build();

    void OnSetup() override;
    void OnPush(const Data* data) override;
    void OnPop() override;

    void OnReplay();
    // Whether the replay that comes now goes through the interstitial; moves loseGap on.
    // A gap of 0 or less (what the read gives when the remote holds none) sends every
    // replay through it rather than dividing by it.
    bool TakeInterstitialTurn(long long gap);

private:
    void ReplayStep();
    bool replaying_ = false;
};

}  // namespace game
