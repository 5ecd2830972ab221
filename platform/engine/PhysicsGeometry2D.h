#pragma once
// Shape math behind the 2D collision queries: world shapes made of simple (possibly
// concave) paths, point containment, ray casts, overlap and swept overlap.
//
// Shapes are closed: a point on the boundary, or within kTouchTolerance of it, is
// inside. Float noise from the transform chain then cannot decide whether two shapes
// laid edge to edge touch: they always do.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/Math.h"

namespace engine::physics2d {

inline constexpr float kTouchTolerance = 1e-4f;

struct Aabb {
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();

    bool Empty() const { return minX > maxX; }
    void Add(Vec2 p) {
        minX = p.x < minX ? p.x : minX;
        minY = p.y < minY ? p.y : minY;
        maxX = p.x > maxX ? p.x : maxX;
        maxY = p.y > maxY ? p.y : maxY;
    }
    void Merge(const Aabb& o) {
        minX = o.minX < minX ? o.minX : minX;
        minY = o.minY < minY ? o.minY : minY;
        maxX = o.maxX > maxX ? o.maxX : maxX;
        maxY = o.maxY > maxY ? o.maxY : maxY;
    }
    Aabb Expanded(float r) const { return Empty() ? *this : Aabb{minX - r, minY - r, maxX + r, maxY + r}; }
    Aabb Shifted(Vec2 d) const { return Empty() ? *this : Aabb{minX + d.x, minY + d.y, maxX + d.x, maxY + d.y}; }
    bool Overlaps(const Aabb& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    bool Contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

// A ray o + t*d, t >= 0, d of unit length, with what the box test needs precomputed.
struct Ray {
    Vec2 o, d, inv;
    Ray(Vec2 origin, Vec2 unitDir)
        : o(origin), d(unitDir),
          // An axis the ray does not move along gets a huge factor instead of infinity,
          // so a box edge through the origin gives 0 instead of NaN.
          inv(std::fabs(unitDir.x) > 1e-12f ? 1.0f / unitDir.x : 1e30f,
              std::fabs(unitDir.y) > 1e-12f ? 1.0f / unitDir.y : 1e30f) {}

    // Entry distance into the box when that is at most tMax.
    bool EntersBox(const Aabb& b, float tMax, float& tEnter) const {
        float x1 = (b.minX - o.x) * inv.x, x2 = (b.maxX - o.x) * inv.x;
        float y1 = (b.minY - o.y) * inv.y, y2 = (b.maxY - o.y) * inv.y;
        float lo = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), 0.0f);
        float hi = std::min(std::max(x1, x2), std::max(y1, y2));
        tEnter = lo;
        return lo <= hi && lo <= tMax;
    }
};

// Paths in world space, stored back to back. Only paths that enclose an area are kept,
// so an empty shape (no paths) is what a zero-scale or point-less collider becomes.
struct WorldShape {
    std::vector<Vec2> pts;
    std::vector<uint32_t> ends;  // path i is pts[ends[i-1] .. ends[i])
    Aabb box;                    // exact bounds of pts

    bool Empty() const { return ends.empty(); }
    uint32_t PathBegin(size_t i) const { return i == 0 ? 0 : ends[i - 1]; }
    void Clear() {
        pts.clear();
        ends.clear();
        box = Aabb{};
    }
};

// Twice the signed area of a closed path.
float SignedArea2(const Vec2* p, size_t n);

// Point inside (or within tolerance of) any path of the shape.
bool ShapeContains(const WorldShape& s, Vec2 p, float tol = kTouchTolerance);
// One closed path, same rule.
bool PathContains(const Vec2* path, size_t n, Vec2 p, float tol = kTouchTolerance);

// First distance t >= 0 along the unit direction d at which the ray meets the shape;
// 0 when the origin is already inside.
bool ShapeRaycast(const WorldShape& s, const Ray& ray, float& t);

// Closed paths share a point (within tolerance).
bool PathsOverlap(const Vec2* a, size_t na, const Vec2* b, size_t nb, float tol = kTouchTolerance);
bool PathOverlapsShape(const Vec2* a, size_t na, const WorldShape& b, float tol = kTouchTolerance);
bool ShapesOverlap(const WorldShape& a, const WorldShape& b, float tol = kTouchTolerance);

// Does `mover`, travelling point by point from `moverPrev` (same layout) to its current
// place, meet `other` on the way? `other` is taken at its current place; `otherShift` is
// how far it moved over the same step, so its motion counts as a translation. Exact for
// translations; rotation and scale changes are followed linearly per vertex. The end
// place itself is left to ShapesOverlap.
bool SweptOverlap(const std::vector<Vec2>& moverPrev, const WorldShape& mover, Vec2 otherShift,
                  const WorldShape& other, float tol = kTouchTolerance);

}  // namespace engine::physics2d
