/*
 * Registers procedural sprites by name, each as a nominal size and a function that draws into
 * whatever rectangle and tint it is given. Shapes are placed by fractions of that rectangle, so
 * they scale with it. Single-colour icons draw with the tint directly, while fixed colours pass
 * through Tint first.
 */
#include "game/UI/GameSprites.h"

#include <utility>

#include "game/UI/ArtKit.h"

namespace game {

namespace {

using namespace art;

// A sky-to-street backdrop with a few roofs: the splash and home background.
SpriteDef Backdrop(Color top, Color bottom, Color roofs) {
    // The colours are captured by value because the drawing function is kept after Backdrop
    // returns.
    return {{1080, 1920}, [=](MeshBuilder& mb, const Rect& r, Color t) {
                mb.Quad(r, Tint(bottom, t), Tint(bottom, t), Tint(top, t), Tint(top, t));
                const float heights[] = {0.16f, 0.24f, 0.12f, 0.2f, 0.28f, 0.14f};
                // Six equal columns, each narrowed by 0.01 to leave a gap. They stand on the
                // street's upper edge at 0.1, so the tallest ends at 0.38 of the height.
                for (int i = 0; i < 6; ++i) mb.Quad(Part(r, i / 6.0f, 0.1f, 1 / 6.0f - 0.01f, heights[i]), Tint(roofs, t));
                mb.Quad(Part(r, 0, 0, 1, 0.1f), Tint(Color::Hex(0x3A3F4E), t));
                // Lane marks in the middle of the street band: from 0.045 to 0.055 of a band 0.1
                // high.
                for (int i = 0; i < 8; ++i) mb.Quad(Part(r, i / 8.0f + 0.02f, 0.045f, 0.07f, 0.01f), Tint(Color::Hex(0xF2F2F2), t));
            }};
}

}  // namespace

void EnsureGameSprites() {
    // The first sprite stands for the whole set: all are registered in one call, so finding it
    // means the rest exist too. It must stay in the set for this check to work.
    if (UiSprites::Find("home_bg")) return;
    UiSprites::Register("home_bg", Backdrop(Color::Hex(0x5FA8E8), Color::Hex(0xBFE3FF), Color::Hex(0x4A7CA8)));
    // The collection tab: four tiles. The leaderboard tab: a podium.
    UiSprites::Register("collection", {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                                           // i % 2 picks the column and i / 2 the row. Tiles start
                                           // at 0.12 or 0.52 and are 0.34 wide, leaving a gap of
                                           // 0.06 between them.
                                           for (int i = 0; i < 4; ++i)
                                               mb.RoundedRect(Part(r, 0.12f + 0.4f * (i % 2), 0.12f + 0.4f * (i / 2), 0.34f, 0.34f),
                                                              r.w * 0.06f, t);
                                       }});
    UiSprites::Register("leaderboard", {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                                            mb.Quad(Part(r, 0.1f, 0.1f, 0.26f, 0.4f), t);
                                            mb.Quad(Part(r, 0.37f, 0.1f, 0.26f, 0.62f), t);
                                            mb.Quad(Part(r, 0.64f, 0.1f, 0.26f, 0.28f), t);
                                        }});
    // The play button's three looks: green, red and purple pills with a darker lip.
    const std::pair<const char*, uint32_t> plays[] = {
        {"button_normal", 0x3CC46B}, {"button_hard", 0xF0544F}, {"button_superhard", 0x9B4DFF}};
    for (const auto& [name, rgb] : plays) {
        const Color face = Color::Hex(rgb);
        UiSprites::Register(name, {{320, 120}, [face](MeshBuilder& mb, const Rect& r, Color t) {
                                       const float rad = r.h * 0.3f;
                                       // The darker pill fills the whole rectangle and must be
                                       // drawn first. The face then covers all but the lowest 8
                                       // percent, so at a height of 120 a lip of 9.6 shows below
                                       // it.
                                       mb.RoundedRect(r, rad, Tint(Color::Lerp(face, Color::Black(), 0.3f), t));
                                       mb.RoundedRect({r.x, r.y + r.h * 0.08f, r.w, r.h * 0.92f}, rad, Tint(face, t));
                                   }});
    }
    UiSprites::Register("music", {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                                     mb.Circle({r.x + r.w * 0.32f, r.y + r.h * 0.24f}, r.w * 0.14f, t);
                                     mb.Circle({r.x + r.w * 0.72f, r.y + r.h * 0.32f}, r.w * 0.14f, t);
                                     // The stems overlap the note heads and run up into the beam,
                                     // so no gap opens between the shapes.
                                     mb.Quad(Part(r, 0.4f, 0.24f, 0.08f, 0.58f), t);
                                     mb.Quad(Part(r, 0.8f, 0.32f, 0.08f, 0.56f), t);
                                     mb.Quad(Part(r, 0.4f, 0.76f, 0.48f, 0.12f), t);
                                 }});
    UiSprites::Register("sound", {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                                     mb.Quad(Part(r, 0.12f, 0.36f, 0.2f, 0.28f), t);
                                     // The cone starts at 0.3, slightly inside the box that ends
                                     // at 0.32, to avoid a seam, and widens from 0.28 to 0.72 of
                                     // the height.
                                     mb.Convex({{r.x + r.w * 0.3f, r.y + r.h * 0.36f}, {r.x + r.w * 0.56f, r.y + r.h * 0.14f},
                                                {r.x + r.w * 0.56f, r.y + r.h * 0.86f}, {r.x + r.w * 0.3f, r.y + r.h * 0.64f}},
                                               t);
                                     mb.Quad(Part(r, 0.66f, 0.38f, 0.07f, 0.24f), t);
                                     mb.Quad(Part(r, 0.8f, 0.28f, 0.07f, 0.44f), t);
                                 }});
    UiSprites::Register("vibrate", {{96, 96}, [](MeshBuilder& mb, const Rect& r, Color t) {
                                       mb.RoundedRect(Part(r, 0.32f, 0.12f, 0.36f, 0.76f), r.w * 0.06f, t);
                                       mb.Quad(Part(r, 0.14f, 0.34f, 0.07f, 0.32f), t);
                                       mb.Quad(Part(r, 0.79f, 0.34f, 0.07f, 0.32f), t);
                                   }});
    UiSprites::Register("level_node", {{120, 120}, [](MeshBuilder& mb, const Rect& r, Color t) {
                                           mb.Circle(r.Center(), r.w * 0.48f, Tint(Color::Hex(0xFFFFFF), t));
                                           // Drawn over the larger disc, leaving a ring 0.08 of
                                           // the width around it, 9.6 at the nominal 120.
                                           mb.Circle(r.Center(), r.w * 0.4f, t);
                                       }});
}

}  // namespace game
