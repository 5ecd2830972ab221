/*
 * Runs a level from start to end. A change to Ingame leads to StartLevel, which clears the old
 * level's timers and flags, has DataManager load the file, then announces the level and queues its
 * opening popup. Update counts time, decides on the idle hint and turns taps into car drives or
 * bay unlocks. Win and Lose share isGameOver, so only the first of them counts, and their popups
 * follow through delayed calls that StartLevel cancels.
 */
#include "game/Managers/GameplayManager.h"

#include <cmath>

#include "game/Configs/GameDefine.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/EffectManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GuestManager.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/TutorialManager.h"
#include "game/Managers/VibrationManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/Objects/Car.h"
#include "game/Objects/Guest.h"
#include "game/Objects/ParkingSpace.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Pool.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace game {

namespace {

void PlaySound(KeySound key) {
    if (auto* s = SoundManager::Instance()) s->PlaySound(key);
}

void Vibrate(services::HapticPattern p) {
    if (auto* v = VibrationManager::Instance()) v->Vibrate(p);
}

// Popups are queued and not opened on the spot; a missing manager or template only skips the
// popup.
void Push(const View::Id& id, std::optional<View::Data> data = std::nullopt) {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return;  // logged by the lookup
    if (!pm->HasTemplate(id)) {  // a screen of later work: skipped, play goes on
        engine::Debug::Log("GameplayManager: " + id.name() + " is not available yet; skipped");
        return;
    }
    pm->QueuePush(id, std::move(data));
}

void PopAll() {
    if (PopupManager* pm = PopupManager::Instance()) pm->QueuePopAll();
}

int CurrentLevel(const GameVariables* v) { return v ? v->currentLevel.Value() : 1; }

bool IsFirstPlay() {
    DataManager* data = DataManager::Instance();
    // Without a data manager there is no play count, so the level is taken as a first play.
    return data ? data->IsFirstPlay() : true;
}

// Drives the tapped car as the armed booster does; the booster is spent once the drive
// ends. False when the car could not go: the booster stays armed.
bool BoosterDrive(GameVariables* v, Car* car, bool (Car::*drive)(std::function<void()>),
                  engine::BoolVar GameVariables::*armed) {
    // Set before the drive begins: set afterwards, it would undo the release of a callback that
    // had already run.
    v->isBlockInteract = true;
    const bool started = (car->*drive)([v, armed] {
        v->*armed = false;
        v->isBlockInteract = false;
    });
    if (!started) v->isBlockInteract = false;
    return started;
}

}  // namespace

void GameplayManager::Awake() {
    if (engine::Engine* e = engine::Engine::Current()) {
        e->settings().targetFrameRate = 60;
        e->settings().multiTouchEnabled = false;
    }
    engine::Input::multiTouchEnabled = false;
}

void GameplayManager::Start() {
    // A second subscription would start the level twice on one state change. The flag is set only
    // after the check for shared variables, so Start can be called again once they are there.
    if (subscribed_) return;
    if (!vars) {
        engine::Debug::LogError("GameplayManager: no shared variables; no level can run");
        return;
    }
    subscribed_ = true;
    vars->gameState.Subscribe([this](const GameState& s) { OnGameState(s); }, this);
    vars->isPauseGame.Subscribe([this](const bool& p) { OnPauseGame(p); }, this);
    // A change either way restarts the idle clock, so the next hint needs a full wait again.
    vars->isNavBooster.Subscribe([this](const bool&) { navTime = 0; }, this);
}

void GameplayManager::OnGameState(GameState state) {
    switch (state) {
        case GameState::Ingame:
            // Counts from entering the Ingame state and not per level: Replay calls StartLevel
            // directly and adds to the same total.
            totalTime = 0;
            StartLevel();
            break;
        case GameState::Home:
            showWinCall_.Cancel();  // the board it belonged to is gone
            // With the game marked as over, late calls to Win or Lose return at once and a pause
            // no longer stops time.
            vars->isGameOver = true;
            LogSpentTime();
            break;
        case GameState::None: break;
    }
}

void GameplayManager::OnPauseGame(bool paused) {
    // After the end of a level time keeps running even when paused.
    engine::Time::SetTimeScale(paused && !vars->isGameOver.Value() ? 0.0f : 1.0f);
}

void GameplayManager::OnApplicationQuit() {
    // Time spent counts only for a level screen that is still open.
    if (vars && vars->gameState.Value() == GameState::Ingame) LogSpentTime();
}

void GameplayManager::LogSpentTime() {
    ZorvanTracking::LogSpentTime(CurrentLevel(vars), "ingame", "all", "all", totalTime);
}

// ---- level start ----

