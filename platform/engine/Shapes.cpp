/*
 * Builds closed outlines as point lists that turn from +x towards +y. Curved shapes first turn
 * their radius into pixels to choose a chord count, then place the points in the caller's own
 * units, so the scale changes only the smoothness and, for tiny corners, whether they are rounded
 * at all.
 */
#include "platform/engine/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::shapes {

namespace {
void PushDistinct(std::vector<Vec2>& out, Vec2 p) {
    if (out.empty() || !(out.back() == p)) out.push_back(p);
}
}  // namespace

int CircleSegments(float radiusPx) {
    // A chord of angle t strays r (1 - cos(t / 2)) from the arc.
    if (!(radiusPx > kMaxChordErrorPx)) return 8;
    const double t = 2.0 * std::acos(1.0 - kMaxChordErrorPx / static_cast<double>(radiusPx));
    // Radius 100: acos(0.9975) is about 0.0707, so t is 0.1414 and 2 pi / t is 44.4, rounded up to
    // 45 chords.
    const double n = std::ceil(2.0 * M_PI / t);
    return static_cast<int>(std::clamp(n, 8.0, 256.0));
}

int ArcSegments(float radiusPx, float sweep) {
    const double share = std::fabs(static_cast<double>(sweep)) / (2.0 * M_PI);
    // A quarter turn of a 45-chord circle comes to 11.25 and is rounded up to 12, since fewer
    // chords would stray further from the arc.
    return std::max(1, static_cast<int>(std::ceil(CircleSegments(radiusPx) * share - 1e-9)));
}

std::vector<Vec2> Circle(Vec2 center, float radius, int segments) {
    std::vector<Vec2> out;
    if (!(radius > 0) || segments < 3) return out;
    out.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * i / segments;
        out.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return out;
}

std::vector<Vec2> Circle(Vec2 center, float radius, float pixelsPerUnit) {
    return Circle(center, radius, CircleSegments(radius * std::fabs(pixelsPerUnit)));
}

std::vector<Vec2> RoundedRect(Vec2 center, Vec2 axis, float halfLen, float halfWid, float radius, float pixelsPerUnit) {
    std::vector<Vec2> out;
    if (!(halfLen > 0) || !(halfWid > 0)) return out;
    const Vec2 side{-axis.y, axis.x};
    radius = std::clamp(radius, 0.0f, std::min(halfLen, halfWid));
    const float radiusPx = radius * std::fabs(pixelsPerUnit);
    if (radiusPx < 0.5f) radius = 0;
    // Centres of the corner arcs. With half sizes 2 and 1 and radius 1, cv is 0, so the second and
    // third arcs share a centre and meet at one point; PushDistinct drops a point equal to the one
    // before it.
    const float cu = halfLen - radius, cv = halfWid - radius;
    const Vec2 corners[4] = {{cu, cv}, {-cu, cv}, {-cu, -cv}, {cu, -cv}};
    const int seg = radius > 0 ? ArcSegments(radiusPx, kPi * 0.5f) : 0;
    out.reserve(4 * static_cast<size_t>(seg + 1));
    for (int c = 0; c < 4; ++c) {
        const float start = c * kPi * 0.5f;
        for (int i = 0; i <= seg; ++i) {
            // For square corners seg is 0: the loop runs once per corner, the divisor of 1 avoids
            // 0 / 0, and the zero radius leaves the corner itself.
            const float t = start + kPi * 0.5f * i / std::max(seg, 1);
            const Vec2 uv = corners[c] + Vec2{std::cos(t), std::sin(t)} * radius;
            PushDistinct(out, center + axis * uv.x + side * uv.y);
        }
    }
    while (out.size() > 1 && out.back() == out.front()) out.pop_back();
    return out;
}

std::vector<Vec2> RoundedRect(const Rect& r, float radius, float pixelsPerUnit) {
    return RoundedRect(r.Center(), {1, 0}, r.w * 0.5f, r.h * 0.5f, radius, pixelsPerUnit);
}

std::vector<Vec2> Box(Vec2 center, Vec2 size) {
    const Vec2 h = size * 0.5f;
    return {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y}, center + Vec2{-h.x, h.y}};
}

std::vector<Vec2> Box(const Rect& r) { return Box(r.Center(), {r.w, r.h}); }

}  // namespace engine::shapes
