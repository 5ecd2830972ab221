#pragma once
// The passengers' art, drawn in code: a small figure in its colour, seen from the side
// (facing left; the figure is mirrored to face right), from the back and from the
// front, standing or in two walking steps, and seen from above while seated. One
// animation set per row of the passenger table, picked by the figure's parameters.
#include <functional>
#include <memory>
#include <string>

#include "game/Configs/GameConfigs.h"
#include "platform/engine/Math.h"

namespace engine {
struct SpriteAnimSet;
}

namespace game {

class GuestSO;

class GuestArt {
public:
    // Extra animator parameter the sets read besides "Horizontal", "Vertical", "Move" and
    // "Sit": |Horizontal| - |Vertical|, above 0 when the figure looks sideways.
    static constexpr const char* SIDE_PARAM_NAME = "Side";

    using ColorFn = std::function<engine::Color(ObjectColor)>;

    // Registers the sprites of every row and hangs its animation set on the row.
    static void Bind(GuestSO& table, const ColorFn& colorOf);
    // The set named `name` in the colour `body` (sprites "<name>_..."), built once per name.
    static std::shared_ptr<const engine::SpriteAnimSet> AnimSet(const std::string& name, engine::Color body);
};

}  // namespace game
