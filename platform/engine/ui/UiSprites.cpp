/*
 * Builds the UI's panels, bars and icons as coloured triangles from code, so they can be drawn at
 * the size asked for. A registry maps names to drawing functions; it starts with the built-in set
 * and can be extended or overridden at run time. A caller looks up a definition by name and then
 * asks for its mesh at a size and tint, which is built once and kept. Registering a sprite raises
 * a generation number that is part of the mesh key, so meshes built earlier are no longer found.
 */
#include "platform/engine/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace engine::ui {

namespace {

// Multiplies channel by channel, so a white tint leaves a sprite's own colours as they are and the
// tint's alpha fades them.
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Darkens without touching alpha, so shaded edges fade together with the rest.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Icons are drawn in a unit square (0..1, y up) centred in the rectangle.
struct Square {
    Vec2 o;
    float s;
    explicit Square(const Rect& r) {
        // The largest square that fits, centred: a 200 by 100 rectangle gives s = 100 and an
        // origin 50 in from the left, so icons are not stretched.
        s = std::min(r.w, r.h);
        o = {r.x + (r.w - s) * 0.5f, r.y + (r.h - s) * 0.5f};
    }
    Vec2 P(float x, float y) const { return {o.x + x * s, o.y + y * s}; }
    // For radii and line widths, which scale with the square but must not take its offset.
    float L(float v) const { return v * s; }
    Rect R(float x, float y, float w, float h) const { return {o.x + x * s, o.y + y * s, w * s, h * s}; }
};

// The point sits exactly on tip and the body reaches back against dir: size 10 gives a head 10
// long and 12 wide. The length of dir does not matter.
void Arrowhead(MeshBuilder& mb, Vec2 tip, Vec2 dir, float size, Color c) {
    Vec2 d = dir.Normalized();
    Vec2 n{-d.y, d.x};
    Vec2 base = tip - d * size;
    mb.Triangle(tip, base + n * (size * 0.6f), base - n * (size * 0.6f), c);
}

// Angles run counterclockwise from the right, and the band lies half its width to each side of r.
// From 180 to 360 it draws the lower half, in steps of 18 degrees with 10 segments.
void Arc(MeshBuilder& mb, Vec2 c, float r, float width, float fromDeg, float toDeg, Color col, int seg = 10) {
    for (int i = 0; i < seg; ++i) {
        // The float difference is multiplied by i before the division, so i / seg is not cut to
        // zero as integers.
        float a0 = (fromDeg + (toDeg - fromDeg) * i / seg) * kDeg2Rad;
        float a1 = (fromDeg + (toDeg - fromDeg) * (i + 1) / seg) * kDeg2Rad;
        float ro = r + width * 0.5f, ri = r - width * 0.5f;
        Vec2 o0{c.x + std::cos(a0) * ro, c.y + std::sin(a0) * ro}, o1{c.x + std::cos(a1) * ro, c.y + std::sin(a1) * ro};
        Vec2 i0{c.x + std::cos(a0) * ri, c.y + std::sin(a0) * ri}, i1{c.x + std::cos(a1) * ri, c.y + std::sin(a1) * ri};
        mb.Triangle(o0, o1, i1, col);
        mb.Triangle(o0, i1, i0, col);
    }
}

// Ten wedges of 36 degrees, starting straight up. Even ones go from outer to inner radius and odd
// ones back, so neighbours share a corner: wedge 0 ends at 126 degrees on the inner radius, where
// wedge 1 begins.
void Star(MeshBuilder& mb, Vec2 c, float outer, float inner, Color col) {
    for (int i = 0; i < 10; ++i) {
        float a0 = (90 + 36.0f * i) * kDeg2Rad, a1 = (90 + 36.0f * (i + 1)) * kDeg2Rad;
        float r0 = i % 2 ? inner : outer, r1 = i % 2 ? outer : inner;
        mb.Triangle(c, {c.x + std::cos(a0) * r0, c.y + std::sin(a0) * r0}, {c.x + std::cos(a1) * r1, c.y + std::sin(a1) * r1}, col);
    }
}

// Each function receives the rectangle to fill and a tint. Later shapes cover earlier ones, so the
// order of calls within a sprite matters. Lambdas that capture p hold their own copy of the
// palette.
std::map<std::string, SpriteDef> Builtins() {
    const Palette& p = UiTheme::palette();
    std::map<std::string, SpriteDef> m;
    m["square"] = {{64, 64}, [](MeshBuilder& mb, const Rect& r, Color t) { mb.Quad(r, t); }};
    m["circle"] = {{64, 64}, [](MeshBuilder& mb, const Rect& r, Color t) {
                       mb.Circle(r.Center(), std::min(r.w, r.h) * 0.5f, t);
                   }};
    // The inner lambda copies base because it lives on in the registry after this call has ended.
    auto panel = [](Color base) {
        return [base](MeshBuilder& mb, const Rect& r, Color t) {
            float rad = std::min(UiTheme::cornerRadius() * 1.5f, std::min(r.w, r.h) * 0.25f);
            // The lip is 4 percent of the height, at most 12: a height of 200 gives 8, and 480
            // gives 12.
            float lip = std::min(12.0f, r.h * 0.04f);
            mb.RoundedRect(r, rad, Mul(Shade(base, 0.85f), t));
            // Raised by the lip over the darker shape, which leaves a dark strip showing along the
            // bottom edge.
            mb.RoundedRect({r.x, r.y + lip, r.w, r.h - lip}, rad, Mul(base, t));
        };
    };
    m["panel"] = {{720, 480}, panel(p.panel)};
    m["panel_dark"] = {{720, 480}, panel(Color::Hex(0x2C3656))};
    // Has no colour of its own: the tint is the button's colour, and its edge is a darker shade of
    // it.
    m["button"] = {{320, 120}, [](MeshBuilder& mb, const Rect& r, Color t) {
                       float rad = std::min(UiTheme::cornerRadius(), std::min(r.w, r.h) * 0.5f);
                       float lip = std::min(10.0f, r.h * 0.1f);
                       mb.RoundedRect(r, rad, Shade(t, 0.78f));
                       mb.RoundedRect({r.x, r.y + lip, r.w, r.h - lip}, rad, t);
                   }};
    // A radius of half the shorter side makes the ends full half circles.
    m["pill"] = {{320, 80}, [](MeshBuilder& mb, const Rect& r, Color t) { mb.RoundedRect(r, std::min(r.w, r.h) * 0.5f, t); }};
    m["bar_bg"] = {{400, 40}, [](MeshBuilder& mb, const Rect& r, Color t) {
                       mb.RoundedRect(r, std::min(r.w, r.h) * 0.5f, Mul(Color::Hex(0x3A4566), t));
                   }};
    m["bar_fill"] = {{400, 40}, [p](MeshBuilder& mb, const Rect& r, Color t) {
                         mb.RoundedRect(r, std::min(r.w, r.h) * 0.5f, Mul(p.primary, t));
                         // A pale gloss stripe above the middle. At 400 by 40 it is 384 wide and 8
                         // high, starting 8 in. For a nearly empty bar, 10 wide and 40 high, the
                         // width would be -6, so it is held at 0.
                         mb.RoundedRect({r.x + r.h * 0.2f, r.y + r.h * 0.55f, std::max(0.0f, r.w - r.h * 0.4f), r.h * 0.2f},
                                        r.h * 0.1f, Mul(Color(1, 1, 1, 0.35f), t));
                     }};
    m["coin"] = {{64, 64}, [p](MeshBuilder& mb, const Rect& r, Color t) {
                     Vec2 c = r.Center();
                     float rad = std::min(r.w, r.h) * 0.5f;
                     mb.Circle(c, rad, Mul(p.coinDark, t));
                     // The lighter disc is smaller and shifted up, so the dark rim is thicker
                     // below: at radius 32 about 6.4 at the bottom and 2.6 at the top.
                     mb.Circle({c.x, c.y + rad * 0.06f}, rad * 0.86f, Mul(p.coin, t));
                     mb.Ring({c.x, c.y + rad * 0.06f}, rad * 0.6f, rad * 0.48f, Mul(p.coinDark, t));
                 }};
    m["ads"] = {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                    Square q(r);
                    mb.RoundedRect(q.R(0.05f, 0.2f, 0.9f, 0.6f), q.L(0.12f), Mul(Color::Hex(0xF0544F), t));
                    // Drawn in the plain tint, so it is white on the coloured tile when the tint
                    // is white.
                    mb.Triangle(q.P(0.4f, 0.35f), q.P(0.68f, 0.5f), q.P(0.4f, 0.65f), t);
                }};
    m["noads"] = {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                      Square q(r);
                      mb.RoundedRect(q.R(0.05f, 0.2f, 0.9f, 0.6f), q.L(0.12f), Mul(Color::Hex(0x7A8499), t));
                      mb.Triangle(q.P(0.4f, 0.35f), q.P(0.68f, 0.5f), q.P(0.4f, 0.65f), t);
                      // Comes last so that the stroke crosses both the tile and the triangle.
                      mb.Line(q.P(0.1f, 0.1f), q.P(0.9f, 0.9f), q.L(0.1f), Mul(Color::Hex(0xF0544F), t));
                  }};
    m["magnet"] = {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                       Square q(r);
                       Color red = Mul(Color::Hex(0xE63946), t), grey = Mul(Color::Hex(0xD9DFEC), t);
                       // The band covers 0.19 to 0.37 from the centre, so its ends span 0.13 to
                       // 0.31 and 0.69 to 0.87 across. The legs below use these same spans; change
                       // radius or width and they must follow.
                       Arc(mb, q.P(0.5f, 0.45f), q.L(0.28f), q.L(0.18f), 180, 360, red);
                       mb.Quad(q.R(0.13f, 0.45f, 0.18f, 0.25f), red);
                       mb.Quad(q.R(0.69f, 0.45f, 0.18f, 0.25f), red);
                       mb.Quad(q.R(0.13f, 0.7f, 0.18f, 0.14f), grey);
                       mb.Quad(q.R(0.69f, 0.7f, 0.18f, 0.14f), grey);
                   }};
    m["vip"] = {{96, 96}, [p](MeshBuilder& mb, const Rect& r, Color t) {
                    Square q(r);
                    Color gold = Mul(p.coin, t);
                    mb.Quad(q.R(0.15f, 0.2f, 0.7f, 0.15f), Mul(p.coinDark, t));
                    // This band and the three triangles on it share the line y = 0.6, so they must
                    // move together to stay joined.
                    mb.Convex({q.P(0.15f, 0.35f), q.P(0.85f, 0.35f), q.P(0.85f, 0.6f), q.P(0.15f, 0.6f)}, gold);
                    mb.Triangle(q.P(0.15f, 0.6f), q.P(0.32f, 0.6f), q.P(0.15f, 0.82f), gold);
                    mb.Triangle(q.P(0.38f, 0.6f), q.P(0.62f, 0.6f), q.P(0.5f, 0.86f), gold);
                    mb.Triangle(q.P(0.68f, 0.6f), q.P(0.85f, 0.6f), q.P(0.85f, 0.82f), gold);
                }};
    m["shuffle"] = {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                        Square q(r);
                        Color c = Mul(Color::Hex(0x4F7CFF), t);
                        mb.Line(q.P(0.12f, 0.3f), q.P(0.72f, 0.7f), q.L(0.09f), c);
                        mb.Line(q.P(0.12f, 0.7f), q.P(0.72f, 0.3f), q.L(0.09f), c);
                        Arrowhead(mb, q.P(0.9f, 0.7f), {1, 0}, q.L(0.2f), c);
                        Arrowhead(mb, q.P(0.9f, 0.3f), {1, 0}, q.L(0.2f), c);
                        // The heads have their flat backs at x = 0.7 (tip 0.9 less size 0.2).
                        // These small blocks cover the joints where the slanted lines meet them.
                        mb.Quad(q.R(0.68f, 0.655f, 0.05f, 0.09f), c);
                        mb.Quad(q.R(0.68f, 0.255f, 0.05f, 0.09f), c);
                    }};
    m["sort"] = {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                     Square q(r);
                     Color c = Mul(Color::Hex(0x3CC46B), t);
                     mb.RoundedRect(q.R(0.1f, 0.68f, 0.5f, 0.12f), q.L(0.05f), c);
                     mb.RoundedRect(q.R(0.1f, 0.44f, 0.38f, 0.12f), q.L(0.05f), c);
                     mb.RoundedRect(q.R(0.1f, 0.2f, 0.26f, 0.12f), q.L(0.05f), c);
                     // The shaft ends at 0.32, just below the back of the head at 0.34 (0.12 plus
                     // 0.22), so no gap shows between them.
                     mb.Quad(q.R(0.72f, 0.32f, 0.08f, 0.5f), c);
                     Arrowhead(mb, q.P(0.76f, 0.12f), {0, -1}, q.L(0.22f), c);
                 }};
    m["plus"] = {{64, 64}, [](MeshBuilder& mb, const Rect& r, Color t) {
                     Square q(r);
                     mb.RoundedRect(q.R(0.4f, 0.12f, 0.2f, 0.76f), q.L(0.06f), t);
                     mb.RoundedRect(q.R(0.12f, 0.4f, 0.76f, 0.2f), q.L(0.06f), t);
                 }};
    m["close"] = {{64, 64}, [](MeshBuilder& mb, const Rect& r, Color t) {
                      Square q(r);
                      mb.Line(q.P(0.2f, 0.2f), q.P(0.8f, 0.8f), q.L(0.16f), t);
                      mb.Line(q.P(0.2f, 0.8f), q.P(0.8f, 0.2f), q.L(0.16f), t);
                  }};
    m["check"] = {{64, 64}, [](MeshBuilder& mb, const Rect& r, Color t) {
                      Square q(r);
                      mb.Line(q.P(0.15f, 0.5f), q.P(0.42f, 0.22f), q.L(0.14f), t);
                      // Starts at 0.38, left of where the first stroke ends at 0.42, so the two
                      // overlap at the corner.
                      mb.Line(q.P(0.38f, 0.22f), q.P(0.88f, 0.8f), q.L(0.14f), t);
                  }};
    m["lock"] = {{64, 64}, [](MeshBuilder& mb, const Rect& r, Color t) {
                     Square q(r);
                     Color c = Mul(Color::Hex(0x7A8499), t);
                     Arc(mb, q.P(0.5f, 0.55f), q.L(0.2f), q.L(0.09f), 0, 180, c);
                     // The legs continue the ends of the arc: radius 0.2 with width 0.09 puts its
                     // left end at 0.255 to 0.345. They reach down to 0.45, and the body drawn
                     // last covers their lower part.
                     mb.Quad(q.R(0.255f, 0.45f, 0.09f, 0.12f), c);
                     mb.Quad(q.R(0.655f, 0.45f, 0.09f, 0.12f), c);
                     mb.RoundedRect(q.R(0.18f, 0.08f, 0.64f, 0.45f), q.L(0.08f), Mul(Color::Hex(0xFFC83D), t));
                 }};
    m["star"] = {{64, 64}, [p](MeshBuilder& mb, const Rect& r, Color t) {
                     Square q(r);
                     Star(mb, q.P(0.5f, 0.48f), q.L(0.48f), q.L(0.2f), Mul(p.coin, t));
                 }};
    m["home"] = {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                     Square q(r);
                     mb.Triangle(q.P(0.08f, 0.52f), q.P(0.92f, 0.52f), q.P(0.5f, 0.9f), t);
                     // The wall's top at 0.54 reaches slightly into the roof, which starts at
                     // 0.52.
                     mb.Quad(q.R(0.2f, 0.1f, 0.6f, 0.44f), t);
                 }};
    m["shop"] = {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                     Square q(r);
                     Arc(mb, q.P(0.5f, 0.62f), q.L(0.18f), q.L(0.07f), 0, 180, t);
                     // The body's top at 0.65 covers the ends of the handle, whose arc is centred
                     // at 0.62.
                     mb.RoundedRect(q.R(0.15f, 0.1f, 0.7f, 0.55f), q.L(0.08f), t);
                 }};
    m["settings"] = {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                         Square q(r);
                         Vec2 c = q.P(0.5f, 0.5f);
                         for (int i = 0; i < 8; ++i) {
                             float a = i * 45.0f * kDeg2Rad;
                             Vec2 d{std::cos(a), std::sin(a)};
                             // The teeth start at 0.22, inside the ring's outer radius of 0.32, so
                             // they are joined to it and stick out by 0.12.
                             mb.Line(c + d * q.L(0.22f), c + d * q.L(0.44f), q.L(0.14f), t);
                         }
                         mb.Ring(c, q.L(0.32f), q.L(0.13f), t);
                     }};
    m["replay"] = {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                       Square q(r);
                       // Twenty segments instead of the default ten keep this long arc round: 290
                       // degrees in steps of 14.5.
                       Arc(mb, q.P(0.5f, 0.5f), q.L(0.3f), q.L(0.12f), 60, 350, t, 20);
                       Arrowhead(mb, q.P(0.72f, 0.86f), {-0.2f, -1}, q.L(0.26f), t);
                   }};
    // Works on the rectangle itself, not on a centred square, so it stretches with it. The tip is
    // at the bottom edge, and the shaft starts at 0.4, just under the head's back at 0.42.
    m["arrow"] = {{64, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                      Color c = Mul(Color::Hex(0xFF9F1C), t);
                      mb.Quad({r.x + r.w * 0.3f, r.y + r.h * 0.4f, r.w * 0.4f, r.h * 0.6f}, c);
                      mb.Triangle({r.x, r.y + r.h * 0.42f}, {r.x + r.w, r.y + r.h * 0.42f}, {r.x + r.w * 0.5f, r.y}, c);
                  }};
    m["hand"] = {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                     Square q(r);
                     Color skin = Mul(Color::Hex(0xFFD8B5), t), edge = Mul(Color::Hex(0xC98F63), t);
                     mb.RoundedRect(q.R(0.38f, 0.45f, 0.16f, 0.5f), q.L(0.08f), edge);
                     // The lighter shape is inset by 0.015 at the sides, which leaves the darker
                     // one visible as an outline.
                     mb.RoundedRect(q.R(0.395f, 0.46f, 0.13f, 0.48f), q.L(0.065f), skin);
                     mb.RoundedRect(q.R(0.3f, 0.05f, 0.5f, 0.48f), q.L(0.14f), edge);
                     mb.RoundedRect(q.R(0.315f, 0.065f, 0.47f, 0.45f), q.L(0.13f), skin);
                 }};
    return m;
}

