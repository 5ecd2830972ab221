#pragma once
// The board's scenery: seven world sprites under "Board/Scenery", named as the theme
// rows name them (root, ground, deco, rootCover, sign, road, bg), drawn behind the
// bays and cars. A theme row puts its sprites on them; each background key has its
// own world art "theme_<key>_<piece>", drawn from the board's layout in that key's
// colours:
//   bg        the field the lot stands in      road       the lanes and their dashes
//   ground    the lot and the passengers' kerb  root       the shop fronts below the lot
//   rootCover their awning                     deco       bushes, pumpkins or leaves
//   sign      a board showing the place's picture
#include <string>

#include "game/Board/BoardLayout.h"
#include "platform/engine/Sprite.h"

namespace engine {
class GameObject;
}

namespace game {

struct BoardScenery {
    engine::SpriteRenderer *root = nullptr, *ground = nullptr, *deco = nullptr, *rootCover = nullptr, *sign = nullptr,
                           *road = nullptr, *bg = nullptr;

    // The pieces under parent/"Scenery", at the depths that keep them in the order above
    // and behind everything else on the board, dressed in the first look.
    static BoardScenery Build(engine::GameObject* parent);

    // Those a holder with the seven fields of the same names points at, and the other way.
    template <typename T>
    static BoardScenery Of(const T& h) {
        return {h.root, h.ground, h.deco, h.rootCover, h.sign, h.road, h.bg};
    }
    template <typename T>
    void AssignTo(T& h) const {
        h.root = root, h.ground = ground, h.deco = deco, h.rootCover = rootCover;
        h.sign = sign, h.road = road, h.bg = bg;
    }
};

// "theme_<key>_<piece>" for every background key, fitted to the layout.
void RegisterScenerySprites(const BoardLayout& layout);

// A piece's sprite name for a background key ("restaurant_day") and piece ("road").
std::string ScenerySprite(const std::string& key, const std::string& piece);

}  // namespace game
