/*
 * Recolours a mesh by each vertex's position between the lowest and highest coordinate on the
 * chosen axis. StartColor belongs to the bottom or left end.
 */
#include "game/UI/Gradient2.h"

#include <algorithm>

namespace game {

namespace {
// Works in float so the difference may be negative; the result is cut, not rounded, and t must lie
// in 0 to 1.
uint8_t Lerp8(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(static_cast<float>(a) + t * (static_cast<float>(b) - static_cast<float>(a)));
}
}  // namespace

void Gradient2::ModifyMesh(std::vector<engine::ui::UIVertex>& triangles) {
    if (!isActiveAndEnabled() || triangles.empty()) return;
    if (GradientType != Type::Vertical && GradientType != Type::Horizontal) return;
    const bool vertical = GradientType == Type::Vertical;
    auto coord = [vertical](const engine::ui::UIVertex& v) { return vertical ? v.position.y : v.position.x; };
    float lo = coord(triangles[0]), hi = lo;
    for (const auto& v : triangles) {
        lo = std::min(lo, coord(v));
        hi = std::max(hi, coord(v));
    }
    // With a span of 200 and Offset 0.25, a vertex halfway along gets t = 0.5 - 0.25 = 0.25.
    const float span = hi - lo;
    for (auto& v : triangles) {
        // Every vertex on one coordinate has no fraction to take: the start colour.
        const float t = span > 0 ? std::clamp((coord(v) - lo) / span - Offset, 0.0f, 1.0f) : 0.0f;
        v.color = {Lerp8(StartColor.r, EndColor.r, t), Lerp8(StartColor.g, EndColor.g, t),
                   Lerp8(StartColor.b, EndColor.b, t), Lerp8(StartColor.a, EndColor.a, t)};
    }
}

}  // namespace game
