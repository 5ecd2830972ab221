#pragma once
// The level-1 tutorial: a hand points at the car the front passenger group needs,
// a panel near the top shows the step's text, and only the marked car answers taps.
// After each marked car has started toward a bay, the next step follows 0.35 s later.
#include "game/Configs/GameVariables.h"
#include "game/Managers/SingletonBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace game {

class Car;
class PopupTutLv1;
class TutorialHand;

class TutorialManager : public SingletonBase<TutorialManager> {
public:
    static constexpr engine::Vec3 HAND_OFFSET{1.444f, -1.122f, 0};
    static constexpr float kStepDelay = 0.35f;
    static constexpr int kClosingStep = 4;
    static constexpr const char* kPanelTemplate = "Popups/PopupTutLv1";

    TutorialHand* handTut = nullptr;
    engine::GameObject* popupContainer = nullptr;  // parent of the step panel
    GameVariables* vars = nullptr;                 // currentLevel, OnStartMoveCar, OnStartLevel, gameState
    bool isTut = false;
    int colorIndex = 0;
    PopupTutLv1* popupTutLv1 = nullptr;

    void Start() override;

    void CheckTut();
    void FinishTut();
    // A level start or the way home: no tutorial carries over.
    void ResetTut();

    int milestonesSent() const { return milestones_; }
    // The 0.35 s wait before the next step.
    bool StepPending() const { return pending_.Pending(); }

private:
    void OnCarMoved(Car* car);
    void HideHand();
    void ShowPanelStep(int step);
    void CompletePanel();
    int GroupCount() const;

    engine::DelayHandle pending_;
    engine::WeakRef<engine::GameObject> panel_;  // kept after FinishTut so a level start removes it
    int milestones_ = 0;
};

}  // namespace game
