#include "game/Tools/Autoplay.h"

#include <cmath>
#include <cstdio>

#include "game/Managers/GameplayManager.h"
#include "game/Managers/GuestManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Objects/Car.h"
#include "game/Objects/Guest.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Popups/PopupWin.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/ui/UiTest.h"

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
    gm->OnShowWin.Subscribe([this] { LevelWon(); }, this);
    gm->OnLose.Subscribe([this] { Finish(Result::Lost); }, this);
    if (vars) vars->OnStartLevel.Subscribe([this] { OnLevelStart(); }, this);
}

void Autoplay::OnDestroy() {
    if (GameplayManager* gm = driver_.get()) {
        gm->OnShowWin.UnsubscribeOwner(this);
        gm->OnLose.UnsubscribeOwner(this);
    }
    if (vars) vars->OnStartLevel.UnsubscribeOwner(this);
}

bool Autoplay::BoardTakesTaps() const {
    return vars && vars->gameState.Value() == GameState::Ingame && !vars->isPauseGame.Value() &&
           !vars->isBlockInteract.Value() && !vars->isGameOver.Value();
}

void Autoplay::Update() {
    if (result_ != Result::Running || !vars) return;
    if (phase_ != Phase::Play) {
        if (engine::Time::unscaledTime() - phaseSince_ > nextTimeout) {
            engine::Debug::LogWarning(std::string("autoplay: ") +
                                      (phase_ == Phase::PressNext ? "no Next to press on the win popup"
                                                                  : "the next level did not start"));
            Finish(Result::Lost);
            return;
        }
        if (phase_ == Phase::PressNext) PressNext();
        return;
    }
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

void Autoplay::LevelWon() {
    if (result_ != Result::Running || phase_ != Phase::Play) return;
    if (started_ >= 0) seconds_ = engine::Time::unscaledTime() - started_;
    ++won_;
    if (won_ >= count) {
        Finish(Result::Won);
        return;
    }
    Print(true);
    phase_ = Phase::PressNext;
    phaseSince_ = engine::Time::unscaledTime();
    cooldown_ = 0;
}

void Autoplay::PressNext() {
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    PopupManager* pm = PopupManager::Instance();
    auto* win = pm ? dynamic_cast<PopupWin*>(pm->GetTopScreen()) : nullptr;
    if (win && win->claimed()) {
        phase_ = Phase::WaitLevel;
        phaseSince_ = engine::Time::unscaledTime();
        return;
    }
    // Pressed as a player would: only once the button is the thing under the pointer
    // (the popup's entrance has scaled it up and nothing covers it).
    engine::GameObject* button = engine::ui::UiTest::Find(kNextButton);
    engine::GameObject* top = win && button ? engine::ui::UiTest::TopAt(kNextButton) : nullptr;
    for (engine::GameObject* g = top; g; g = g->parent())
        if (g == button) {
            engine::ui::UiTest::InjectClick(kNextButton);
            cooldown_ = 3;  // down next frame, up the one after, then look again
            return;
        }
}

void Autoplay::OnLevelStart() {
    if (phase_ != Phase::WaitLevel) return;
    phase_ = Phase::Play;
    taps_ = 0;
    started_ = -1;
    seconds_ = 0;
    lastState_ = -1;
    lastChange_ = 0;
    cooldown_ = 0;
}

void Autoplay::Finish(Result r) {
    if (result_ != Result::Running) return;
    result_ = r;
    if (phase_ == Phase::Play && started_ >= 0) seconds_ = engine::Time::unscaledTime() - started_;
    Print(r == Result::Won);
    if (engine::Engine* e = engine::Engine::Current()) e->Quit();
}

void Autoplay::Print(bool won) {
    std::printf("%s\n", LevelLine(won).c_str());
    std::fflush(stdout);
    ++printed_;
}

std::string Autoplay::Summary() const {
    return LevelLine(result_ == Result::Won);
}

std::string Autoplay::LevelLine(bool won) const {
    const long long centis = std::llround(seconds_ * 100.0);
    const std::string frac = std::to_string(centis % 100);
    return std::string("autoplay: ") + (won ? "won" : "lost") + " level " +
           std::to_string(level_) + " taps=" + std::to_string(taps_) + " seconds=" + std::to_string(centis / 100) +
           "." + (frac.size() < 2 ? "0" : "") + frac;
}

}  // namespace game
