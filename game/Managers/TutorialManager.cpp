/*
 * Runs the tutorial as a small state machine driven by game events. CheckTut both starts it and
 * advances it: it picks the car for the current step, places the hand and updates the panel. When
 * a car heads for its bay, OnCarMoved schedules the next CheckTut after a short delay. FinishTut
 * closes a run and sends the milestone, while ResetTut drops all of its state on a level start or
 * on return to Home. Both cancel the pending step, so a late callback cannot advance a tutorial
 * that has ended.
 */
#include "game/Managers/TutorialManager.h"

#include "game/Managers/ParkingLotManager.h"
#include "game/Managers/TutorialManagerHand.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/Objects/Car.h"
#include "game/Objects/LevelData.h"
#include "game/Popups/PopupTutLv1.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"

namespace game {

void TutorialManager::Start() {
    // vars has to be assigned before Start runs, because the subscriptions below are made once,
    // here.
    popupTutLv1 = nullptr;
    // Boards built without the game scene (tools, board tests) run without a tutorial.
    if (!vars) return;
    vars->OnStartMoveCar.Subscribe([this] { CheckTut(); }, this);
    vars->OnStartLevel.Subscribe([this] { ResetTut(); }, this);
    vars->gameState.Subscribe(
        [this](const GameState& s) {
            if (s == GameState::Home) ResetTut();
        },
        this);
    Car::OnMoveToParkingSpace.Subscribe([this](Car* const& car) { OnCarMoved(car); }, this);
}

void TutorialManager::OnCarMoved(Car*) {
    if (!isTut) return;
    HideHand();
    // Cancelling first keeps one step pending: if two cars set off within 0.35 s, the tutorial
    // advances once, 0.35 s after the second.
    pending_.Cancel();
    pending_ = engine::Engine::Get().Delay(kStepDelay, [this] { CheckTut(); }, false, gameObject());
}

void TutorialManager::ResetTut() {
    pending_.Cancel();
    isTut = false;
    colorIndex = 0;
    HideHand();
    // The panel is reached through the weak reference because FinishTut has already cleared
    // popupTutLv1, and the panel may have been closed since.
    if (engine::GameObject* panel = panel_.get()) engine::GameObject::Destroy(panel);
    panel_ = {};
    popupTutLv1 = nullptr;
}

void TutorialManager::HideHand() {
    if (handTut) handTut->Hide();
}

// Zero without a board or level data, which makes the first advance in CheckTut go straight to the
// closing step.
int TutorialManager::GroupCount() const {
    ParkingLotManager* board = ParkingLotManager::Instance();
    if (!board || !board->levelData()) return 0;
    return static_cast<int>(board->levelData()->guestDatas.size());
}

void TutorialManager::CheckTut() {
    HideHand();
    if (!vars || vars->currentLevel.Value() > 1) return;
    if (isTut) {
        // With three groups the steps are 0, 1 and 2, and the next advance gives 3, which equals
        // the group count and closes. With six groups, kClosingStep closes it at 4.
        ++colorIndex;
        // The closing step, or no group left to teach: the closing text and the milestone.
        if (colorIndex >= kClosingStep || colorIndex >= GroupCount()) {
            // Must come before FinishTut, which clears the popup pointer that CompletePanel needs.
            CompletePanel();
            FinishTut();
            return;
        }
    } else {
        colorIndex = 0;
        isTut = true;
    }
    ParkingLotManager* board = ParkingLotManager::Instance();
    Car* car = board ? board->GetTutCar(colorIndex) : nullptr;
    // No car for this step ends the run without the closing text, though FinishTut still counts
    // and sends the milestone.
    if (!car) {
        FinishTut();
        return;
    }
    car->isTutCar = true;
    if (handTut) {
        // The offset moves the hand right and down, so its upper-left fingertip lands on the car:
        // a car at (2, 3) puts the hand at (3.444, 1.878).
        handTut->Show(car->transform().position() + HAND_OFFSET);
        handTut->Restart();
    }
    ShowPanelStep(colorIndex);
}

void TutorialManager::ShowPanelStep(int step) {
    // The panel is created on the first step that needs it and reused by later steps, which just
    // change its text.
    if (!popupTutLv1) {
        engine::GameObject* go = engine::Templates::Global().Has(kPanelTemplate)
                                     ? engine::Templates::Global().Instantiate(kPanelTemplate, popupContainer)
                                     : nullptr;
        popupTutLv1 = go ? go->GetComponent<PopupTutLv1>() : nullptr;
        panel_ = engine::WeakRef<engine::GameObject>(go);
        if (!popupTutLv1) {
            engine::Debug::LogWarning(std::string("TutorialManager: no template ") + kPanelTemplate +
                                      "; the tutorial runs with the hand alone");
            return;
        }
    }
    popupTutLv1->Show(step);
}

void TutorialManager::CompletePanel() {
    if (popupTutLv1) popupTutLv1->CompleteTut();
}

void TutorialManager::FinishTut() {
    isTut = false;
    pending_.Cancel();
    HideHand();
    ++milestones_;
    ZorvanTracking::LogCompleteTutGameplay(vars ? vars->currentLevel.Value() : 1);
    // The panel stays until its own close control removes it.
    popupTutLv1 = nullptr;
}

}  // namespace game
