/*
 * Paints the bay and garage sprites from plain shapes and draws the walls and the exit arrow
 * straight into the world. RegisterSprites only hands painters to the sprite library; each painter
 * works in sprite units around a centre at (0, 0) with y up, and later shapes cover earlier ones.
 * BoardBackdrop works in world units instead and sends every outline through the camera matrix
 * before filling it.
 */
#include "game/Board/BoardArt.h"

#include <algorithm>
#include <cmath>

#include "game/Board/Shapes.h"
#include "platform/engine/Camera.h"

namespace game {

using engine::Color;
using engine::SpritePainter;
using engine::Vec2;

namespace {

const Color kLine = Color(1, 1, 1, 0.85f);

// Unit vector for a facing. The diagonals are flatter than 45 degrees: (1.261686, 1) normalises to
// about (0.784, 0.621), some 38 degrees above the horizontal. A facing without a case of its own
// gives straight down.
Vec2 Axis(Direction d) {
    switch (d) {
        case Direction::Top: return {0, 1};
        case Direction::TopRight: return Vec2{1.261686f, 1}.Normalized();
        case Direction::Right: return {1, 0};
        case Direction::Left: return {-1, 0};
        case Direction::TopLeft: return Vec2{-1.261686f, 1}.Normalized();
        default: return {0, -1};
    }
}

// Lines on the left, right and top only; the bottom stays open as the side a car drives in by. The
// insets keep the strokes inside the sprite: a side line centred 0.05 from the edge and 0.08 wide
// ends 0.01 short of it.
void BayLines(SpritePainter& p, Vec2 size) {
    const float hw = size.x * 0.5f, hh = size.y * 0.5f;
    p.RoundedRect({-hw + 0.05f, 0.02f}, {0.08f, size.y - 0.1f}, 0.03f, kLine);
    p.RoundedRect({hw - 0.05f, 0.02f}, {0.08f, size.y - 0.1f}, 0.03f, kLine);
    p.RoundedRect({0, hh - 0.06f}, {size.x - 0.02f, 0.08f}, 0.03f, kLine);
}

// Ten points, 36 degrees apart and starting straight up, alternate between the full radius and
// 0.45 of it. With r = 0.36 the inner corners lie at 0.162.
void Star(SpritePainter& p, Vec2 c, float r, Color col) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = engine::kPi * 0.5f + i * engine::kPi / 5;
        const float rr = i % 2 == 0 ? r : r * 0.45f;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * rr);
    }
    p.Polygon(pts, col);
}

void Padlock(SpritePainter& p, Vec2 c) {
    const Color metal = Color::Hex(0xD5DAE1);
    const Color dark = Color::Hex(0x2C3138);
    // Shackle as a thick arch of segments.
    std::vector<Vec2> arch;
    for (int i = 0; i <= 10; ++i) {
        const float a = engine::kPi * i / 10;
        arch.push_back(c + Vec2{std::cos(a) * 0.18f, 0.08f + std::sin(a) * 0.2f});
    }
    for (size_t i = 0; i + 1 < arch.size(); ++i) p.Line(arch[i], arch[i + 1], 0.07f, metal);
    p.Line(c + Vec2{-0.18f, 0.08f}, c + Vec2{-0.18f, -0.02f}, 0.07f, metal);
    p.Line(c + Vec2{0.18f, 0.08f}, c + Vec2{0.18f, -0.02f}, 0.07f, metal);
    // The body is painted after the shackle to hide the ends of its legs: the legs reach down to
    // -0.02, while the body's top edge is at -0.14 + 0.19 = 0.05.
    p.RoundedRect(c + Vec2{0, -0.14f}, {0.5f, 0.38f}, 0.07f, metal);
    p.Circle(c + Vec2{0, -0.1f}, 0.05f, dark);
    p.RoundedRect(c + Vec2{0, -0.19f}, {0.04f, 0.1f}, 0.02f, dark);
}

