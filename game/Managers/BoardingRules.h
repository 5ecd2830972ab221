#pragma once
// The passenger queue's decisions on plain data, so they can be checked without a
// board: which parked car the front passenger boards, how the sort-passengers booster
// re-orders the colours, and what the queue shows at its front.
#include <vector>

#include "game/Configs/GameConfigs.h"

namespace game {

// A parked car as the boarding choice sees it.
struct ParkedCarView {
    ObjectColor color = ObjectColor::None;
    bool full = false;
    int guests = 0;  // seats booked
};

// Index into `parked` of the car the passenger of `color` boards: the not-full car of
// that colour holding the most passengers, the earliest parked among equals; -1 for none.
int PickReadyCar(const std::vector<ParkedCarView>& parked, ObjectColor color);

// Seats per colour, added up in order of the colours' first appearance.
struct ColorSeats {
    ObjectColor color = ObjectColor::None;
    int seats = 0;
};
void AddSeats(std::vector<ColorSeats>& totals, ObjectColor color, int seats);

// The queue after a sort: for each colour of `freeSeats` in order, up to its seat total
// of that colour's passengers (in queue order) come first; then the same for
// `movableSeats` over what is left; then the rest in their order.
std::vector<ObjectColor> SortGuestColors(const std::vector<ObjectColor>& queue,
                                         const std::vector<ColorSeats>& freeSeats,
                                         const std::vector<ColorSeats>& movableSeats);

// The first `amount` colours of the standing line followed by those not yet spawned.
std::vector<ObjectColor> TopGuestColors(const std::vector<ObjectColor>& inLine,
                                        const std::vector<ObjectColor>& toSpawn, int amount);

}  // namespace game
