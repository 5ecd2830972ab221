/*
 * Paints the world art behind the board with vector shapes and sets up the seven sprite renderers
 * that show it. RegisterScenerySprites adds one custom sprite per background look and piece; each
 * sprite holds a small painter that calls one of the drawing functions here with that look's
 * colours. The pieces share one field rectangle centred on the origin, so they line up when their
 * objects sit at x 0, y 0 and differ only in depth. The parts below the lot take their heights
 * from BandTop, so they move together when the lanes do. BoardScenery::Build creates the objects
 * and dresses them in the first look, using the same sprite names.
 */
#include "game/Board/BoardScenery.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/Board/Shapes.h"
#include "game/UI/BgArt.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

using engine::Color;
using engine::Rect;
using engine::SpritePainter;
using engine::Vec2;

namespace {

// The order is shared with kDepth and with the slots array in Build, which are matched by index. A
// piece added or moved here must be added or moved in both. The strings serve as object names and
// as the last part of the sprite names.
const char* const kPieces[] = {"root", "ground", "deco", "rootCover", "sign", "road", "bg"};
// Far to near; the board's own backdrop (walls, exit arrow) stands at 1000, bays and
// cars at their y.
constexpr float kDepth[] = {1004, 1005, 1002, 1003, 1001, 1006, 1007};
// A little beyond the camera's view (the window keeps the 9:16 picture); any more
// costs the software target pixels nobody sees.
const Rect kField{-6.5f, -11.5f, 13, 23};

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

void Fill(SpritePainter& p, const Rect& r, Color c) { p.Polygon(shapes::Box(r), c); }

// A screen sprite drawn into a world rectangle; its triangles are cached per size.
void DrawScreenArt(SpritePainter& p, const std::string& name, const Rect& at) {
    // An unknown name leaves the rectangle undrawn and does not stop the rest of the piece.
    const engine::ui::SpriteDef* def = engine::ui::UiSprites::Find(name);
    if (!def) return;
    constexpr float kPixelsPerUnit = 48;  // the board at the 540-wide window
    // The art is asked for in pixels and its vertices are divided by the same factor on the way
    // back. The sign's 2.44 by 1.1 units become 117.12 by 52.8 pixels and end up as 2.44 by 1.1
    // units again.
    const auto& tris = engine::ui::UiSprites::Cached(*def, at.w * kPixelsPerUnit, at.h * kPixelsPerUnit, Color::White());
    std::vector<engine::DrawVertex> out;
    out.reserve(tris.size());
    for (const engine::ui::UIVertex& v : tris)
        out.push_back({p.matrix().Apply({at.x + v.position.x / kPixelsPerUnit, at.y + v.position.y / kPixelsPerUnit}),
                       p.Tinted(v.color.ToColor())});
    p.target().FillTriangles(out);
}

// The top of the band below the lot: under the lowest lane, else under the lot.
float BandTop(const BoardLayout& L) {
    // y is up, so a rectangle's y is its lower edge. With a lot at y -5 and a lane at y -7.5 the
    // band starts at -7.5; without a lot the search starts from -6.7.
    float top = L.boardArea.w > 0 ? L.boardArea.y : -6.7f;
    for (const Rect& lane : L.roadLanes) top = std::min(top, lane.y);
    return top;
}

void Field(const BgLook& k, SpritePainter& p) {
    Fill(p, kField, k.ground);
    const Color tuft = Mix(k.ground, k.night ? Color::Black() : Color::White(), 0.16f);
    // A fixed scatter, so the art never changes between draws.
    for (int i = 0; i < 14; ++i)
        for (int j = 0; j < 14; ++j) {
            // Both offsets are fractions below 1 that depend on i and j alone. For i = 1, j = 1
            // they are 0.032 and 0.088, which puts the tuft near (-5.58, -9.82). The largest steps
            // still end inside the field.
            const float jx = std::fmod(i * 0.618f + j * 0.414f, 1.0f), jy = std::fmod(i * 0.317f + j * 0.771f, 1.0f);
            p.Circle({kField.x + 0.9f * j + 0.6f * jx, kField.y + 1.6f * i + 0.9f * jy}, 0.07f, tuft);
        }
}

void Lanes(const BgLook& k, const BoardLayout& L, SpritePainter& p) {
    // All the asphalt goes down before the first dash; in a single loop a later lane would paint
    // over the dashes of an earlier one where the two cross.
    for (const Rect& lane : L.roadLanes) Fill(p, lane, k.road);
    const Color dash(1, 1, 1, 0.45f);
    for (const Rect& r : L.roadLanes) {
        const bool horizontal = r.w >= r.h;
        const Vec2 c = r.Center();
        const float len = horizontal ? r.w : r.h;
        // Dashes are 0.5 long with gaps of 0.5, start 0.4 from the lane's end and are dropped if
        // they would reach the other end. A lane of length 4 gets four, at u = -1.6, -0.6, 0.4 and
        // 1.4.
        for (float u = -len * 0.5f + 0.4f; u + 0.5f < len * 0.5f; u += 1.0f) {
            const Vec2 a = horizontal ? Vec2{c.x + u, c.y} : Vec2{c.x, c.y + u};
            const Vec2 b = horizontal ? Vec2{c.x + u + 0.5f, c.y} : Vec2{c.x, c.y + u + 0.5f};
            p.Line(a, b, 0.07f, dash);
        }
    }
}

void Lot(const BgLook& k, const BoardLayout& L, SpritePainter& p) {
    if (L.queueArea.w > 0) {
        const Rect& q = L.queueArea;
        // The dark rectangle shows as a kerb 0.06 wide round the lighter one drawn over it.
        p.RoundedRect(q.Center(), {q.w, q.h}, 0.3f, Mix(k.ground, Color::Black(), 0.2f));
        p.RoundedRect(q.Center(), {q.w - 0.12f, q.h - 0.12f}, 0.26f, Mix(k.ground, Color::White(), 0.6f));
    }
    const Rect& b = L.boardArea;
    // This return has to stay below the queue area, which is drawn even when the layout has no
    // lot.
    if (b.w <= 0) return;
    p.RoundedRect(b.Center(), {b.w + 0.16f, b.h + 0.16f}, 0.3f, Color(1, 1, 1, 0.7f));
    p.RoundedRect(b.Center(), {b.w, b.h}, 0.25f, Mix(k.road, Color::White(), 0.14f));
}

void ShopFronts(const BgLook& k, float top, SpritePainter& p) {
    // The pavement fills the whole band first; the wall then covers all but its top 0.3, which
    // stays visible as a strip.
    Fill(p, {kField.x, kField.y, kField.w, top - kField.y}, Mix(k.ground, Color::White(), 0.55f));  // pavement
    const float wall = top - 0.3f;
    const Color front = k.night ? Mix(k.skyTop, Color::Black(), 0.1f) : Mix(k.accent, Color::White(), 0.72f);
    Fill(p, {kField.x, kField.y, kField.w, wall - kField.y}, front);
    const Color glass = k.night ? Color::Hex(0xFFD86B) : Mix(k.skyBottom, k.skyTop, 0.5f);
    // Window rows go down in steps of 1.1 until the field ends. With top at -6.7 the wall starts
    // at -7.0 and the rows stand at -8.35, -9.45 and -10.55. The eleven columns end at x 6.4, just
    // inside the field's edge at 6.5.
    for (float y = wall - 1.35f; y > kField.y; y -= 1.1f)
        for (int col = 0; col < 11; ++col) Fill(p, {kField.x + 0.35f + 1.2f * col, y, 0.55f, 0.45f}, glass);
}

void Awning(const BgLook& k, float top, SpritePainter& p) {
    // The upper edge equals the wall's top in ShopFronts; the two offsets of 0.3 must change
    // together or a gap opens between awning and wall.
    const float y0 = top - 0.3f, y1 = top - 0.75f;
    const float w = 0.45f;
    for (int i = 0; kField.x + w * i < kField.x + kField.w; ++i) {
        const Color c = i % 2 ? Color::White() : k.accent;
        const float x = kField.x + w * i;
        Fill(p, {x, y1, w, y0 - y1}, c);
        // The circle is as wide as its stripe and centred on the lower edge, so its upper half
        // merges with the stripe and the lower half forms the scallop.
        p.Circle({x + w * 0.5f, y1}, w * 0.5f, c);
    }
}

void Decorations(const BgLook& k, float top, SpritePainter& p) {
    // The same height as the centre of the sign. The x positions leave the middle free: the sign
    // reaches 1.35 to each side, and the nearest decoration stays beyond 1.7.
    const float y = top - 2.45f;
    for (float x : {-4.6f, -2.3f, 2.3f, 4.6f}) {
        const Vec2 c{x, y};
        switch (k.season) {
            case BgSeason::Halloween:
                p.Circle(c, 0.42f, Color::Hex(0xFF8A1E));
                p.Circle(c + Vec2{-0.2f, 0}, 0.3f, Color::Hex(0xE5730F));
                p.Circle(c + Vec2{0.2f, 0}, 0.3f, Color::Hex(0xE5730F));
                p.RoundedRect(c + Vec2{0, 0.45f}, {0.1f, 0.2f}, 0.03f, Color::Hex(0x3F6A2A));
                break;
            case BgSeason::Thanksgiving:
                for (int i = 0; i < 5; ++i) {
                    // Five leaves in a row 0.2 apart, every second one raised by 0.12, with the
                    // three colours repeating along the row.
                    const Vec2 l = c + Vec2{-0.4f + 0.2f * i, 0.12f * (i % 2)};
                    const Color col = i % 3 == 0 ? Color::Hex(0xD9531E) : i % 3 == 1 ? Color::Hex(0xE8A33D) : k.accent;
                    p.Polygon({l + Vec2{0, 0.25f}, l + Vec2{0.18f, 0}, l + Vec2{0, -0.25f}, l + Vec2{-0.18f, 0}}, col);
                }
                break;
            case BgSeason::None: {
                // Mixed from the look's own ground colour, so the bushes stay darker than the
                // field in each look.
                const Color leaf = Mix(k.ground, Color::Black(), 0.3f);
                p.Circle(c + Vec2{-0.25f, -0.05f}, 0.3f, leaf);
                p.Circle(c + Vec2{0.25f, -0.05f}, 0.3f, leaf);
                p.Circle(c + Vec2{0, 0.12f}, 0.36f, Mix(leaf, Color::White(), 0.1f));
                for (Vec2 f : {Vec2{-0.2f, 0.15f}, Vec2{0.15f, 0.25f}, Vec2{0.22f, -0.1f}}) p.Circle(c + f, 0.07f, k.accent);
                break;
            }
        }
    }
}

void Sign(const BgLook& k, float top, SpritePainter& p) {
    const Vec2 c{0, top - 2.45f};
    p.RoundedRect(c, {2.7f, 1.35f}, 0.14f, Mix(k.accent, Color::Black(), 0.35f));
    // The picture is centred on the board and leaves a frame of about 0.13 around it.
    DrawScreenArt(p, std::string("bg_") + k.key + "_tile", {c.x - 1.22f, c.y - 0.55f, 2.44f, 1.1f});
}

}  // namespace