void GameplayManager::ResetData() {
    vars->isSelectingVipCar = false;
    vars->isUsingMagnet = false;  // an armed magnet must not carry into the next level
    vars->isPauseGame = false;
    vars->isGameOver = false;
    vars->isNavBooster = false;
    numContinue = 0;
    isShowWin = false;
    vars->useBoosterCount = 0;
    vars->timePlay = 0;
}

void GameplayManager::StartLevel() {
    if (!vars) return;
    // The end steps of the level before must not land in this one.
    firstPopupCall_.Cancel();
    noticeCall_.Cancel();
    losePopupCall_.Cancel();
    showWinCall_.Cancel();
    levelWon_ = false;

    // Set here as well as in GameManager, because a replay starts a level without a change of
    // state.
    if (GameManager* gm = GameManager::Instance()) gm->eScreen = EScreen::Ingame;
    ResetData();
    DataManager* data = DataManager::Instance();
    // With no data manager the start goes on without loading; only a failed load leaves the level.
    if (data && !data->LoadCurLevel()) {
        LeaveUnloadableLevel();
        return;
    }
    // Raised after the reset and the load, so listeners find the new level's data and cleared
    // flags.
    vars->OnStartLevel.Raise();
    PushLevelStartPopup();
}

// No file at or below the level can be read: rather than a board that can never end,
// the player is told and taken back out of the level.
void GameplayManager::LeaveUnloadableLevel() {
    vars->OnShowNotiAlert.Raise(kNoLevelText);
    // Not inside the state change that may have started this level.
    engine::Engine::Get().Delay(0, [v = vars] { v->gameState = GameState::Home; }, true, gameObject());
}

void GameplayManager::PushLevelStartPopup() {
    DataManager* data = DataManager::Instance();
    const int level = CurrentLevel(vars);
    const Difficulty diff = data ? data->GetLevelDiff(level) : Difficulty::Normal;
    const long long goHome = ZorvanSdk::RemoteConfigHelper::GetValueInt("level_go_home", 0);

    // The difficulty is captured by value, so a delayed popup still shows the level it was made
    // for.
    auto push = [diff, data] {
        if (diff > Difficulty::Normal) {
            View::Data bag;
            bag.Add("levelDiff", diff);
            Push(PopupConfig::PopupHardLevel, std::move(bag));
        } else {
            View::Data bag;
            bag.Add("guestCount", data ? data->GetCurrentLevelGuests() : 0);
            Push(PopupConfig::PopupLevelTarget, std::move(bag));
        }
    };
    // Once this flag is set, later starts push their popup at once; only the start that finds it
    // unset can take the delayed path below.
    if (isFirstLevelInSession) {
        push();
        return;
    }
    isFirstLevelInSession = true;
    // The same comparison GameManager::Init uses to open on the home screen. With "level_go_home"
    // at 5, level 3 gets the delay and level 5 does not.
    if (level >= goHome)
        push();
    else  // the application opened straight into a level
        firstPopupCall_ = engine::Engine::Get().Delay(kFirstPopupDelay, push, true, gameObject());
}

// ---- the frame ----

void GameplayManager::Update() {
    if (!vars || vars->gameState.Value() != GameState::Ingame) return;
    const float dt = engine::Time::deltaTime();
    // timePlay is cleared for each level and feeds the level-end report; totalTime feeds the
    // spent-time report. Neither grows during a pause, but both do while input is blocked.
    if (!vars->isPauseGame.Value()) {
        vars->timePlay = vars->timePlay.Value() + dt;
        totalTime += dt;
    }
    // While input is blocked the idle clock stands still too, so a running booster drive cannot
    // bring up the hint.
    if (vars->isPauseGame.Value() || vars->isBlockInteract.Value()) return;
    if (!vars->isNavBooster.Value()) navTime += dt;
    UpdateIdleHint();

    // Acts only on the frame the button goes down, so holding it does not repeat the tap.
    if (!engine::Input::GetMouseButtonDown(0) || !cam) return;
    const engine::Vec3 p = cam->ScreenToWorld(engine::Input::mousePosition());
    // The board answers under the booster dimming mask too; only the flash is kept off the UI.
    if (!engine::Input::IsPointerOverUI())
        if (auto* fx = EffectManager::Instance()) fx->ShowClickCarEffect(p);
    TapAt({p.x, p.y});
}

bool GameplayManager::HasHintCar() const {
    GuestManager* queue = GuestManager::Instance();
    Guest* front = queue ? queue->GetFirstGuestInLine() : nullptr;
    if (!front) return false;  // nobody waits: no car fits
    ParkingLotManager* board = ParkingLotManager::Instance();
    if (!board) return false;
    // The loop runs over a copy, so a change to carsInGame during the checks cannot invalidate it.
    const std::vector<Car*> cars = board->carsInGame;
    for (Car* car : cars)
        if (!board->IsParked(car) && !car->IsMoving() && car->Color() == front->Color() && car->CanMove()) return true;
    return false;
}