// Filled on first use, so sprites can be registered or looked up before this file's own statics
// would have run.
std::map<std::string, SpriteDef>& Registry() {
    static std::map<std::string, SpriteDef> reg = Builtins();
    return reg;
}

}  // namespace

// Also made on first use, because Builtins reads it while the registry is being filled.
const Palette& UiTheme::palette() {
    static const Palette p;
    return p;
}

const TypeSizes& UiTheme::type() {
    static const TypeSizes t;
    return t;
}

namespace {
uint64_t g_generation = 1;
}

void UiSprites::Register(const std::string& name, SpriteDef def) {
    // An existing name is replaced in place, so its definition keeps the same address and a mesh
    // key could not tell old from new by the pointer alone.
    Registry()[name] = std::move(def);
    // This retires the cached meshes of every sprite, not just this one. They stay in memory until
    // the cache is next emptied.
    ++g_generation;
}

uint64_t UiSprites::generation() { return g_generation; }

namespace {
// The tint is stored as Color32, so tints that round to the same value share one mesh. Sizes are
// compared exactly, so even a tiny change in width builds a new one.
struct MeshKey {
    const SpriteDef* def;
    float w, h;
    Color32 tint;
    uint64_t generation;
    bool operator==(const MeshKey&) const = default;
};
// Any field added to the key should be mixed in here too; leaving one out still gives right
// answers but more collisions.
struct MeshKeyHash {
    size_t operator()(const MeshKey& k) const {
        size_t h = std::hash<const void*>()(k.def);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<float>()(k.w));
        mix(std::hash<float>()(k.h));
        // Packs the four channels into one number: 255, 128, 0, 255 becomes 0xFF8000FF.
        mix((size_t(k.tint.r) << 24) | (size_t(k.tint.g) << 16) | (size_t(k.tint.b) << 8) | k.tint.a);
        mix(k.generation);
        return h;
    }
};
}  // namespace