std::string ScenerySprite(const std::string& key, const std::string& piece) { return "theme_" + key + "_" + piece; }

void RegisterScenerySprites(const BoardLayout& layout) {
    // Has to be in place before a sign is painted, since DrawScreenArt looks its picture up by
    // name at that moment.
    RegisterBgSprites();  // the sign shows the place's screen picture
    auto& lib = engine::SpriteLibrary::Get();
    const float top = BandTop(layout);
    const Vec2 field{kField.w, kField.h};
    // The painters keep this copy alive through their captures, so they do not depend on the
    // caller's layout. The looks share the one copy.
    const auto L = std::make_shared<const BoardLayout>(layout);
    for (const BgLook& look : BgLooks()) {
        const BgLook* k = &look;  // the table lives for the whole program
        lib.AddCustom(ScenerySprite(k->key, "bg"), field, [k](SpritePainter& p) { Field(*k, p); });
        lib.AddCustom(ScenerySprite(k->key, "road"), field, [k, L](SpritePainter& p) { Lanes(*k, *L, p); });
        lib.AddCustom(ScenerySprite(k->key, "ground"), field, [k, L](SpritePainter& p) { Lot(*k, *L, p); });
        lib.AddCustom(ScenerySprite(k->key, "root"), field, [k, top](SpritePainter& p) { ShopFronts(*k, top, p); });
        lib.AddCustom(ScenerySprite(k->key, "rootCover"), field, [k, top](SpritePainter& p) { Awning(*k, top, p); });
        lib.AddCustom(ScenerySprite(k->key, "deco"), field, [k, top](SpritePainter& p) { Decorations(*k, top, p); });
        lib.AddCustom(ScenerySprite(k->key, "sign"), field, [k, top](SpritePainter& p) { Sign(*k, top, p); });
    }
}

BoardScenery BoardScenery::Build(engine::GameObject* parent) {
    engine::GameObject* scenery = engine::GameObject::Create("Scenery", parent);
    BoardScenery s;
    engine::SpriteRenderer** slots[] = {&s.root, &s.ground, &s.deco, &s.rootCover, &s.sign, &s.road, &s.bg};
    // front() needs at least one look in the table.
    const std::string first = BgLooks().front().key;
    for (size_t i = 0; i < std::size(kPieces); ++i) {
        engine::GameObject* go = engine::GameObject::Create(kPieces[i], scenery);
        // Larger z is farther away. Only the depth differs between the pieces, because each sprite
        // already holds its art at its place in the field.
        go->transform().SetLocalPosition({0, 0, kDepth[i]});
        *slots[i] = go->AddComponent<engine::SpriteRenderer>(ScenerySprite(first, kPieces[i]));
    }
    return s;
}

}  // namespace game
