#pragma once
// Outline helpers for the code-drawn board art and the board's colliders.
#include <vector>

#include "platform/engine/Math.h"

namespace game::shapes {

// A rectangle of half sizes (along `axis`, across it) with rounded corners; `axis` is a unit vector.
std::vector<engine::Vec2> OrientedRoundRect(engine::Vec2 center, engine::Vec2 axis, float halfLen, float halfWid,
                                            float radius, int cornerSegments = 4);
// Axis-aligned box, counter-clockwise.
std::vector<engine::Vec2> Box(engine::Vec2 center, engine::Vec2 size);
std::vector<engine::Vec2> Box(const engine::Rect& r);

}  // namespace game::shapes
