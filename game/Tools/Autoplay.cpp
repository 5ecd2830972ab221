/*
 * Plays levels unattended through injected clicks and prints one result line per level before it
 * quits the engine. Update drives a small state machine: Play taps cars, PressNext works the win
 * popup, WaitLevel waits for the next level's start, and the Home state is handled ahead of them.
 * Cars come either from a simple colour match or from a solver plan made once per level and
 * replayed in step with the real board. Game events switch the phases, and Finish ends the run
 * with the first result it is given. Cooldowns are counted in frames so that a press and its
 * release are seen before the next click.
 */
#include "game/Tools/Autoplay.h"

#include "game/PopupFactory/PopupConfig.h"

#include <cmath>
#include <cstdio>

#include "game/Board/BoardBuilder.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/GuestManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Managers/TutorialManager.h"
#include "game/Objects/Car.h"
#include "game/Objects/Garage.h"
#include "game/Objects/Guest.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Popups/PopupUnlockBooster.h"
#include "game/Popups/PopupWin.h"
#include "game/Tools/LevelSolver.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UiTest.h"

namespace game {

namespace {

// Tells whether the car can receive a tap now, not whether its way is free. PickCar adds CanMove
// for that; the solver replay leaves it out, so a blocked car is tapped and then reported by
// CheckLastTap.
bool Tappable(const ParkingLotManager& board, Car* car) {
    return car && !board.IsParked(car) && !car->IsMoving() && car->canClick && !car->isMovingToWall &&
           !car->isBlocking && car->touchArea && car->touchArea->enabled();
}

}  // namespace

// Takes the first free car in the front guest's colour, else the first free car at all. With a red
// and then a blue car free, a blue guest gets the blue one and a green guest the red one. Null
// means nothing can go yet.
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

// The gameplay manager must exist by now, since nothing is subscribed without it. It is kept so
// that LevelWon can check a win against the game's own state.
void Autoplay::Start() {
    GameplayManager* gm = GameplayManager::Instance();
    driver_ = gm;
    if (!gm) return;
    gm->OnShowWin.Subscribe([this] { LevelWon(); }, this);
    gm->OnLose.Subscribe([this] { Finish(Result::Lost); }, this);
    if (vars) vars->OnStartLevel.Subscribe([this] { OnLevelStart(); }, this);
}

bool Autoplay::BoardTakesTaps() const {
    return vars && vars->gameState.Value() == GameState::Ingame && !vars->isPauseGame.Value() &&
           !vars->isBlockInteract.Value() && !vars->isGameOver.Value();
}

// The time limits come before the cooldown and every other early return of the Play phase, so a
// board that waits for something still runs into them.
void Autoplay::Update() {
    if (result_ != Result::Running || !vars) return;
    if (vars->gameState.Value() == GameState::Home) {
        PressHome();
        return;
    }
    if (phase_ != Phase::Play) {
        // Covers both waits after a win; phaseSince_ is set anew at each change of phase, so each
        // wait gets the full time.
        if (engine::Time::unscaledTime() - phaseSince_ > nextTimeout) {
            engine::Debug::LogWarning(std::string("autoplay: ") +
                                      (phase_ == Phase::PressNext ? "no Next to press on the win popup"
                                                                  : "the next level did not start"));
            Finish(Result::Lost);
            return;
        }
        if (phase_ == Phase::PressNext) PressNext();
        if (phase_ == Phase::WaitLevel) PressUnlockBgNext();
        return;
    }
    // A negative started_ means the level's clock is not running. The level number is noted here
    // because currentLevel has already moved on when the win arrives.
    if (started_ < 0) {
        started_ = engine::Time::unscaledTime();
        level_ = vars->currentLevel.Value();
    }
    seconds_ = engine::Time::unscaledTime() - started_;
    ParkingLotManager* board = ParkingLotManager::Instance();
    GuestManager* queue = GuestManager::Instance();
    if (board) {
        // Any change in the board's fingerprint restarts the stuck timer, so a slow level is not
        // taken for a stuck one as long as something happens.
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
    // The last tap is settled before another is planned. On false the run has already been
    // finished.
    if (solve && board && !CheckLastTap(*board)) return;
    if (PressUnlockClaim()) return;
    if (!cam || !BoardTakesTaps()) return;
    // With every bay taken there is nothing to tap; the tool waits for one to empty or for the
    // stuck timer.
    if (!board || !board->GetEmptyParkingSpace()) return;
    if (solve && !PlanSolution(*board, queue)) return;
    Car* car = nullptr;
    // A non-null answer means a tutorial is running, whether or not it has named a car, and a free
    // choice of car is then ruled out.
    if (TutorialCar(*board, car)) {
        if (!car) return;  // the step has not marked its car yet
        // The solver's order is replayed as it stands; a tutorial that wants another car
        // refuses the tap and the replay reports it.
        if (solve) car = NextSolutionCar(*board, queue);
    } else {
        car = solve ? NextSolutionCar(*board, queue) : PickCar(*board, queue);
    }
    if (!car) return;
    // The step advances when the tap is sent, not when it is accepted. NextSolutionCar then waits
    // for the queue count that follows this tap, and CheckLastTap can report it counted from 1.
    if (solve) {
        lastTapped_ = car;
        lastTapFrames_ = 0;
        ++step_;
    }
    // The click goes through the input system at the car's place on screen, so the game handles it
    // like a player's touch.
    engine::Input::InjectClick(cam->WorldToScreen(car->transform().position()));
    ++taps_;
    cooldown_ = 2;  // down next frame, up the one after
}

// Null means no tutorial is active. A manager with a null car means wait: the step is pending, or
// its marked car cannot be tapped yet.
TutorialManager* Autoplay::TutorialCar(ParkingLotManager& board, Car*& car) {
    car = nullptr;
    engine::Engine* e = engine::Engine::Current();
    TutorialManager* tut = e ? e->FindObjectOfType<TutorialManager>() : nullptr;
    if (!tut || !tut->isTut) return nullptr;
    if (tut->StepPending()) return tut;
    Car* marked = board.GetTutCar(tut->colorIndex);
    if (marked && marked->isTutCar && Tappable(board, marked)) car = marked;
    return tut;
}

// True as long as the popup is on top, pressed or not, so that no tap goes to the board behind it.
bool Autoplay::PressUnlockClaim() {
    PopupManager* pm = PopupManager::Instance();
    auto* top = pm ? dynamic_cast<PopupUnlockBooster*>(pm->GetTopScreen()) : nullptr;
    if (!top) return false;
    // Press once the claim button has popped in, as a player would see it.
    const float rootScale = top->transform().lossyScale().x;
    // Dividing by the popup's scale removes the canvas scaling: with a root at 1.5, a button at
    // 0.75 is half grown and waits, and one at 1.5 is pressed. The test for a positive root also
    // prevents a division by zero.
    if (!top->Flying() && top->claimBtn && rootScale > 0 &&
        top->claimBtn->transform().lossyScale().x / rootScale > 0.99f &&
        engine::ui::UiTest::Click(kClaimButton))
        cooldown_ = 2;
    return true;
}

// False means either that the board is not ready, and Update asks again next frame, or that the
// run was just finished. Once a plan exists the call costs nothing.
bool Autoplay::PlanSolution(ParkingLotManager& board, const GuestManager* queue) {
    if (planned_) return true;
    if (result_ != Result::Running) return false;
    const std::shared_ptr<LevelData>& level = board.levelData();
    // Set up, and not yet tapped: no garage has let a car out.
    if (!level || board.carsInGame.size() != level->carDatas.size() || !queue) return false;
    if (!assets) {
        engine::Debug::LogError("autoplay: no board assets to solve level " + std::to_string(level_) + " against");
        Finish(Result::Lost);
        return false;
    }
    const levels::BoardAssetsView view{&assets->layout, &assets->carSO};
    // The rules are checked first because the model that the solver needs comes out of this check.
    levels::LevelCheck check = levels::CheckLevel(*level, level_, view);
    if (!check.ok()) {
        std::string faults;
        for (const std::string& f : check.faults) faults += (faults.empty() ? "" : "; ") + f;
        engine::Debug::LogError("autoplay: level " + std::to_string(level_) + " breaks the level rules: " + faults);
        Finish(Result::Lost);
        return false;
    }
    const levels::SolveResult solved = levels::Solve(*check.model);
    if (!solved.won) {
        engine::Debug::LogError("autoplay: the solver finds no winning tap order for level " + std::to_string(level_));
        Finish(Result::Lost);
        return false;
    }
    // The records of the garages' queues are taken now, before any is let out.
    for (const levels::TapTarget& t : levels::TapTargets(*check.model, solved.taps))
        plan_.push_back(t.garage < 0 ? level->carDatas[t.index] : level->garageDatas[t.garage]->cars[t.index]);
    // Replays the winning order on the model to learn how many passengers should wait after each
    // tap. With 12 passengers, 4 boarded after the first tap and 8 after the second, waitingAfter_
    // holds 8 and 4. NextSolutionCar compares the real queue with these numbers.
    const levels::Rules rules(*check.model);
    levels::SolverState s = rules.Start();
    const int total = static_cast<int>(check.model->passengers.size());
    waitingAtStart_ = total;
    for (int car : solved.taps) {
        rules.Tap(s, car);
        waitingAfter_.push_back(total - s.boarded);
    }
    planned_ = true;
    engine::Debug::Log("autoplay: replaying the solver's " + std::to_string(plan_.size()) + " taps for level " +
                       std::to_string(level_));
    return true;
}

// Null means not yet, or that the plan is used up. The solver assumes a board at rest between
// taps, so the next car is given out only when the real one has settled to the same point.
Car* Autoplay::NextSolutionCar(ParkingLotManager& board, const GuestManager* queue) const {
    if (step_ >= plan_.size() || !queue) return nullptr;
    // At rest: the queue seated as far as the solver says, no car on its way, every
    // garage done letting its last car out.
    const int waiting = step_ == 0 ? waitingAtStart_ : waitingAfter_[step_ - 1];
    if (queue->WaitingCount() != waiting) return nullptr;
    Car* next = nullptr;
    for (Car* car : board.carsInGame) {
        // Parked cars are passed over; one car outside the bays that is still busy holds back the
        // whole step.
        if (board.IsParked(car)) continue;
        if (car->IsMoving() || car->isMovingToWall || car->isBlocking || !car->canClick) return nullptr;
        // Matched by its level record, which also identifies a car that came out of a garage after
        // the plan was made.
        if (car->carData == plan_[step_]) next = car;
    }
    for (const Garage* g : board.garages)
        if (!g->canReleaseCar) return nullptr;
    return next && Tappable(board, next) ? next : nullptr;
}

// True with no tap pending, while the answer is open, or once the car is moving or parked. A car
// that bumps fails the run at once; one that does nothing fails at the 31st check. Frames spent in
// the cooldown are not counted, because Update returns before it gets here.
bool Autoplay::CheckLastTap(ParkingLotManager& board) {
    Car* car = lastTapped_.get();
    if (!car) return true;
    if (car->IsMoving() || board.IsParked(car)) {
        lastTapped_ = nullptr;  // taken: it holds a bay
        return true;
    }
    // A bump, or no answer at all: the game saw the board differently from the solver.
    if (car->isBlocking || car->isMovingToWall || ++lastTapFrames_ > 30) {
        engine::Debug::LogError("autoplay: level " + std::to_string(level_) + ": the game did not take tap " +
                                std::to_string(step_) + " of the solver's order (" + EnumName(car->Color()) +
                                " car facing " + EnumName(car->carData->direction) + ")");
        lastTapped_ = nullptr;
        Finish(Result::Lost);
        return false;
    }
    return true;
}

// Packs the counts into one number that is only compared for equality. The fields stay apart while
// the cars in the game, parked, seated and moving counts are each below 64. A passenger who boards
// changes two of them: waiting falls by 1 and seated rises by 1.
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
    // Only the game's own win of the level being played counts, not a popup that says so.
    GameplayManager* gm = driver_.get();
    const int now = vars ? vars->currentLevel.Value() : 0;
    // A real win has already raised the current level by one: playing level 7, the value must now
    // be 8.
    if (!gm || !gm->levelWon() || started_ < 0 || now != level_ + 1) {
        engine::Debug::LogWarning("autoplay: a win popup over level " + std::to_string(now) + ", which was not won");
        return;
    }
    // Fixes the level's time at the win. Finish recomputes it only in the Play phase, so the time
    // spent on the popup is left out.
    if (started_ >= 0) seconds_ = engine::Time::unscaledTime() - started_;
    ++won_;
    // With a count of 3, the third win ends the run here, unless the x2 button is to be pressed;
    // then PressNext ends it after the claim. The last level's line is left to Finish, so no level
    // is printed twice.
    if (won_ >= count && !rewarded) {
        Finish(Result::Won);
        return;
    }
    if (won_ < count) Print(true);
    phase_ = Phase::PressNext;
    // Negative means not pressed yet, so the first x2 press does not wait for the retry delay.
    lastPress_ = -1;
    phaseSince_ = engine::Time::unscaledTime();
    cooldown_ = 0;
}

// Tries every frame until the popup reports the reward as claimed; a press alone does not change
// the phase.
void Autoplay::PressNext() {
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    PopupManager* pm = PopupManager::Instance();
    auto* win = pm ? dynamic_cast<PopupWin*>(pm->GetTopScreen()) : nullptr;
    if (win && win->claimed()) {
        // With x2 the claim is the reward itself.
        if (won_ >= count) {
            Finish(Result::Won);
            return;
        }
        phase_ = Phase::WaitLevel;
        phaseSince_ = engine::Time::unscaledTime();
        return;
    }
    const char* path = rewarded ? kAdsButton : kNextButton;
    const double now = engine::Time::unscaledTime();
    // No video yet ("No videos available!"): ask again a second later.
    if (rewarded && lastPress_ >= 0 && now - lastPress_ < kRewardedRetry) return;
    // Pressed as a player would: only once the button is the thing under the pointer
    // (the popup's entrance has scaled it up and nothing covers it).
    engine::GameObject* button = engine::ui::UiTest::Find(path);
    engine::GameObject* top = win && button ? engine::ui::UiTest::TopAt(path) : nullptr;
    // The topmost object may be a child of the button, such as its label, so the walk goes up
    // through the parents. If something else covers the button, the walk misses it and the next
    // frame tries again.
    for (engine::GameObject* g = top; g; g = g->parent())
        if (g == button) {
            engine::ui::UiTest::InjectClick(path);
            lastPress_ = now;
            cooldown_ = 3;  // down next frame, up the one after, then look again
            return;
        }
}

// Presses only a button that the pointer would really reach, and tells whether it did.
bool Autoplay::PressIfOnTop(const std::string& path) {
    engine::GameObject* button = engine::ui::UiTest::Find(path);
    engine::GameObject* top = button ? engine::ui::UiTest::TopAt(path) : nullptr;
    for (engine::GameObject* g = top; g; g = g->parent())
        if (g == button) {
            engine::ui::UiTest::InjectClick(path);
            cooldown_ = 3;
            return true;
        }
    return false;
}

void Autoplay::PressHome() {
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    // A popup on top (the starter offer) is closed through its close button, then Play.
    PopupManager* pm = PopupManager::Instance();
    if (View* top = pm ? pm->GetTopScreen() : nullptr) {
        // Most popups follow one path pattern built from their name: an id named X is closed at
        // X/Panel/BtnClose. The background unlock popup is left through its own Next button.
        PressIfOnTop(top->id() == PopupConfig::PopupUnlockBg ? std::string(kUnlockBgNextButton)
                                                             : top->id().name() + "/Panel/BtnClose");
        return;
    }
    // Play waits until the popup manager is idle and its queue empty, so a popup about to open
    // does not get in between.
    if (pm && (pm->state() != PopupManager::State::Ready || pm->QueueCount() > 0)) return;
    PressIfOnTop(kPlayButton);
}

void Autoplay::PressUnlockBgNext() {
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    PopupManager* pm = PopupManager::Instance();
    View* top = pm ? pm->GetTopScreen() : nullptr;
    if (!top || top->id() != PopupConfig::PopupUnlockBg) return;
    engine::GameObject* button = engine::ui::UiTest::Find(kUnlockBgNextButton);
    for (engine::GameObject* g = button ? engine::ui::UiTest::TopAt(kUnlockBgNextButton) : nullptr; g; g = g->parent())
        if (g == button) {
            engine::ui::UiTest::InjectClick(kUnlockBgNextButton);
            // The wait for the next level starts over, so the time this popup took does not count
            // against it.
            phaseSince_ = engine::Time::unscaledTime();
            cooldown_ = 3;
            return;
        }
}

// Acts only after a win has been passed on, so the first level's start or a restart during play
// leaves the clock and plan alone. The number of wins is kept, as it counts over the whole run.
void Autoplay::OnLevelStart() {
    if (phase_ != Phase::WaitLevel) return;
    phase_ = Phase::Play;
    taps_ = 0;
    started_ = -1;
    seconds_ = 0;
    // No fingerprint is negative, so the first one of the new level always counts as a change.
    lastState_ = -1;
    lastChange_ = 0;
    cooldown_ = 0;
    // A new level: a new plan, made once its board is set up.
    planned_ = false;
    plan_.clear();
    waitingAfter_.clear();
    step_ = 0;
    lastTapped_ = nullptr;
}

void Autoplay::Finish(Result r) {
    // The first result stands: a loss reported after a win, or the reverse, neither prints again
    // nor changes the outcome.
    if (result_ != Result::Running) return;
    result_ = r;
    if (phase_ == Phase::Play && started_ >= 0) seconds_ = engine::Time::unscaledTime() - started_;
    Print(r == Result::Won);
    if (engine::Engine* e = engine::Engine::Current()) e->Quit();
}

void Autoplay::Print(bool won) {
    std::printf("%s\n", LevelLine(won).c_str());
    // Flushed at once, so the line is out even if the process ends right after.
    std::fflush(stdout);
    ++printed_;
}

std::string Autoplay::Summary() const {
    return LevelLine(result_ == Result::Won);
}

std::string Autoplay::LevelLine(bool won) const {
    // Rounded to hundredths before it is split, so a carry reaches the whole seconds: 9.037
    // becomes 904 and prints as 9.04, with the zero padded in, and 59.999 prints as 60.00.
    const long long centis = std::llround(seconds_ * 100.0);
    const std::string frac = std::to_string(centis % 100);
    return std::string("autoplay: ") + (won ? "won" : "lost") + " level " +
           std::to_string(level_) + " taps=" + std::to_string(taps_) + " seconds=" + std::to_string(centis / 100) +
           "." + (frac.size() < 2 ? "0" : "") + frac;
}

}  // namespace game
