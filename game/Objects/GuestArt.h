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

    // The seated figure's sprite size (before the figure's SIT_SCALE).
    static constexpr engine::Vec2 kSeatedSize{0.3f, 0.24f};
    // The standing and walking figures' sprite size (before STAND_SCALE).
    static constexpr engine::Vec2 kStandSize{0.7f, 0.95f};

    // The sign beside the front of the queue that holds the waiting count: a dark pill
    // with a figure on its left; the number goes at kCountTextAt, in the pill's own space.
    static constexpr const char* kCountBadge = "guest_count_badge";
    static constexpr engine::Vec2 kCountBadgeSize{1.2f, 0.52f};
    static constexpr engine::Vec2 kCountTextAt{0.12f, 0.0f};
    static void RegisterCountBadge();

    using ColorFn = std::function<engine::Color(ObjectColor)>;

    // Registers the sprites of every row and hangs its animation set on the row.
    static void Bind(GuestSO& table, const ColorFn& colorOf);
    // The set named `name` in the colour `body` (sprites "<name>_..."), built once per name.
    static std::shared_ptr<const engine::SpriteAnimSet> AnimSet(const std::string& name, engine::Color body);
};

}  // namespace game
