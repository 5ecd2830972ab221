/*
 * Draws the passenger sprites from simple shapes and ties them into animation sets. Bind walks the
 * passenger table and asks AnimSet for each named row; AnimSet registers painters under names
 * built from the row's name, then lists states that refer to those sprites by the same names. The
 * painters carry their own colour, view and step, and call DrawStanding or DrawSeated. Finished
 * sets are kept in a static cache for the rest of the run.
 */
#include "game/Objects/GuestArt.h"

#include <cmath>
#include <map>
#include <vector>

#include "game/SO/GuestSO.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAnimator.h"

namespace game {

using engine::Color;
using engine::SpritePainter;
using engine::Vec2;

namespace {

const Color kSkin = Color::Hex(0xF2C8A0);
const Color kHair = Color::Hex(0x3B2A20);
const Color kTrousers = Color::Hex(0x2E3440);
const Color kShadow = Color(0, 0, 0, 0.25f);

// t is the share of black mixed in: 0 leaves the colour as it is and 1 gives black. Lighten does
// the same towards white.
Color Darken(Color c, float t) { return Color::Lerp(c, Color::Black(), t); }
Color Lighten(Color c, float t) { return Color::Lerp(c, Color::White(), t); }

// Returns n points spaced evenly from the right end, 22.5 degrees apart for the default 16. The
// first point is not repeated at the end.
std::vector<Vec2> Ellipse(Vec2 c, float rx, float ry, int n = 16) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * i / n;
        pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return pts;
}

enum class View { Side, Back, Front };

// A standing figure about 0.9 units tall, feet at y = -0.42. step: -1, 0 or 1 (legs apart).
void DrawStanding(SpritePainter& p, Color body, View view, int step) {
    // Shapes are laid down from back to front, shadow first and head last, so moving a block
    // changes what covers what.
    const Color outline = Darken(body, 0.45f);
    p.Polygon(Ellipse({0, -0.42f}, 0.2f, 0.06f), kShadow);
    // Legs and shoes.
    const float spread = view == View::Side ? 0.09f : 0.045f;
    for (int side : {-1, 1}) {
        // From the side both legs share one hip at x = 0 and the feet part to -0.09 and 0.09. In
        // the other views the feet stay below their hips and the step lifts one of them, from y =
        // -0.38 to -0.34.
        const float swing = view == View::Side ? spread * step * side : 0.0f;
        const float lift = view != View::Side && step == side ? 0.04f : 0.0f;
        const Vec2 hip{view == View::Side ? 0.0f : 0.07f * side, -0.12f};
        const Vec2 foot{hip.x + swing, -0.38f + lift};
        p.Line(hip, foot, 0.09f, kTrousers);
        p.Circle({foot.x + (view == View::Side ? -0.025f : 0.0f), foot.y}, 0.05f, Color::Hex(0x1C1C1C));
    }
    // Arms behind the body for the side view, beside it otherwise.
    if (view == View::Side) {
        const Vec2 shoulder{0.0f, 0.1f};
        // The far arm swings against the near one, which is drawn after the body: at step 1 this
        // hand is at x = -0.08 and the near hand at 0.08.
        p.Line(shoulder, {-0.08f * step, -0.1f}, 0.07f, Darken(body, 0.2f));
    } else {
        for (int side : {-1, 1}) {
            // The hand on the side of the lifted foot goes up by 0.03 and the other down by 0.03;
            // at step 0 neither test matches and both hang level.
            const float swing = step == side ? 0.03f : (step == -side ? -0.03f : 0.0f);
            p.Line({0.15f * side, 0.1f}, {0.17f * side, -0.1f + swing}, 0.07f, Darken(body, 0.15f));
            p.Circle({0.17f * side, -0.12f + swing}, 0.04f, kSkin);
        }
    }
    // Body.
    const Vec2 torsoSize = view == View::Side ? Vec2{0.26f, 0.36f} : Vec2{0.34f, 0.36f};
    // The outline is a larger shape underneath: 0.05 more in each dimension leaves a rim of 0.025
    // all round.
    p.RoundedRect({0, 0.0f}, torsoSize + Vec2{0.05f, 0.05f}, 0.1f, outline);
    p.RoundedRect({0, 0.0f}, torsoSize, 0.08f, body);
    p.RoundedRect({-0.03f, 0.08f}, {torsoSize.x * 0.45f, 0.08f}, 0.03f, Lighten(body, 0.3f));
    if (view == View::Side) p.Line({0.0f, 0.1f}, {0.08f * step, -0.1f}, 0.07f, Lighten(body, 0.1f));
    // Head.
    const Vec2 head{0, 0.3f};
    p.Circle(head, 0.155f, outline);
    p.Circle(head, 0.135f, kSkin);
    switch (view) {
        case View::Side:
            // The side view faces left, so the hair is shifted right, to the back of the head,
            // while eye and nose go left.
            p.Polygon(Ellipse(head + Vec2{0.035f, 0.045f}, 0.115f, 0.085f), kHair);
            p.Circle(head + Vec2{-0.07f, 0.01f}, 0.02f, Color::Hex(0x222222));  // eye
            p.Circle(head + Vec2{-0.13f, -0.02f}, 0.025f, Darken(kSkin, 0.1f));  // nose
            break;
        case View::Back:
            p.Circle(head, 0.13f, kHair);
            break;
        case View::Front:
            p.Polygon(Ellipse(head + Vec2{0, 0.07f}, 0.13f, 0.07f), kHair);
            p.Circle(head + Vec2{-0.05f, -0.01f}, 0.02f, Color::Hex(0x222222));
            p.Circle(head + Vec2{0.05f, -0.01f}, 0.02f, Color::Hex(0x222222));
            p.Line(head + Vec2{-0.035f, -0.07f}, head + Vec2{0.035f, -0.07f}, 0.015f, Darken(kSkin, 0.35f));
            break;
    }
}

// Seen from above in a seat, about 0.3 units across.
void DrawSeated(SpritePainter& p, Color body) {
    // A seated figure has a single picture with no view or step, so its look does not depend on
    // the walking direction.
    p.Polygon(Ellipse({0.02f, -0.02f}, 0.15f, 0.12f), kShadow);
    p.Polygon(Ellipse({0, 0}, 0.15f, 0.11f), Darken(body, 0.45f));
    p.Polygon(Ellipse({0, 0}, 0.13f, 0.095f), body);
    p.Circle({0, 0.01f}, 0.075f, kSkin);
    p.Circle({0.01f, 0.02f}, 0.062f, kHair);
}

}  // namespace

