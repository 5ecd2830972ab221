/*
 * Draws each background from a table of looks, with one routine that paints back to front: sky,
 * sun or moon, landmark, ground and road, then season marks. Positions are fractions of the target
 * rectangle, so the same scene fills a small tile, a preview or a tall splash. Registration binds
 * sprite names to callbacks that run this routine with a table entry, and the same table is handed
 * out through BgLooks.
 */
#include "game/UI/BgArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/UI/ArtKit.h"

namespace game {

namespace {

using namespace art;
using Landmark = BgLandmark;
using Season = BgSeason;
using Look = BgLook;

// The order matters: BgLooks exposes it, and the two splash backgrounds pick entries 0 and 6 by
// index. The five colours run sky top, sky bottom, ground, accent, road.
const Look kLooks[] = {
    {"restaurant_day", Color::Hex(0x7EC8F2), Color::Hex(0xD8F1FF), Color::Hex(0x8BCB6A), Color::Hex(0xE84B4B),
     Color::Hex(0x6B6F7A), false, Landmark::Awning, Season::None},
    {"restaurant_night", Color::Hex(0x18204A), Color::Hex(0x3E3F7A), Color::Hex(0x3F6A4A), Color::Hex(0xF2B233),
     Color::Hex(0x3C3F4A), true, Landmark::Awning, Season::None},
    {"airport_day", Color::Hex(0x9AD3F5), Color::Hex(0xF0F8FF), Color::Hex(0xB9B9A6), Color::Hex(0x3D7BD9),
     Color::Hex(0x55585F), false, Landmark::Tower, Season::None},
    {"beach_day", Color::Hex(0x5CC8F0), Color::Hex(0xC6EEFF), Color::Hex(0xF2D98A), Color::Hex(0xFF7F50),
     Color::Hex(0x8A8070), false, Landmark::Sea, Season::None},
    {"cinema_day", Color::Hex(0xF6B5C8), Color::Hex(0xFFE9D6), Color::Hex(0x9C8FB8), Color::Hex(0x8E3BB8),
     Color::Hex(0x4D4760), false, Landmark::Screen, Season::None},
    {"cinema_halloween", Color::Hex(0x2A123A), Color::Hex(0x6B2E5A), Color::Hex(0x3A2A30), Color::Hex(0xFF8A1E),
     Color::Hex(0x2E2630), true, Landmark::Screen, Season::Halloween},
    {"restaurant_thanksgiving", Color::Hex(0xF4A259), Color::Hex(0xFCE3B0), Color::Hex(0xB5763A), Color::Hex(0x9B2C1F),
     Color::Hex(0x6A4B3A), false, Landmark::Awning, Season::Thanksgiving},
};

Vec2 At(const Rect& r, float u, float v) { return {r.x + r.w * u, r.y + r.h * v}; }

// The darker side lobes reach 0.45 s + 0.7 s = 1.15 s from the centre, so the body is 2.3 s wide
// but 2 s high. The stalk starts inside the body at 0.8 s, leaving no gap.
void Pumpkin(MeshBuilder& mb, Vec2 c, float s, Color tint) {
    mb.Circle(c, s, Tint(Color::Hex(0xFF8A1E), tint));
    mb.Circle({c.x - s * 0.45f, c.y}, s * 0.7f, Tint(Color::Hex(0xE5730F), tint));
    mb.Circle({c.x + s * 0.45f, c.y}, s * 0.7f, Tint(Color::Hex(0xE5730F), tint));
    mb.Quad({c.x - s * 0.12f, c.y + s * 0.8f, s * 0.24f, s * 0.45f}, Tint(Color::Hex(0x3F6A2A), tint));
}

// A diamond 2 s high and 1.4 s wide. Unlike Pumpkin it takes a colour that is already tinted.
void Leaf(MeshBuilder& mb, Vec2 c, float s, Color col) {
    mb.Convex({{c.x, c.y + s}, {c.x + s * 0.7f, c.y}, {c.x, c.y - s}, {c.x - s * 0.7f, c.y}}, col);
}

// The whole scene: sky, sun or moon, landmark, ground, season marks.
void Scene(const Look& k, MeshBuilder& mb, const Rect& r, Color tint) {
    // Heights grow upward, so v = 0 is the bottom edge and the first two corners take the lower
    // sky colour.
    mb.Quad(r, Tint(k.skyBottom, tint), Tint(k.skyBottom, tint), Tint(k.skyTop, tint), Tint(k.skyTop, tint));
    // Round shapes scale with the shorter side, so they stay round at any aspect: the sun's radius
    // is 24 on a 240 x 320 tile and 108 on a 1080 x 1920 splash.
    const float m = std::min(r.w, r.h);
    if (k.night) {
        mb.Circle(At(r, 0.78f, 0.82f), m * 0.09f, Tint(Color::Hex(0xFFF4C2), tint));
        // A disc in the sky's top colour, shifted up and right, covers part of the moon and leaves
        // a crescent. It must follow the moon.
        mb.Circle(At(r, 0.81f, 0.85f), m * 0.08f, Tint(k.skyTop, tint));
        for (int i = 0; i < 6; ++i)
            mb.Circle(At(r, 0.1f + 0.13f * i, 0.9f - 0.05f * (i % 3)), m * 0.012f, Tint(Color::White(), tint));
    } else {
        mb.Circle(At(r, 0.8f, 0.82f), m * 0.1f, Tint(Color::Hex(0xFFE066), tint));
    }
    const Rect ground = Span(r, 0, 0, 1, 0.32f);
    switch (k.landmark) {
        case Landmark::Awning: {
            const Rect house = Span(r, 0.2f, 0.3f, 0.8f, 0.62f);
            mb.Quad(house, Tint(Color::Hex(0xF5EBDD), tint));
            // Each stripe fills half of its 0.107 step, and the other half shows the sky, as the
            // stripes sit above the house's top at 0.62.
            for (int i = 0; i < 6; ++i)
                mb.Quad(Span(r, 0.18f + 0.107f * i, 0.62f, 0.18f + 0.107f * (i + 0.5f), 0.7f), Tint(k.accent, tint));
            mb.Quad(Span(r, 0.44f, 0.3f, 0.56f, 0.48f), Tint(Color::Hex(0x7A4A2A), tint));
            const Color glass = k.night ? Color::Hex(0xFFD86B) : Color::Hex(0xA9DDF5);
            mb.Quad(Span(r, 0.26f, 0.42f, 0.38f, 0.54f), Tint(glass, tint));
            mb.Quad(Span(r, 0.62f, 0.42f, 0.74f, 0.54f), Tint(glass, tint));
            break;
        }
        case Landmark::Tower:
            mb.Quad(Span(r, 0.62f, 0.3f, 0.7f, 0.72f), Tint(Color::Hex(0xE6E6E6), tint));
            mb.Quad(Span(r, 0.56f, 0.72f, 0.76f, 0.8f), Tint(k.accent, tint));
            mb.Convex({At(r, 0.12f, 0.7f), At(r, 0.42f, 0.74f), At(r, 0.42f, 0.72f), At(r, 0.12f, 0.68f)},
                      Tint(Color::White(), tint));
            mb.Convex({At(r, 0.24f, 0.72f), At(r, 0.3f, 0.8f), At(r, 0.33f, 0.8f), At(r, 0.3f, 0.72f)},
                      Tint(Color::White(), tint));
            break;
        case Landmark::Sea:
            mb.Quad(Span(r, 0, 0.3f, 1, 0.45f), Tint(Color::Hex(0x2E9FD9), tint));
            mb.Line(At(r, 0.3f, 0.32f), At(r, 0.3f, 0.6f), m * 0.015f, Tint(Color::Hex(0x7A4A2A), tint));
            // Drawn after the pole, whose top at 0.6 disappears under the canopy.
            mb.Convex({At(r, 0.16f, 0.58f), At(r, 0.3f, 0.66f), At(r, 0.44f, 0.58f)}, Tint(k.accent, tint));
            break;
        case Landmark::Screen:
            mb.Quad(Span(r, 0.15f, 0.3f, 0.85f, 0.7f), Tint(Color::Hex(0x3A3350), tint));
            mb.Quad(Span(r, 0.2f, 0.4f, 0.8f, 0.66f), Tint(k.night ? Color::Hex(0xB9F2FF) : Color::White(), tint));
            mb.Quad(Span(r, 0.3f, 0.7f, 0.7f, 0.78f), Tint(k.accent, tint));
            break;
    }
    // The ground goes over the landmarks on purpose: they start at 0.3 and it reaches 0.32, so
    // their feet are hidden and no sky shows between.
    mb.Quad(ground, Tint(k.ground, tint));
    mb.Quad(Span(r, 0, 0.08f, 1, 0.18f), Tint(k.road, tint));
    // Dashes of 0.1 with gaps of 0.1, from 0.05 to 0.95, centred on the road's middle at 0.13.
    for (int i = 0; i < 5; ++i) mb.Quad(Span(r, 0.05f + 0.2f * i, 0.125f, 0.15f + 0.2f * i, 0.135f), Tint(Color::White(), tint));
    // Season marks stand at heights below the ground's top edge, so drawing them any earlier would
    // bury them.
    if (k.season == Season::Halloween) {
        Pumpkin(mb, At(r, 0.15f, 0.25f), m * 0.07f, tint);
        Pumpkin(mb, At(r, 0.85f, 0.24f), m * 0.06f, tint);
    } else if (k.season == Season::Thanksgiving) {
        const Color leaves[] = {Color::Hex(0xD9531E), Color::Hex(0xE8A33D), Color::Hex(0x9B2C1F)};
        for (int i = 0; i < 6; ++i) Leaf(mb, At(r, 0.1f + 0.16f * i, 0.23f + 0.03f * (i % 2)), m * 0.04f, Tint(leaves[i % 3], tint));
    }
}

}  // namespace

std::span<const BgLook> BgLooks() { return kLooks; }

void RegisterBgSprites() {
    for (const Look& k : kLooks) {
        const std::string key = k.key;
        // Capturing k by reference holds after the loop, because it refers to an element of the
        // static table and not to a local copy.
        UiSprites::Register("bg_" + key + "_tile",
                            {{240, 320}, [&k](MeshBuilder& mb, const Rect& r, Color t) { Scene(k, mb, r, t); }});
        UiSprites::Register("bg_" + key + "_preview",
                            {{540, 720}, [&k](MeshBuilder& mb, const Rect& r, Color t) { Scene(k, mb, r, t); }});
    }
    UiSprites::Register("splash_normal_bg",
                        {{1080, 1920}, [](MeshBuilder& mb, const Rect& r, Color t) { Scene(kLooks[0], mb, r, t); }});
    // Entry 6 is restaurant_thanksgiving; inserting a look before it would change this splash.
    UiSprites::Register("splash_thanksgiving_bg",
                        {{1080, 1920}, [](MeshBuilder& mb, const Rect& r, Color t) { Scene(kLooks[6], mb, r, t); }});
    UiSprites::Register("splash_logo", {{600, 240}, [](MeshBuilder& mb, const Rect& r, Color t) {
                                            mb.RoundedRect(r, r.h * 0.3f, Tint(Color::Hex(0x4F7CFF), t));
                                            // The inset leaves a blue rim, 30 wide at the sides
                                            // and 24 at top and bottom on a 600 x 240 logo.
                                            mb.RoundedRect(Span(r, 0.05f, 0.1f, 0.95f, 0.9f), r.h * 0.25f,
                                                           Tint(Color::Hex(0xFFC83D), t));
                                        }});
}

}  // namespace game
