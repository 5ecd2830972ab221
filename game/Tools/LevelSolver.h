#pragma once
// Level checking: the rules a level file must keep, and a search for a winning tap
// order under the game's rules with five open bays and no boosters.
//
// The search works on states at rest (every car settled, the queue boarded as far as
// it goes). Geometry is read once per level from the game's own pieces (car shapes
// from the car table on polygon colliders, the three front points, 2D rays, the garage
// exit areas, the board area of the layout) and kept as sets: which cars each car's
// rays cross, and which cars stand over each garage exit. A car is free exactly when
// none of the cars its rays cross is still standing, which is what a ray cast at rest
// would answer.
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "game/Objects/LevelData.h"
#include "platform/engine/Math.h"

namespace game {

class CarSO;
struct BoardLayout;

namespace levels {

constexpr int kOpenBays = 5;
constexpr int kMaxCars = 128;      // board and garage cars of one level
constexpr int kMaxGarages = 8;
constexpr int kTutorialSteps = 4;  // the level-1 tutorial guides at most four groups

using CarSet = std::bitset<kMaxCars>;

struct SolverCar {
    ObjectColor color = ObjectColor::Blue;
    CarSize size = CarSize::Small4Slots;
    Direction direction = Direction::Top;
    int seats = 4;
    int garage = -1;  // -1: stands on the board from the start
    int index = 0;    // place in the file's car list, or in its garage's queue
    CarSet blockers;  // cars its rays cross, on the car layer
    bool walled = false;      // its rays cross a wall or a garage body: never free
    engine::Vec2 spot;        // where it stands (a garage car: its garage's exit)
};

struct SolverGarage {
    std::vector<int> cars;  // queue, front first (indexes into LevelModel::cars)
    CarSet overExit4;       // cars that would stand over the exit of 4- and 6-seat cars
    CarSet overExit10;      // ... and over the exit of 10-seat cars
};

// One level reduced to what the rules need.
struct LevelModel {
    std::vector<SolverCar> cars;  // board cars in file order, then each garage's queue
    std::vector<SolverGarage> garages;
    std::vector<ObjectColor> passengers;  // the queue, front first
    std::vector<ObjectColor> groupColors; // colour of each passenger group (the tutorial walks them)
    bool tutorial = false;                // level 1: only the tutorial's car answers

    int boardCars() const;
};

struct ParkedCar {
    uint8_t car = 0;
    uint8_t filled = 0;
    bool operator==(const ParkedCar&) const = default;
};

enum class Outcome : uint8_t { Playing, Won, Lost };

// The board at rest.
struct SolverState {
    CarSet standing;  // waiting for a tap (board cars and released garage cars)
    CarSet done;      // tapped: parked or gone
    std::array<ParkedCar, kOpenBays> parked{};  // in parking order
    uint8_t parkedCount = 0;
    std::array<uint8_t, kMaxGarages> released{};  // cars each garage has let out
    uint16_t boarded = 0;                         // passengers seated so far
    int8_t tutorialCar = -1;                      // while the tutorial runs: the one car that answers
    uint8_t tutorialStep = 0;
    Outcome outcome = Outcome::Playing;

    bool operator==(const SolverState&) const = default;
};

struct StateHash {
    size_t operator()(const SolverState& s) const;
};

// The game's rules over states at rest.
class Rules {
public:
    explicit Rules(const LevelModel& model) : m_(model) {}

    SolverState Start() const;
    // Nothing stands in its way and a bay is open (no tutorial check).
    bool IsFree(const SolverState& s, int car) const;
    // The taps that would be taken: a free standing car, a bay open, the tutorial's car.
    void LegalTaps(const SolverState& s, std::vector<int>& out) const;
    // Plays one tap to rest. False (state unchanged) when the tap would bump or do nothing.
    bool Tap(SolverState& s, int car) const;
    // Plays taps in order; stops at the first one the game would not take.
    // Returns how many were taken.
    int Play(SolverState& s, const std::vector<int>& taps) const;
    // Seats passengers from the front of the queue while a parked car takes them; the
    // lose and win tests. Tap calls it; so may a caller that has lengthened the queue.
    void Board(SolverState& s) const;

    const LevelModel& model() const { return m_; }

private:
    void AdvanceTutorial(SolverState& s, bool starting) const;
    int TutorialCar(const SolverState& s, int step) const;

    const LevelModel& m_;
};

struct SolveOptions {
    long nodeBudget = 2'000'000;  // states expanded before giving up
    long deadEndBudget = 20'000;  // states per open tap when measuring dead ends
};

struct SolveResult {
    bool won = false;
    bool exhausted = false;  // the whole tree was searched: provably no win
    std::vector<int> taps;   // a winning order (indexes into LevelModel::cars)
    long nodes = 0;
    double branching = 0;    // mean taps open at each step of the winning order
    double deadEndRate = 0;  // share of those open taps after which the level can no longer be won
    double milliseconds = 0;
};

// Depth-first search over states at rest, most promising tap first, remembering states
// already known to lose. Then measures the winning order: branching and dead ends.
SolveResult Solve(const LevelModel& model, const SolveOptions& options = {});
// ---- from files to models ----

// What the checks need from the board: its layout (board area, garage templates,
// layers) and the car table.
struct BoardAssetsView {
    const BoardLayout* layout = nullptr;
    const CarSO* carSO = nullptr;
};

struct LevelCheck {
    std::vector<std::string> faults;  // empty: the level keeps the rules
    std::shared_ptr<LevelModel> model;  // null when a fault prevents building one
    bool ok() const { return faults.empty() && model; }
};

// Reads a level text and checks everything that is not the search: readable JSON,
// known enum values, seats against passengers per colour, cars inside the board area,
// no overlaps with cars, garages or garage exits, the tutorial rule on level 1.
// Builds the model from the game's own colliders and rays. Uses the engine (the
// caller's, or one made for the call), so it runs on one thread at a time.
LevelCheck CheckLevel(const std::string& text, const std::string& source, int levelNumber,
                      const BoardAssetsView& board);
LevelCheck CheckLevel(const LevelData& level, int levelNumber, const BoardAssetsView& board);

// The geometric part alone: the model of a level's cars and garages (passengers
// included as given), with every placement fault found. Null when the level cannot be
// modelled at all (too many cars or garages, a garage facing without a template).
std::shared_ptr<LevelModel> BuildModel(const LevelData& level, const BoardAssetsView& board,
                                       std::vector<std::string>& faults);

// Level 1's tutorial walked tap by tap: empty when every group's step finds a free car
// of its colour and the tap is taken, else what goes wrong.
std::string CheckTutorial(const LevelModel& model);

// The tap order as the game sees it: which record to tap, for the replay.
struct TapTarget {
    int garage = -1;  // -1: the board car `index` of the file; else the queue entry `index` of that garage
    int index = 0;
};
std::vector<TapTarget> TapTargets(const LevelModel& model, const std::vector<int>& taps);

}  // namespace levels
}  // namespace game