void GameplayManager::UpdateIdleHint() {
    // Up to kHintNoCar nothing happens. Past it the hint comes on if no waiting car fits the first
    // guest; if one does, it stays off until kHintWithCar has passed as well. The search for a car
    // therefore does not run in the early frames.
    if (navTime <= kHintNoCar || vars->isNavBooster.Value()) return;
    if (!HasHintCar() || navTime > kHintWithCar) vars->isNavBooster = true;
}

void GameplayManager::TapAt(engine::Vec2 worldPoint) {
    engine::PolygonCollider2D* hit = engine::Physics2D::OverlapPoint(worldPoint, touchLayer);
    if (!hit || !vars) return;
    // The collider sits on a child object, and the Car or ParkingSpace component is looked up on
    // its parent.
    engine::GameObject* parent = hit->gameObject()->parent();
    if (!parent) return;
    if (Car* car = parent->GetComponent<Car>()) {
        TapCar(car);
    } else if (ParkingSpace* bay = parent->GetComponent<ParkingSpace>()) {
        TapBay(bay);
    }
}

void GameplayManager::TapCar(Car* car) {
    // A tap on a car counts as activity even if the car cannot go.
    navTime = 0;
    // The VIP choice is tested first, so it wins should both boosters be armed. The sound plays
    // only when the drive has started.
    if (vars->isSelectingVipCar.Value()) {
        if (BoosterDrive(vars, car, &Car::MoveToVipParking, &GameVariables::isSelectingVipCar))
            PlaySound(KeySound::Booster_Vip);
    } else if (vars->isUsingMagnet.Value()) {
        if (BoosterDrive(vars, car, &Car::MoveToNormalParking, &GameVariables::isUsingMagnet))
            PlaySound(KeySound::Booster_Magnet);
    } else {
        car->OnClick();
    }
    // Asked after the tap, since the tap may have changed which cars can still be clicked.
    if (ParkingLotManager* board = ParkingLotManager::Instance(); board && !board->HasPossibleClickCar())
        vars->isBlockInteract = true;
    Vibrate(vars->isUsingMagnet.Value() ? services::HapticPattern::Failure : services::HapticPattern::MediumImpact);
}

void GameplayManager::TapBay(ParkingSpace* bay) {
    // An armed VIP booster waits for a car, so a tap on a bay must not open an ad.
    if (vars->isSelectingVipCar.Value()) return;
    if (TutorialManager* tut = TutorialManager::Instance(); tut && tut->isTut) return;
    GameVariables* v = vars;
    // The reward may arrive well after the tap, when the bay no longer exists. The weak reference
    // then skips the unlock, and the rest of the reward still runs.
    engine::WeakRef<ParkingSpace> bayRef(bay);
    ZorvanTracking::PlayVideoAds(
        "add_parking_lot",
        [v, bayRef] {
            v->isNavBooster = false;
            if (ParkingSpace* b = bayRef.get()) b->Unlock();
            // Read when the reward arrives and not at the tap, so the events carry the level
            // current at that moment.
            const int level = v->currentLevel.Value();
            // The ad reward is spent as soon as it is earned, so one earn, one use and one spend
            // are logged together.
            ZorvanTracking::LogEarnCurrency("add_parking_lot", "booster", 1, "ingame", "ingame", "non_iap", level,
                                            "ads", "rwd_ads", false);
            ZorvanTracking::LogUseBooster(level, "add_parking_lot");
            ZorvanTracking::LogSpendCurrency("add_parking_lot", "booster", 1, "ingame", "ingame", std::nullopt,
                                             std::nullopt);
            if (ParkingLotManager* board = ParkingLotManager::Instance()) board->StopWarningAll();
        },
        "booster", "ingame", "ingame");
}

// ---- the end of a level ----

void GameplayManager::LogLevelEnd(bool success, const std::string& loseCause) {
    // A play time of 59.9 is reported as 59.
    const int playTime = static_cast<int>(vars->timePlay.Value());  // whole seconds, toward zero
    // The booster name is given only after a revive: two revives send "add_parking_lot" with 2,
    // none sends an empty name with 0.
    ZorvanTracking::LogLevelEnd(CurrentLevel(vars), vars->useBoosterCount.Value(), success, playTime, IsFirstPlay(),
                                loseCause, 0, 0, numContinue > 0 ? "add_parking_lot" : "", numContinue);
}

