/*
 * Turns shapes into coloured triangles and appends them to the caller's vertex list, three whole
 * vertices per triangle with no sharing. Filled curves take their outline from the shapes helpers
 * and pass through Convex as a fan, while a ring joins two outlines itself. ClipTriangles works on
 * a finished list instead, cutting it at a line and blending colours along the cut.
 */
#include "platform/engine/ui/Mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Shapes.h"

namespace engine::ui {

namespace {
uint8_t To8(float v) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f)); }

// The channel difference is taken as int, so falling channels work: 200 to 100 at t 0.25 gives
// 175. t must stay within 0 to 1, as the result is not clamped.
Color32 LerpColor(Color32 a, Color32 b, float t) {
    auto l = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}
}  // namespace

Color32 Color32::From(Color c) { return {To8(c.r), To8(c.g), To8(c.b), To8(c.a)}; }

void MeshBuilder::Triangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
    Color32 k = Color32::From(col);
    out_.push_back({a, k});
    out_.push_back({b, k});
    out_.push_back({c, k});
}

void MeshBuilder::Quad(const Rect& r, Color col) { Quad(r, col, col, col, col); }

void MeshBuilder::Quad(const Rect& r, Color ll, Color lr, Color ur, Color ul) {
    Vec2 a{r.x, r.y}, b{r.x + r.w, r.y}, c{r.x + r.w, r.y + r.h}, d{r.x, r.y + r.h};
    Color32 ka = Color32::From(ll), kb = Color32::From(lr), kc = Color32::From(ur), kd = Color32::From(ul);
    out_.insert(out_.end(), {{a, ka}, {b, kb}, {c, kc}, {a, ka}, {c, kc}, {d, kd}});
}

void MeshBuilder::RoundedRect(const Rect& r, float radius, Color col) {
    if (r.w <= 0 || r.h <= 0) return;
    Convex(shapes::RoundedRect(r, radius, ppu_), col);
}

void MeshBuilder::Circle(Vec2 c, float radius, Color col) { Convex(shapes::Circle(c, radius, ppu_), col); }

void MeshBuilder::Ring(Vec2 c, float outer, float inner, Color col) {
    if (!(outer > 0)) return;
    inner = std::clamp(inner, 0.0f, outer);
    // Both outlines use the count chosen for the outer radius, so point i of one faces point i of
    // the other.
    const int n = shapes::CircleSegments(outer * ppu_);
    const std::vector<Vec2> o = shapes::Circle(c, outer, n);
    std::vector<Vec2> in = shapes::Circle(c, inner, n);
    if (in.empty()) in.assign(o.size(), c);  // inner radius 0: a filled disc
    for (size_t i = 0; i < o.size(); ++i) {
        const size_t j = (i + 1) % o.size();
        Triangle(o[i], o[j], in[j], col);
        Triangle(o[i], in[j], in[i], col);
    }
}

void MeshBuilder::Convex(const std::vector<Vec2>& pts, Color col) {
    if (pts.size() < 3) return;
    Color32 k = Color32::From(col);
    // Fan around the first point: n points give n - 2 triangles, so five give three.
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        out_.push_back({pts[0], k});
        out_.push_back({pts[i], k});
        out_.push_back({pts[i + 1], k});
    }
}

void MeshBuilder::Line(Vec2 a, Vec2 b, float width, Color col) {
    Vec2 d = (b - a).Normalized();
    // Half the width, perpendicular to the line: direction (1, 0) and width 4 give (0, 2).
    Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    Convex({a + n, b + n, b - n, a - n}, col);
}

void ClipTriangles(std::vector<UIVertex>& tris, Vec2 normal, float limit) {
    std::vector<UIVertex> out;
    out.reserve(tris.size());
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        // Sutherland-Hodgman against one half-plane; a triangle gives at most a quad.
        UIVertex poly[4];
        int n = 0;
        for (int i = 0; i < 3; ++i) {
            const UIVertex& cur = tris[t + i];
            const UIVertex& nxt = tris[t + (i + 1) % 3];
            float dc = Vec2::Dot(cur.position, normal) - limit;
            float dn = Vec2::Dot(nxt.position, normal) - limit;
            if (dc <= 0) poly[n++] = cur;
            if ((dc <= 0) != (dn <= 0)) {
                // The ends lie on different sides, so the divisor is not zero. Distances -1 and 3
                // give k = 0.25, a quarter of the way to nxt.
                float k = dc / (dc - dn);
                poly[n++] = {Vec2::Lerp(cur.position, nxt.position, k), LerpColor(cur.color, nxt.color, k)};
            }
        }
        // n is 0, 3 or 4 here, so a triangle wholly outside adds nothing.
        for (int i = 1; i + 1 < n; ++i) {
            out.push_back(poly[0]);
            out.push_back(poly[i]);
            out.push_back(poly[i + 1]);
        }
    }
    tris.swap(out);
}

}  // namespace engine::ui
