#include "game/Tools/Autoplay.h"

#include <cmath>

#include "game/Managers/GameplayManager.h"
#include "game/Managers/GuestManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Objects/Car.h"
#include "game/Objects/Guest.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"

namespace game {

namespace {

bool Tappable(const ParkingLotManager& board, Car* car) {
    return car && !board.IsParked(car) && !car->IsMoving() && car->canClick && !car->isMovingToWall &&
           !car->isBlocking && car->touchArea && car->touchArea->enabled();
}

}  // namespace

Car* Autoplay::PickCar(ParkingLotManager& board, const GuestManager* queue) {
    const Guest* front = queue ? queue->GetFirstGuestInLine() : nullptr;
    Car* any = nullptr;
    const std::vector<Car*> cars = board.carsInGame;
    for (Car* car : cars) {
        if (!Tappable(board, car) || !car->CanMove()) continue;
        if (front && car->Color() == front->Color()) return car;
        if (!any) any = car;
    }
    return any;
}

void Autoplay::Start() {
    GameplayManager* gm = GameplayManager::Instance();
    driver_ = gm;
    if (!gm) return;
    gm->OnShowWin.Subscribe([this] { Finish(Result::Won); }, this);
    gm->OnLose.Subscribe([this] { Finish(Result::Lost); }, this);
}

void Autoplay::OnDestroy() {
    if (GameplayManager* gm = driver_.get()) {
        gm->OnShowWin.UnsubscribeOwner(this);
        gm->OnLose.UnsubscribeOwner(this);
    }
}

bool Autoplay::BoardTakesTaps() const {
    return vars && vars->gameState.Value() == GameState::Ingame && !vars->isPauseGame.Value() &&
           !vars->isBlockInteract.Value() && !vars->isGameOver.Value();
}

void Autoplay::Update() {
    if (result_ != Result::Running || !vars) return;
    if (started_ < 0) {
        started_ = engine::Time::unscaledTime();
        level_ = vars->currentLevel.Value();
    }
    seconds_ = engine::Time::unscaledTime() - started_;
    ParkingLotManager* board = ParkingLotManager::Instance();
    GuestManager* queue = GuestManager::Instance();
    if (board) {
        const long long state = Progress(*board, queue);
        if (state != lastState_) {
            lastState_ = state;
            lastChange_ = seconds_;
        }
    }
    if (seconds_ - lastChange_ > stuckAfter) {
        engine::Debug::LogWarning("autoplay: level " + std::to_string(level_) + " is stuck: no car left can go");
        Finish(Result::Lost);
        return;
    }
    if (seconds_ > timeLimit) {
        engine::Debug::LogWarning("autoplay: level " + std::to_string(level_) + " did not end in time");
        Finish(Result::Lost);
        return;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    if (!cam || !BoardTakesTaps()) return;
    if (!board || !board->GetEmptyParkingSpace()) return;
    Car* car = PickCar(*board, queue);
    if (!car) return;
    engine::Input::InjectClick(cam->WorldToScreen(car->transform().position()));
    ++taps_;
    cooldown_ = 2;  // down next frame, up the one after
}

long long Autoplay::Progress(const ParkingLotManager& board, const GuestManager* queue) {
    long long seated = 0, moving = 0;
    for (const Car* c : board.carsInGame) {
        seated += static_cast<long long>(c->guests.size());
        moving += c->IsMoving() ? 1 : 0;
    }
    const long long waiting = queue ? queue->WaitingCount() : 0;
    return ((waiting * 64 + static_cast<long long>(board.carsInGame.size())) * 64 +
            static_cast<long long>(board.carsInParking.size())) * 4096 + seated * 64 + moving;
}

void Autoplay::Finish(Result r) {
    if (result_ != Result::Running) return;
    result_ = r;
    if (started_ >= 0) seconds_ = engine::Time::unscaledTime() - started_;
    if (engine::Engine* e = engine::Engine::Current()) e->Quit();
}

std::string Autoplay::Summary() const {
    const long long centis = std::llround(seconds_ * 100.0);
    const std::string frac = std::to_string(centis % 100);
    return std::string("autoplay: ") + (result_ == Result::Won ? "won" : "lost") + " level " +
           std::to_string(level_) + " taps=" + std::to_string(taps_) + " seconds=" + std::to_string(centis / 100) +
           "." + (frac.size() < 2 ? "0" : "") + frac;
}

}  // namespace game