// The mesh starts at the origin, so the caller adds the position, and one mesh serves every place
// a sprite of that size is drawn. Use the reference before calling this again: a later call may
// empty the cache and destroy the vertices.
const std::vector<UIVertex>& UiSprites::Cached(const SpriteDef& def, float w, float h, Color tint) {
    static std::unordered_map<MeshKey, std::vector<UIVertex>, MeshKeyHash> cache;
    MeshKey key{&def, w, h, Color32::From(tint), g_generation};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // Checked before adding, so the cache holds at most 513 meshes. It is emptied as a whole,
    // which bounds memory when sizes or tints are animated.
    if (cache.size() > 512) cache.clear();
    // The entry is made first and the builder writes straight into it, which saves copying the
    // vertices.
    std::vector<UIVertex>& out = cache[key];
    MeshBuilder mb(out);
    def.draw(mb, {0, 0, w, h}, tint);
    return out;
}

// The pointer stays valid after more sprites are registered, because map nodes do not move and
// none are erased here.
const SpriteDef* UiSprites::Find(const std::string& name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    return it == reg.end() ? nullptr : &it->second;
}

// The names come out in alphabetical order, because the registry is a sorted map.
std::vector<std::string> UiSprites::Names() {
    std::vector<std::string> out;
    for (const auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

}  // namespace engine::ui
