#include "game/Managers/GameplayManager.h"

#include "game/Managers/EffectManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Objects/Car.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"

namespace game {

void GameplayManager::Start() {
    if (!vars) return;
    vars->gameState.Subscribe(
        [this](const GameState& s) {
            if (s == GameState::Ingame) StartLevel();
        },
        this);
}

void GameplayManager::OnDestroy() {
    if (vars) vars->gameState.UnsubscribeOwner(this);
}

void GameplayManager::StartLevel() {
    if (!vars) return;
    vars->isSelectingVipCar = false;
    vars->isPauseGame = false;
    vars->isGameOver = false;
    vars->isNavBooster = false;
    if (loadLevel) loadLevel();
    vars->OnStartLevel.Raise();
}

void GameplayManager::Win() {
    engine::Debug::Log("Win level");
    OnWin.Raise();
}

void GameplayManager::ShowWin() {
    engine::Debug::Log("Show win");
    OnShowWin.Raise();
}

void GameplayManager::Update() {
    if (!vars || vars->gameState.Value() != GameState::Ingame) return;
    if (vars->isPauseGame.Value() || vars->isBlockInteract.Value()) return;
    if (!engine::Input::GetMouseButtonDown(0) || !cam) return;
    engine::Vec3 p = cam->ScreenToWorld(engine::Input::mousePosition());
    if (engine::Input::IsPointerOverUI()) return;
    if (auto* fx = EffectManager::Instance()) fx->ShowClickCarEffect(p);
    TapAt(p.xy());
}

void GameplayManager::TapAt(engine::Vec2 worldPoint) {
    engine::PolygonCollider2D* hit = engine::Physics2D::OverlapPoint(worldPoint, touchLayer);
    if (!hit || !vars) return;
    engine::GameObject* parent = hit->gameObject()->parent();
    Car* car = parent ? parent->GetComponent<Car>() : nullptr;
    if (!car) return;
    if (vars->isSelectingVipCar.Value()) {
        vars->isBlockInteract = true;
        bool started = car->MoveToVipParking([v = vars] {
            v->isSelectingVipCar = false;
            v->isBlockInteract = false;
        });
        if (!started) vars->isBlockInteract = false;
        else if (auto* s = SoundManager::Instance()) s->PlaySound(KeySound::Booster_Vip);
    } else if (vars->isUsingMagnet.Value()) {
        vars->isBlockInteract = true;
        bool started = car->MoveToNormalParking([v = vars] {
            v->isUsingMagnet = false;
            v->isBlockInteract = false;
        });
        if (!started) vars->isBlockInteract = false;
        else if (auto* s = SoundManager::Instance()) s->PlaySound(KeySound::Booster_Magnet);
    } else {
        car->OnClick();
    }
    if (auto* board = ParkingLotManager::Instance(); board && !board->HasPossibleClickCar())
        vars->isBlockInteract = true;
}

}  // namespace game