// The walls stay square to the axes for every facing; only the door and its slats follow the axis
// a, with n as the direction across the door. On a straight facing the door's outer face ends at h
// - 0.14 + 0.13, just inside the wall edge.
void Garage(SpritePainter& p, Direction d, float s) {
    const Vec2 a = Axis(d);
    const Vec2 n{-a.y, a.x};
    const float h = s * 0.5f;
    p.Polygon(shapes::OrientedRoundRect({0.07f, -0.09f}, {0, 1}, h, h, 0.16f), Color(0, 0, 0, 0.3f));
    p.Polygon(shapes::OrientedRoundRect({0, 0}, {0, 1}, h, h, 0.16f), Color::Hex(0x7A3B2A));
    p.Polygon(shapes::OrientedRoundRect({0, 0}, {0, 1}, h - 0.07f, h - 0.07f, 0.12f), Color::Hex(0xB9573E));
    p.Polygon(shapes::OrientedRoundRect({0, 0.04f}, {0, 1}, h - 0.2f, h - 0.24f, 0.1f), Color::Hex(0xCF7256));
    // Roll-up door on the side the cars come out.
    // A diagonal door sits across the corner, inside the walls.
    const bool diagonal = std::fabs(a.x) > 0.1f && std::fabs(a.y) > 0.1f;
    const Vec2 door = a * (diagonal ? h * 0.8f : h - 0.14f);
    const float across = diagonal ? h * 0.46f : h * 0.72f;
    p.Polygon(shapes::OrientedRoundRect(door, a, 0.13f, across, 0.04f), Color::Hex(0x3A3F46));
    for (float k : {-0.6f, -0.2f, 0.2f, 0.6f}) {
        const Vec2 c = door + n * (k * across);
        p.Line(c - a * 0.09f, c + a * 0.09f, 0.03f, Color::Hex(0x8D949C));
    }
}

std::vector<Vec2> ToScreen(const engine::Affine2& m, const std::vector<Vec2>& pts) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts) out.push_back(m.Apply(p));
    return out;
}

}  // namespace

// Registration and the garage builder both take the name from here, so the two can't drift apart.
// Top gives "garage_top".
std::string BoardArt::GarageSprite(Direction d) {
    std::string n = EnumName(d);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return "garage_" + n;
}

void BoardArt::RegisterSprites(const BoardLayout& layout) {
    auto& lib = engine::SpriteLibrary::Get();
    const Vec2 size = layout.baySize;
    // The painters capture by value, since the library may call them after this function and the
    // layout reference are gone.
    lib.AddCustom(kBayOpen, size, [size](SpritePainter& p) {
        p.RoundedRect({0, 0}, size, 0.12f, Color::Hex(0x565D66));
        BayLines(p, size);
    });
    lib.AddCustom(kBayLock, size, [size](SpritePainter& p) {
        p.RoundedRect({0, 0}, size, 0.12f, Color::Hex(0x3A3F46));
        BayLines(p, size);
        p.RoundedRect({0, 0}, size - Vec2{0.24f, 0.24f}, 0.1f, Color(0, 0, 0, 0.22f));
        Padlock(p, {0, 0.05f});
    });
    lib.AddCustom(kBayVip, size, [size](SpritePainter& p) {
        p.RoundedRect({0, 0}, size, 0.14f, Color::Hex(0xA77A12));
        p.RoundedRect({0, 0}, size - Vec2{0.1f, 0.1f}, 0.1f, Color::Hex(0xF1C232));
        BayLines(p, size);
        Star(p, {0, 0.1f}, 0.36f, Color::Hex(0xFFF3C4));
        Star(p, {0, 0.1f}, 0.26f, Color::Hex(0xE0A100));
    });
    for (const GarageTemplateLayout& g : layout.garages) {
        const Direction d = g.direction;
        // The sprite is square on the longer side of the body, as Garage takes a single side
        // length: a 2 x 1.6 body gets a 2 x 2 picture.
        const float s = std::max(g.bodySize.x, g.bodySize.y);
        lib.AddCustom(GarageSprite(d), {s, s}, [d, s](SpritePainter& p) { Garage(p, d, s); });
    }
}

void BoardBackdrop::DrawWorld(engine::IDrawTarget& t, const engine::Camera& cam) {
    if (!layout) return;
    const engine::Affine2 m = cam.WorldToScreenMatrix();
    const engine::Rect view = cam.ViewRect();
    for (const engine::Rect& o : layout->obstacles) {
        t.FillPolygon(ToScreen(m, shapes::Box(o)), Color::Hex(0x8F7A5A));
        t.FillPolygon(ToScreen(m, shapes::Box(o.Center(), {o.w - 0.12f, o.h - 0.12f})), Color::Hex(0xB59A6E));
    }

    // The lot exit: an arrow on the lane towards it.
    const Vec2 exit = layout->parkingEntrance;
    // Holds the tip at least 0.15 inside the right edge of the view when the exit lies beyond it.
    // With a view from -5 to 5 and an exit at x = 6, the tip is at 4.85.
    const Vec2 tip{std::min(exit.x, view.x + view.w - 0.15f), exit.y};
    const std::vector<Vec2> arrow = {tip + Vec2{-0.9f, 0.09f}, tip + Vec2{-0.35f, 0.09f}, tip + Vec2{-0.35f, 0.27f},
                                     tip,                      tip + Vec2{-0.35f, -0.27f}, tip + Vec2{-0.35f, -0.09f},
                                     tip + Vec2{-0.9f, -0.09f}};
    t.FillPolygon(ToScreen(m, arrow), Color(1, 1, 1, 0.8f));
}

}  // namespace game
