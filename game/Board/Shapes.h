#pragma once
// The board's outlines (code-drawn art, colliders) come from the engine's shape module.
#include <vector>

#include "platform/engine/Shapes.h"

namespace game::shapes {

using engine::shapes::Box;

// Board art is built in world units before anything knows the screen: about 48 px
// a unit (960 px over the camera's 20 units) is what the segment rule assumes.
inline constexpr float kBoardPixelsPerUnit = 48;

// A rectangle of half sizes (along `axis`, across it) with rounded corners; `axis` is a unit vector.
inline std::vector<engine::Vec2> OrientedRoundRect(engine::Vec2 center, engine::Vec2 axis, float halfLen, float halfWid,
                                                   float radius) {
    return engine::shapes::RoundedRect(center, axis, halfLen, halfWid, radius, kBoardPixelsPerUnit);
}

}  // namespace game::shapes
