#pragma once
// Placeholder of the booster bar: the leaving VIP car locks the VIP button.
#include "game/Configs/GameConfigs.h"
#include "game/Managers/SingletonBase.h"

namespace game {

class BoosterManager : public SingletonBase<BoosterManager> {
public:
    void Lock(BoosterType /*type*/, bool /*isLock*/) {}
};

}  // namespace game
