#include "platform/engine/PhysicsGeometry2D.h"

#include <algorithm>
#include <cmath>

namespace engine::physics2d {

namespace {

inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

inline float PointSegmentDist2(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.SqrLength();
    float t = len2 > 0 ? std::clamp(Vec2::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 q = a + ab * t;
    return (p - q).SqrLength();
}

// Segments cross or come within sqrt(tol2) of each other.
inline bool SegmentsTouch(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1, float tol, float tol2) {
    if (std::min(a0.x, a1.x) > std::max(b0.x, b1.x) + tol || std::min(b0.x, b1.x) > std::max(a0.x, a1.x) + tol ||
        std::min(a0.y, a1.y) > std::max(b0.y, b1.y) + tol || std::min(b0.y, b1.y) > std::max(a0.y, a1.y) + tol)
        return false;
    float d1 = Cross(b1 - b0, a0 - b0), d2 = Cross(b1 - b0, a1 - b0);
    float d3 = Cross(a1 - a0, b0 - a0), d4 = Cross(a1 - a0, b1 - a0);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return PointSegmentDist2(a0, b0, b1) <= tol2 || PointSegmentDist2(a1, b0, b1) <= tol2 ||
           PointSegmentDist2(b0, a0, a1) <= tol2 || PointSegmentDist2(b1, a0, a1) <= tol2;
}

// Even-odd test; for a simple path that is the same as inside.
inline bool PathParity(const Vec2* path, size_t n, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = path[j], b = path[i];
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

Aabb PathBox(const Vec2* p, size_t n) {
    Aabb b;
    for (size_t i = 0; i < n; ++i) b.Add(p[i]);
    return b;
}

}  // namespace

bool Aabb::RayEntry(Vec2 o, Vec2 d, float& tEnter) const {
    if (Empty()) return false;
    float t0 = 0.0f, t1 = std::numeric_limits<float>::infinity();
    const float os[2] = {o.x, o.y}, ds[2] = {d.x, d.y};
    const float lo[2] = {minX, minY}, hi[2] = {maxX, maxY};
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(ds[k]) < 1e-12f) {
            if (os[k] < lo[k] || os[k] > hi[k]) return false;
            continue;
        }
        float inv = 1.0f / ds[k];
        float ta = (lo[k] - os[k]) * inv, tb = (hi[k] - os[k]) * inv;
        if (ta > tb) std::swap(ta, tb);
        t0 = ta > t0 ? ta : t0;
        t1 = tb < t1 ? tb : t1;
        if (t0 > t1) return false;
    }
    tEnter = t0;
    return true;
}

float SignedArea2(const Vec2* p, size_t n) {
    float a = 0;
    for (size_t i = 0, j = n - 1; i < n; j = i++) a += Cross(p[j], p[i]);
    return a;
}

bool PathContains(const Vec2* path, size_t n, Vec2 p, float tol) {
    if (n < 2) return false;
    float tol2 = tol * tol;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        if (PointSegmentDist2(p, path[j], path[i]) <= tol2) return true;
    return PathParity(path, n, p);
}

bool ShapeContains(const WorldShape& s, Vec2 p, float tol) {
    if (!s.box.Expanded(tol).Contains(p)) return false;
    for (size_t i = 0; i < s.ends.size(); ++i) {
        uint32_t b = s.PathBegin(i);
        if (PathContains(&s.pts[b], s.ends[i] - b, p, tol)) return true;
    }
    return false;
}

bool ShapeRaycast(const WorldShape& s, Vec2 o, Vec2 d, float& t) {
    if (s.Empty()) return false;
    if (ShapeContains(s, o)) {
        t = 0;
        return true;
    }
    constexpr float kEdgeSlack = 1e-6f;  // a ray through a shared vertex must not slip between both edges
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < s.ends.size(); ++i) {
        uint32_t b = s.PathBegin(i), e = s.ends[i];
        for (uint32_t k = b, j = e - 1; k < e; j = k++) {
            Vec2 p = s.pts[j], edge = s.pts[k] - p;
            float denom = Cross(d, edge);
            // Parallel edges are skipped: the ray meets their end points through the neighbours.
            if (std::fabs(denom) < 1e-12f) continue;
            Vec2 po = p - o;
            float tt = Cross(po, edge) / denom;
            float u = Cross(po, d) / denom;
            if (tt >= 0 && u >= -kEdgeSlack && u <= 1 + kEdgeSlack && tt < best) best = tt;
        }
    }
    if (!std::isfinite(best)) return false;
    t = best;
    return true;
}

bool PathsOverlap(const Vec2* a, size_t na, const Vec2* b, size_t nb, float tol) {
    if (na < 2 || nb < 2) return false;
    if (!PathBox(a, na).Expanded(tol).Overlaps(PathBox(b, nb))) return false;
    float tol2 = tol * tol;
    for (size_t i = 0, j = na - 1; i < na; j = i++)
        for (size_t k = 0, l = nb - 1; k < nb; l = k++)
            if (SegmentsTouch(a[j], a[i], b[l], b[k], tol, tol2)) return true;
    // Boundaries apart: they overlap only when one lies inside the other.
    return PathParity(b, nb, a[0]) || PathParity(a, na, b[0]);
}

bool PathOverlapsShape(const Vec2* a, size_t na, const WorldShape& s, float tol) {
    for (size_t i = 0; i < s.ends.size(); ++i) {
        uint32_t b = s.PathBegin(i);
        if (PathsOverlap(a, na, &s.pts[b], s.ends[i] - b, tol)) return true;
    }
    return false;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b, float tol) {
    if (a.Empty() || b.Empty() || !a.box.Expanded(tol).Overlaps(b.box)) return false;
    for (size_t i = 0; i < a.ends.size(); ++i) {
        uint32_t ab = a.PathBegin(i);
        if (PathOverlapsShape(&a.pts[ab], a.ends[i] - ab, b, tol)) return true;
    }
    return false;
}

bool SweptOverlap(const std::vector<Vec2>& prev, const WorldShape& cur, Vec2 shift, const WorldShape& other,
                  float tol) {
    if (cur.Empty() || other.Empty() || prev.size() != cur.pts.size()) return false;
    Aabb sweep = cur.box;
    for (Vec2 p : prev) sweep.Add(p + shift);
    if (!sweep.Expanded(tol).Overlaps(other.box)) return false;
    // The region a translated polygon sweeps is its end place plus every edge swept
    // into a parallelogram; the end place is tested by the caller.
    for (size_t i = 0; i < cur.ends.size(); ++i) {
        uint32_t b = cur.PathBegin(i), e = cur.ends[i];
        for (uint32_t k = b, j = e - 1; k < e; j = k++) {
            const Vec2 quad[4] = {prev[j] + shift, prev[k] + shift, cur.pts[k], cur.pts[j]};
            if (PathOverlapsShape(quad, 4, other, tol)) return true;
        }
    }
    return false;
}

}  // namespace engine::physics2d
