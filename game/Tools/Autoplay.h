#pragma once
// Test tool: plays the running level through the same pointer path a player uses (a
// click injected at the car's screen point), picking each tap by a simple rule: a car
// of the front passenger's colour whose way is clear, else any car whose way is clear.
// Taps only when a bay is free and the board takes taps. A level counts as won only when
// the game's own Win has run for it. With a count above 1 it plays that many levels in a
// row, pressing Next on the win popup like a player, and prints one line per level; it
// stops at the first loss. With `rewarded` it presses x2 instead and waits for the reward.
//
// With `solve` it replays the level solver's winning tap order instead, each tap only
// once the board is at rest as the solver expects it (cars settled, garages done
// releasing, the queue seated as far as it goes); a tap the board does not take is
// reported and ends the play as lost, since the solver and the game then disagree.
#include <memory>
#include <string>
#include <vector>

#include "game/Configs/GameVariables.h"
#include "platform/engine/Object.h"

namespace engine {
class Camera;
}

namespace game {

class Car;
struct BoardAssets;
struct CarData;
class GameplayManager;
class GuestManager;
class ParkingLotManager;
class TutorialManager;

class Autoplay : public engine::Component {
public:
    enum class Result { Running, Won, Lost };

    GameVariables* vars = nullptr;
    engine::Camera* cam = nullptr;
    // A level that cannot end counts as lost: nothing on the board changed for stuckAfter
    // seconds (the cars left block each other), or it ran past timeLimit. Unscaled seconds.
    double stuckAfter = 60.0;
    double timeLimit = 1800.0;
    // Replay the solver's tap order, checked against this board.
    bool solve = false;
    std::shared_ptr<const BoardAssets> assets;
    int count = 1;  // levels to play in a row
    // Seconds the win popup may take to offer Next, and the next level to start.
    double nextTimeout = 30.0;
    static constexpr const char* kNextButton = "PopupWin/Panel/BtnNext";
    static constexpr const char* kAdsButton = "PopupWin/Panel/BtnAds";
    // Press x2 (a rewarded video) instead of Next, again each second while no video is
    // there; the run ends once the last win's reward has been granted.
    bool rewarded = false;
    static constexpr double kRewardedRetry = 1.0;
    static constexpr const char* kClaimButton = "PopupUnlockBooster/Panel/BtnClaim";
    static constexpr const char* kPlayButton = "UIHome/BtnPlay";
    static constexpr const char* kUnlockBgNextButton = "PopupUnlockBg/Panel/BtnNext";

    // Won only once every level of the count is won.
    Result result() const { return result_; }
    int levelsWon() const { return won_; }
    int linesPrinted() const { return printed_; }
    int taps() const { return taps_; }
    double seconds() const { return seconds_; }
    int level() const { return level_; }
    // The level being played or the last one ended: "autoplay: won level 3 taps=12 seconds=41.27"
    std::string Summary() const;

    // The car the rule picks now, or null.
    static Car* PickCar(ParkingLotManager& board, const GuestManager* queue);

    void Start() override;
    void Update() override;

private:
    enum class Phase { Play, PressNext, WaitLevel };
    void Finish(Result r);
    void LevelWon();
    void PressNext();
    // At home: closes the popup on top through its close button, else presses Play.
    void PressHome();
    // Injects a click on the element when it is what the pointer would hit there.
    bool PressIfOnTop(const std::string& path);
    // Go on, when the unlock-background popup follows the win.
    void PressUnlockBgNext();
    void OnLevelStart();
    void Print(bool won);
    std::string LevelLine(bool won) const;
    bool BoardTakesTaps() const;
    // While the tutorial runs: the tutorial, and in car the step's marked car once it
    // is marked (null until then). Null when no tutorial runs.
    TutorialManager* TutorialCar(ParkingLotManager& board, Car*& car);
    // The unlock popup is on top: its claim button is pressed through the UI. True
    // while it is on top (no board taps meanwhile).
    bool PressUnlockClaim();
    // Changes whenever a passenger boards, a car parks or leaves, or a garage releases one.
    static long long Progress(const ParkingLotManager& board, const GuestManager* queue);

    // The solver's order for the level on the board; false until the board is set up
    // (or after a failure, which ends the play).
    bool PlanSolution(ParkingLotManager& board, const GuestManager* queue);
    // The plan's next car once the board is at rest in the expected state, else null.
    Car* NextSolutionCar(ParkingLotManager& board, const GuestManager* queue) const;
    // After a replayed tap: false once it is known to have been refused (play ended).
    bool CheckLastTap(ParkingLotManager& board);

    engine::WeakRef<GameplayManager> driver_;
    Result result_ = Result::Running;
    int taps_ = 0;
    int level_ = 0;
    double started_ = -1;
    double seconds_ = 0;
    int cooldown_ = 0;  // frames until the last injected click has been seen
    long long lastState_ = -1;
    double lastChange_ = 0;

    bool planned_ = false;
    std::vector<std::shared_ptr<CarData>> plan_;  // records to tap, in order
    std::vector<int> waitingAfter_;               // passengers left in the queue after each tap
    int waitingAtStart_ = 0;
    size_t step_ = 0;                             // taps replayed
    engine::WeakRef<Car> lastTapped_;
    int lastTapFrames_ = 0;                       // frames the last replayed tap has had to take
    Phase phase_ = Phase::Play;
    int won_ = 0;
    int printed_ = 0;
    double phaseSince_ = 0;  // unscaled time the phase began
    double lastPress_ = -1;  // unscaled time of the last x2 press
};

}  // namespace game
