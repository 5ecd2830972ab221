#pragma once
// Pooled visual effects at board positions; emoji bubbles stay children of the
// manager so a level start can take back whatever the last level left.
#include <string>
#include <vector>

#include "game/Configs/GameVariables.h"
#include "game/Utils/Singleton.h"
#include "platform/engine/Math.h"

namespace game {

class EffectManager : public SingletonBase<EffectManager> {
public:
    explicit EffectManager(GameVariables* vars = nullptr) : vars(vars) {}

    void Awake() override;
    void Start() override;

    // Takes back every effect that is a child of the manager (the emoji bubbles).
    void Clear();
    void ShowEmoji(engine::Vec3 position, bool isWaiting);
    void ShowClickCarEffect(engine::Vec3 position);
    void ShowCarImpactEffect(engine::Vec3 position);
    void ShowCarDisappearEffect(engine::Vec3 position);
    void ShowCarAppearEffect(engine::Vec3 position);
    void ShowCoinEffect(engine::Vec3 position);
    // With the template's own local rotation.
    void ShowCoinRcvEffect(engine::Vec3 position);
    // At the template's own position and rotation.
    void ShowShuffleCarEffect();

    // Template names; the shipped effects unless set before the manager wakes.
    std::vector<std::string> emojiWait, emojiSit;
    std::string coinEffect, clickCarEffect, shuffleCarEffect, carDisappearEffect, carAppearEffect, carImpactEffect,
        coinRcvEffect;
    GameVariables* vars = nullptr;  // OnStartLevel

private:
    void SpawnAt(const std::string& name, engine::Vec3 position);
};

}  // namespace game
