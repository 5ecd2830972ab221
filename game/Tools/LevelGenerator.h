#pragma once
// Level authoring: makes levels whose difficulty rises with the level number and that
// the solver proves winnable.
//
// A level is built in four steps: car outlines are packed into the board area around
// the garages; each car gets the one of its two facings (a car outline is the same
// shape both ways) that keeps the blocking order free of cycles, leaning towards longer
// chains as levels grow; colours are dealt; then a planned play-through writes the
// passenger queue: it picks the colour the front passenger waits for, clears the cars
// standing in the way of a car of that colour (they wait in bays) and seats passengers
// as cars park. The planned play-through wins by construction; the solver then checks
// the file independently and measures it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Objects/LevelData.h"
#include "game/Tools/LevelSolver.h"

namespace game::levels {

// The knobs one level is made with.
struct LevelPlan {
    int number = 1;
    double difficulty = 0;     // 0 .. 1, rises with the number, with a bump on Hard levels
    Difficulty eDifficulty = Difficulty::Normal;
    int cars = 3;              // board cars asked for
    int colors = 2;
    double mediumShare = 0, bigShare = 0;
    double sidewaysShare = 0, diagonalShare = 0;  // facings other than up and down
    int garages = 0;
    int garageQueue = 0;       // cars per garage
    float scale = 1;           // car layer scale (scaleFactor; 1 is written as 0)
    int bayBudget = 2;         // bays the planned play-through may fill at once (of five)
    int helperDepth = 0;       // cars it may clear before reaching the one it wants
    double chainBias = 0;      // 0: facings that are free, 1: facings that wait on others
    double splitChance = 0;    // chance of seating part of a car and coming back later
};

// `boardArea`: square world units of the board area, which sets the car layer's scale.
LevelPlan PlanFor(int number, double boardArea);

struct GeneratedLevel {
    int number = 0;
    LevelData data;
    SolveResult result;
    int cars = 0;      // board and garage cars
    int colors = 0;
    int garages = 0;
};

struct GenerateOptions {
    int candidates = 6;     // levels made per number; the one closest to the difficulty curve is kept
    int attempts = 60;      // tries per candidate before giving up
    SolveOptions solve{};
};

// The curve the kept candidate is measured against: the dead-end rate wanted at a difficulty.
double TargetDeadEndRate(double difficulty);

// Makes level `number` from `seed`; nullopt when no try passed the checks. Uses the
// engine for the geometry (one thread at a time).
std::optional<GeneratedLevel> GenerateLevel(int number, uint32_t seed, const BoardAssetsView& board,
                                            const GenerateOptions& options = {});

}  // namespace game::levels
