#pragma once
// The booster bar: loads its buttons, resets them at each level start, grants
// boosters, announces the boosters that unlock on the current level, and runs the
// idle hint arrow over a booster button.
#include <deque>
#include <functional>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "game/Configs/GameVariables.h"
#include "game/Managers/SingletonBase.h"

namespace game {

class BoosterBase;

class BoosterManager : public SingletonBase<BoosterManager> {
public:
    std::vector<BoosterBase*> boosterBases;  // bar order
    // Makes the hint arrow under a button.
    std::function<engine::GameObject*(engine::GameObject* parent)> arrowPrefab;
    GameVariables* vars = nullptr;  // currentLevel, isNavBooster, OnStartLevel, OnStartMoveCar
    engine::GameObject* arrow = nullptr;

    static constexpr float kArrowRepeat = 5.0f;

    void Start() override;

    void LoadBooster();
    void ResetData();
    void AddBooster(BoosterType type, int value, EarnBy earnBy, bool isLog, bool isUseInstantly);
    void Lock(BoosterType type, bool value);
    BoosterBase* GetBooster(BoosterType type) const;
    // The first button unlocking on this level's first play, or none.
    BoosterBase* GetUnlockingBooster() const;
    // Every such button, in bar order.
    std::vector<BoosterBase*> GetUnlockingBoosters() const;
    void CheckUnlockBooster();
    // Pushes the unlock popup of the next booster waiting to be announced.
    void AnnounceNextUnlock();

    void Navigate(bool value);
    void StartNavigate(BoosterBase* button);
    void Navigate();
    // The button the hint points at, or none.
    BoosterBase* HintTarget() const;

private:
    std::deque<BoosterType> pendingUnlocks_;
    uint64_t arrowGeneration_ = 0;
};

}  // namespace game
