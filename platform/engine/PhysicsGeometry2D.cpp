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

float SignedArea2(const Vec2* p, size_t n) {
    float a = 0;
    for (size_t i = 0, j = n - 1; i < n; j = i++) a += Cross(p[j], p[i]);
    return a;
}

bool PathContains(const Vec2* path, size_t n, Vec2 p, float tol) {
    if (n < 2) return false;
    if (PathParity(path, n, p)) return true;
    // Outside: still inside when within the tolerance band of an edge.
    float tol2 = tol * tol;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = path[j], b = path[i];
        if (p.x < std::min(a.x, b.x) - tol || p.x > std::max(a.x, b.x) + tol || p.y < std::min(a.y, b.y) - tol ||
            p.y > std::max(a.y, b.y) + tol)
            continue;
        if (PointSegmentDist2(p, a, b) <= tol2) return true;
    }
    return false;
}

bool ShapeContains(const WorldShape& s, Vec2 p, float tol) {
    if (!s.box.Expanded(tol).Contains(p)) return false;
    for (size_t i = 0; i < s.ends.size(); ++i) {
        uint32_t b = s.PathBegin(i);
        if (PathContains(&s.pts[b], s.ends[i] - b, p, tol)) return true;
    }
    return false;
}

bool ShapeRaycast(const WorldShape& s, const Ray& ray, float& t) {
    if (s.Empty()) return false;
    const Vec2 o = ray.o, d = ray.d;
    if (ShapeContains(s, o)) {
        t = 0;
        return true;
    }
    // Each vertex's side of the ray's line, computed once, so a vertex on the line counts
    // the same for both of its edges and nothing slips through between them.
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < s.ends.size(); ++i) {
        uint32_t b = s.PathBegin(i), e = s.ends[i];
        Vec2 p = s.pts[e - 1];
        float sp = Cross(d, p - o);
        for (uint32_t k = b; k < e; ++k) {
            Vec2 q = s.pts[k];
            float sq = Cross(d, q - o);
            if (sp * sq <= 0) {  // the edge reaches the line (a product too small to tell counts too)
                float tc;
                if (sp == sq) {  // lies along the line
                    float tp = Vec2::Dot(p - o, d), tq = Vec2::Dot(q - o, d);
                    tc = std::max(0.0f, std::min(tp, tq));
                    if (tp < 0 && tq < 0) tc = -1;
                } else {
                    Vec2 x = p + (q - p) * (sp / (sp - sq));
                    tc = Vec2::Dot(x - o, d);
                }
                if (tc >= 0 && tc < best) best = tc;
            }
            p = q;
            sp = sq;
        }
    }
    if (!(best < std::numeric_limits<float>::infinity())) return false;
    t = best;
    return true;
}

bool PathsOverlap(const Vec2* a, size_t na, const Vec2* b, size_t nb, float tol) {
    if (na < 2 || nb < 2) return false;
    const Aabb bb = PathBox(b, nb).Expanded(tol);
    if (!PathBox(a, na).Overlaps(bb)) return false;
    float tol2 = tol * tol;
    for (size_t i = 0, j = na - 1; i < na; j = i++) {
        Vec2 a0 = a[j], a1 = a[i];
        if (std::max(a0.x, a1.x) < bb.minX || std::min(a0.x, a1.x) > bb.maxX || std::max(a0.y, a1.y) < bb.minY ||
            std::min(a0.y, a1.y) > bb.maxY)
            continue;  // this edge stays clear of the other path
        for (size_t k = 0, l = nb - 1; k < nb; l = k++)
            if (SegmentsTouch(a0, a1, b[l], b[k], tol, tol2)) return true;
    }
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
