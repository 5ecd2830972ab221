#pragma once
// The backgrounds' art drawn in code: for every collection key ("restaurant_day", ...)
// a tile "bg_<key>_tile" and a preview "bg_<key>_preview", plus the two splash
// backgrounds and the logo. Each key has its own colours and landmark; the board's
// scenery (game/Board/BoardScenery) dresses itself in the same looks.
#include <span>

#include "platform/engine/Math.h"

namespace game {

enum class BgLandmark { Awning, Tower, Sea, Screen };
enum class BgSeason { None, Halloween, Thanksgiving };

struct BgLook {
    const char* key;
    engine::Color skyTop, skyBottom, ground, accent, road;
    bool night;
    BgLandmark landmark;
    BgSeason season;
};

// Every key's look, in the collection's order.
std::span<const BgLook> BgLooks();

// Safe to call more than once.
void RegisterBgSprites();

}  // namespace game
