#pragma once
// Shows what a claim has just granted, one item per reward (no-ads left out). Closing it
// hands the items to the home manager, which flies them to the coin counter and the
// booster receiving point, and, after a revive pack, resumes the level.
#include <string>
#include <vector>

#include "game/Popups/PopupBase.h"
#include "game/SO/ShopSO.h"

namespace engine::ui {
class Button;
}

namespace game {

class UIReward;

class PopupReward : public PopupBase {
public:
    std::string rewardPrefab;  // pooled item template (UIReward)
    engine::GameObject* rewardContainer = nullptr;
    std::vector<UIReward*> uiRewards;
    bool isRevive = false;

    void Build();
    void OnPush(const Data* data) override;
    void Init(const std::vector<Reward>& rewards);
    void Dismiss() override;

private:
    void ReviveLevel();
    bool hidden_ = false;
};

}  // namespace game
