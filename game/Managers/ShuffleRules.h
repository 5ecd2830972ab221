#pragma once
// The settling step of the car colour shuffle on plain data: after the flicker passes,
// the colours at the front of the passenger queue go to cars whose way is clear, by
// swapping colours between a clear car and a blocked car of the same seat count (or,
// when no swap is possible, with one car queued in a garage). Cars that took part in
// no swap get their colour from before the shuffle back, so the seats of each colour
// on the board and in the garages never change.
#include <optional>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"

namespace game {

struct ShuffleRun {
    ObjectColor color = ObjectColor::None;
    int length = 0;
};

// Consecutive equal colours collapsed, in queue order: R, R, B, R -> (R,2) (B,1) (R,1).
std::vector<ShuffleRun> CollapseRuns(const std::vector<ObjectColor>& colors);

// A car standing on the board (neither parked nor moving).
struct ShuffleCar {
    int id = 0;            // the caller's handle, echoed in the outcome
    std::string name;      // for the debug lines
    int position = 0;      // where it stands in the board's car list (debug lines)
    int seats = 0;
    CarSize size = CarSize::Small4Slots;
    ObjectColor origin = ObjectColor::None;   // before the shuffle
    ObjectColor current = ObjectColor::None;  // after the last flicker pass
    bool clear = false;                       // its way is clear
};

// A car record queued in a garage.
struct ShuffleQueued {
    int index = 0;  // position in its garage's queue
    ObjectColor color = ObjectColor::None;
    CarSize size = CarSize::Small4Slots;
};

struct ShuffleOutcome {
    struct Recolor {
        int car;
        ObjectColor color;
        bool operator==(const Recolor&) const = default;
    };
    struct GarageRecolor {
        int garage;  // index into the garages handed in
        int index;   // position in that garage's queue
        ObjectColor color;
        bool operator==(const GarageRecolor&) const = default;
    };
    // Colour changes of board cars in the order they are made: swaps, the garage
    // fallback, then the restore of every car that took part in nothing.
    std::vector<Recolor> recolors;
    std::optional<GarageRecolor> garage;
    int moved = 0;
};

// `standing` in board order; `garages` in board order, each queue front first.
ShuffleOutcome SettleShuffle(std::vector<ShuffleRun> runs, const std::vector<ShuffleCar>& standing,
                             const std::vector<std::vector<ShuffleQueued>>& garages);

}  // namespace game
