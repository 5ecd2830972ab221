/*
 * Plain functions on colours and seat counts that keep no state between calls. AddSeats() builds
 * lists of the kind SortGuestColors() takes, and their order matters there: the colour listed
 * first is served first.
 */
#include "game/Managers/BoardingRules.h"

#include <algorithm>

namespace game {

int PickReadyCar(const std::vector<ParkedCarView>& parked, ObjectColor color) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(parked.size()); ++i) {
        const ParkedCarView& c = parked[i];
        // A full or wrong-coloured car is never a candidate, so a car with 0 guests can still win:
        // best < 0 accepts the first match whatever its count.
        if (c.full || c.color != color) continue;
        // Strictly more: among equals the earlier parked car stays.
        if (best < 0 || c.guests > parked[best].guests) best = i;
    }
    return best;
}

void AddSeats(std::vector<ColorSeats>& totals, ObjectColor color, int seats) {
    for (ColorSeats& t : totals)
        if (t.color == color) {
            t.seats += seats;
            return;
        }
    totals.push_back({color, seats});
}

namespace {

// Moves up to `n` entries of `color` from `rest` (front first) to the end of `out`.
void TakeFront(std::vector<ObjectColor>& rest, ObjectColor color, int n, std::vector<ObjectColor>& out) {
    // Without this return a total of 0 would still copy the whole queue for nothing.
    if (n <= 0) return;
    std::vector<ObjectColor> kept;
    kept.reserve(rest.size());
    for (ObjectColor c : rest) {
        if (n > 0 && c == color) {
            out.push_back(c);
            --n;
        } else {
            kept.push_back(c);
        }
    }
    // The taken passengers leave `rest`, so a later call cannot place the same one twice.
    rest.swap(kept);
}

}  // namespace

std::vector<ObjectColor> SortGuestColors(const std::vector<ObjectColor>& queue,
                                         const std::vector<ColorSeats>& freeSeats,
                                         const std::vector<ColorSeats>& movableSeats) {
    std::vector<ObjectColor> rest = queue;
    std::vector<ObjectColor> result;
    result.reserve(queue.size());
    for (const ColorSeats& s : freeSeats) TakeFront(rest, s.color, s.seats, result);
    // Works on what the free seats left: for queue R B R B with one free B and one movable R, the
    // result is B, R, then R B.
    for (const ColorSeats& s : movableSeats) TakeFront(rest, s.color, s.seats, result);
    result.insert(result.end(), rest.begin(), rest.end());
    return result;
}

std::vector<ObjectColor> TopGuestColors(const std::vector<ObjectColor>& inLine,
                                        const std::vector<ObjectColor>& toSpawn, int amount) {
    std::vector<ObjectColor> out;
    if (amount <= 0) return out;
    for (ObjectColor c : inLine) {
        if (static_cast<int>(out.size()) >= amount) return out;
        out.push_back(c);
    }
    for (ObjectColor c : toSpawn) {
        if (static_cast<int>(out.size()) >= amount) return out;
        out.push_back(c);
    }
    return out;
}

}  // namespace game