void GameplayManager::Win() {
    // Whichever of Win and Lose comes first sets isGameOver, and the other then returns here.
    if (!vars || vars->isGameOver.Value()) return;
    engine::Debug::Log("Win level " + std::to_string(CurrentLevel(vars)));
    vars->isBlockInteract = true;
    vars->isGameOver = true;
    vars->isSelectingVipCar = false;
    vars->isUsingMagnet = false;
    // Lets ScheduleShowWin and ShowWin act; StartLevel takes it back.
    levelWon_ = true;

    // Kept in a local because currentLevel rises below: after winning level 7 the variable holds
    // 8, while the coin event still reports 7.
    const int level = CurrentLevel(vars);
    // Reported before the level rises: the first-play flag belongs to the level just won.
    LogLevelEnd(true, "");
    ZorvanTracking::LogCompleteLevelUA(level);
    ZorvanTracking::LogLevelUp(level + 1);

    DataManager* data = DataManager::Instance();
    {
        // The new level and the win's coins reach the record in one write.
        const DataManager::WriteScope oneWrite(data);
        if (data) data->playerData.preLevel = level;
        // The listener SaveLevel clears the play count and asks for a write, which the scope holds
        // back until the coins are in as well.
        vars->currentLevel = level + 1;
        if (data) data->ChangeCoin(GameDefine::COIN_WIN, false);
    }
    ZorvanTracking::LogEarnCurrency("coin", "currency", GameDefine::COIN_WIN, "win", "win", "non_iap", level,
                                    std::nullopt, std::nullopt, false);
    // Raised after the scope has closed, so listeners run with the new level and coins already
    // handed to the store.
    OnWin.Raise();
}

void GameplayManager::ShowWin() {
    // Only the win of the level on the board, and once: a late call must not open the
    // popup over the next level.
    if (!vars || !levelWon_ || isShowWin) return;
    // Set before the popup calls and the event, so a call made from one of them returns at the
    // check above.
    isShowWin = true;
    PlaySound(KeySound::Win);
    vars->isBlockInteract = false;
    // The clearing is queued ahead of the push; the other way round it would take the win popup
    // away too.
    PopAll();
    Push(PopupConfig::PopupWin);
    OnShowWin.Raise();
}

void GameplayManager::ScheduleShowWin() {
    // Repeated calls neither add a second popup nor restart a delay that is already running.
    if (!levelWon_ || isShowWin || showWinCall_.Pending()) return;
    showWinCall_ = engine::Engine::Get().Delay(kShowWinDelay, [this] { ShowWin(); }, true, gameObject());
}

void GameplayManager::Lose() {
    if (!vars || vars->isGameOver.Value()) return;
    engine::Debug::Log("Lose level " + std::to_string(CurrentLevel(vars)));
    // Input stays blocked until the delayed step below opens the popup.
    vars->isBlockInteract = true;
    vars->isGameOver = true;
    vars->isSelectingVipCar = false;
    vars->isUsingMagnet = false;
    LogLevelEnd(false, "out_of_space");

    GameVariables* v = vars;
    engine::Engine& e = engine::Engine::Get();
    // Both calls are kept in members so that a new level can cancel them before they fire.
    noticeCall_ = e.Delay(kNoticeDelay, [v] { v->OnShowNotiAlert.Raise(kNoSpaceText); }, true, gameObject());
    losePopupCall_ = e.Delay(
        kLosePopupDelay,
        [v] {
            PlaySound(KeySound::Lose);
            v->isBlockInteract = false;
            PopAll();
            ParkingLotManager* board = ParkingLotManager::Instance();
            // Decided when the popup is due: with the lot at its maximum it is PopupLose,
            // otherwise, or with no board, PopupOutOfSpace.
            Push(board && board->IsMaxSpace() ? PopupConfig::PopupLose : PopupConfig::PopupOutOfSpace);
        },
        true, gameObject());
    OnLose.Raise();
}

void GameplayManager::Replay() {
    if (!vars) return;
    // Logged before StartLevel, which clears the play time, booster count and number of continues
    // that the report reads.
    LogLevelEnd(false, "replay");
    StartLevel();
}

// Carries on with the same board instead of going through StartLevel, so play time and booster
// count keep adding up.
void GameplayManager::Revive() {
    if (!vars) return;
    vars->isGameOver = false;
    vars->isNavBooster = false;
    navTime = 0;
    // Raised before the log call, so the first revive is reported as 1.
    ++numContinue;
    ZorvanTracking::LogLevelStart(CurrentLevel(vars), IsFirstPlay(), StartLevelType::Revive, "add_parking_lot",
                                  numContinue);
    if (GuestManager* queue = GuestManager::Instance()) queue->SortingGuest(true);
}

}  // namespace game