std::shared_ptr<const engine::SpriteAnimSet> GuestArt::AnimSet(const std::string& name, Color body) {
    static std::map<std::string, std::shared_ptr<const engine::SpriteAnimSet>> cache;
    // The name alone is the key. A later call with the same name gets the first set back, whatever
    // colour it passes.
    if (auto it = cache.find(name); it != cache.end()) return it->second;

    auto& lib = engine::SpriteLibrary::Get();
    const Vec2 standSize = kStandSize;
    struct ViewName {
        View view;
        const char* suffix;
    };
    for (ViewName v : {ViewName{View::Side, "side"}, ViewName{View::Back, "up"}, ViewName{View::Front, "down"}}) {
        // For the name "a" the loop registers a_stand_side, a_walk_side_0, a_walk_side_1 and the
        // same for up and down. Painters capture by value, so they do not depend on this call's
        // locals.
        lib.AddCustom(name + "_stand_" + v.suffix, standSize,
                      [body, view = v.view](SpritePainter& p) { DrawStanding(p, body, view, 0); });
        for (int f = 0; f < 2; ++f)
            lib.AddCustom(name + "_walk_" + v.suffix + "_" + std::to_string(f), standSize,
                          [body, view = v.view, step = f == 0 ? -1 : 1](SpritePainter& p) {
                              DrawStanding(p, body, view, step);
                          });
    }
    lib.AddCustom(name + "_sit", kSeatedSize, [body](SpritePainter& p) { DrawSeated(p, body); });

    using engine::AnimCondition;
    using engine::AnimState;
    using Op = AnimCondition::Op;
    const AnimCondition moving{"Move", Op::IsTrue, 0};
    // Strictly above 0, so an exact diagonal, where Side is 0, falls through to the up and down
    // states.
    const AnimCondition sideways{SIDE_PARAM_NAME, Op::Greater, 0};
    const AnimCondition up{"Vertical", Op::Greater, 0};
    auto walk = [&](const char* suffix) {
        // These names have to match the ones registered in the loop above, frame numbers included.
        return std::vector<std::string>{name + "_walk_" + suffix + "_0", name + "_walk_" + suffix + "_1"};
    };
    // The order of the states below carries meaning. WalkDown asks only for movement and IdleDown
    // for nothing, so they catch what the earlier ones leave: Move on, Side = -0.7 and Vertical =
    // -1 ends at WalkDown.
    auto set = std::make_shared<engine::SpriteAnimSet>();
    set->name = name;
    // First match wins: seated, then walking, then standing; sideways beats up and down.
    set->states = {
        AnimState{"Sit", {{"Sit", Op::IsTrue, 0}}, {name + "_sit"}, 0, true},
        AnimState{"WalkSide", {moving, sideways}, walk("side"), 8, true},
        AnimState{"WalkUp", {moving, up}, walk("up"), 8, true},
        AnimState{"WalkDown", {moving}, walk("down"), 8, true},
        AnimState{"IdleSide", {sideways}, {name + "_stand_side"}, 0, true},
        AnimState{"IdleUp", {up}, {name + "_stand_up"}, 0, true},
        AnimState{"IdleDown", {}, {name + "_stand_down"}, 0, true},
    };
    cache[name] = set;
    return set;
}

void GuestArt::RegisterCountBadge() {
    engine::SpriteLibrary::Get().AddCustom(kCountBadge, kCountBadgeSize, [](SpritePainter& p) {
        const Vec2 size = kCountBadgeSize;
        // A corner radius of half the height turns the rectangle into a pill.
        p.RoundedRect({0.02f, -0.03f}, size, size.y * 0.5f, kShadow);
        p.RoundedRect({0, 0}, size, size.y * 0.5f, Color::Hex(0x2F353D));
        // The size shrinks by 0.06 and the radius by 0.03, which keeps the rim an even 0.03 wide
        // around the round ends too.
        p.RoundedRect({0, 0}, size - Vec2{0.06f, 0.06f}, size.y * 0.5f - 0.03f, Color::Hex(0x444B55));
        // A small figure: whoever is still to come.
        const Vec2 c{-size.x * 0.5f + 0.2f, 0};
        p.Circle(c + Vec2{0, 0.1f}, 0.075f, Color::Hex(0xE9EDF2));
        p.RoundedRect(c + Vec2{0, -0.09f}, {0.2f, 0.16f}, 0.07f, Color::Hex(0xE9EDF2));
    });
}

void GuestArt::Bind(GuestSO& table, const ColorFn& colorOf) {
    for (GuestInfo& info : table.guestInfos) {
        // A row without an animation name keeps the controller it has. For the others, an empty
        // colour function means white.
        if (info.guestAnimation.empty()) continue;
        info.controller = AnimSet(info.guestAnimation, colorOf ? colorOf(info.color) : Color::White());
    }
}

}  // namespace game
