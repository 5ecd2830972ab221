#pragma once
// Shape math behind the 2D collision queries: world shapes made of simple (possibly
// concave) paths, point containment, ray casts, overlap and swept overlap.
//
// Shapes are closed: a point on the boundary, or within kTouchTolerance of it, is
// inside. Float noise from the transform chain then cannot decide whether two shapes
// laid edge to edge touch: they always do.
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
    // Entry parameter of the ray o + t*d (t >= 0) into the box, or false.
    bool RayEntry(Vec2 o, Vec2 d, float& tEnter) const;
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
bool ShapeRaycast(const WorldShape& s, Vec2 origin, Vec2 unitDir, float& t);

// Closed paths share a point (within tolerance).
bool PathsOverlap(const Vec2* a, size_t na, const Vec2* b, size_t nb, float tol = kTouchTolerance);
bool PathOverlapsShape(const Vec2* a, size_t na, const WorldShape& b, float tol = kTouchTolerance);
bool ShapesOverlap(const WorldShape& a, const WorldShape& b, float tol = kTouchTolerance);

// Does `mover`, travelling point by point from `moverPrev` (same layout) to its current
// place, meet `other` on the way? `other` is taken at its current place; `otherShift` is
// how far it moved over the same step, so its motion counts as a translation. Exact for
// translations; rotation and scale changes are followed linearly per vertex.
bool SweptOverlap(const std::vector<Vec2>& moverPrev, const WorldShape& mover, Vec2 otherShift,
                  const WorldShape& other, float tol = kTouchTolerance);

}  // namespace engine::physics2d
