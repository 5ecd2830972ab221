#pragma once
// Placeholder of the effect manager: the pooled one-shot effects the board asks for.
// Shows nothing until the effects task fills it in.
#include "game/Managers/SingletonBase.h"
#include "platform/engine/Math.h"

namespace game {

class EffectManager : public SingletonBase<EffectManager> {
public:
    void ShowClickCarEffect(engine::Vec3) {}
    void ShowCarImpactEffect(engine::Vec3) {}
    void ShowCarDisappearEffect(engine::Vec3) {}
    void ShowCarAppearEffect(engine::Vec3) {}
    void ShowCoinRcvEffect(engine::Vec3) {}
};

}  // namespace game
