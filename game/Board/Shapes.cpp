/*
 * Turns plain and round-cornered rectangles into outline points, listed counter-clockwise when y
 * points up.
 */
#include "game/Board/Shapes.h"

#include <algorithm>
#include <cmath>

namespace game::shapes {

using engine::Vec2;

std::vector<Vec2> OrientedRoundRect(Vec2 center, Vec2 axis, float halfLen, float halfWid, float radius,
                                    int cornerSegments) {
    const Vec2 side{-axis.y, axis.x};
    // A radius above the shorter half size would make cu or cv negative and cross the corners
    // over.
    radius = std::clamp(radius, 0.0f, std::min(halfLen, halfWid));
    const float cu = halfLen - radius, cv = halfWid - radius;
    const Vec2 corners[4] = {{cu, cv}, {-cu, cv}, {-cu, -cv}, {cu, -cv}};
    std::vector<Vec2> out;
    const int seg = std::max(cornerSegments, 1);
    for (int c = 0; c < 4; ++c) {
        const float start = c * engine::kPi * 0.5f;
        // Both ends of each arc are included, so 3 segments give 4 points a corner and 16 in all;
        // the straight sides are the gaps between arcs.
        for (int i = 0; i <= seg; ++i) {
            const float t = start + engine::kPi * 0.5f * i / seg;
            const Vec2 uv = corners[c] + Vec2{std::cos(t), std::sin(t)} * radius;
            out.push_back(center + axis * uv.x + side * uv.y);
        }
    }
    return out;
}

std::vector<Vec2> Box(Vec2 center, Vec2 size) {
    const Vec2 h = size * 0.5f;
    return {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y}, center + Vec2{-h.x, h.y}};
}

std::vector<Vec2> Box(const engine::Rect& r) { return Box(r.Center(), {r.w, r.h}); }

}  // namespace game::shapes
