/*
 * Draws the cars, direction arrows and garage lights as vector sprites and records the shapes and
 * animation states that go with them. RegisterSprites walks the CarSO table and adds a custom
 * sprite for each named look; each painter keeps its own copies of the frame and colours it needs.
 * A car's drawing is fitted to its touch collider through a Frame, and the same outline is stored
 * by sprite name in a shared map that PhysicsShapes reads. AnimSet separately turns a look's
 * sprite names into states chosen by the Horizontal, Vertical and Phase2 parameters.
 */
#include "game/Board/CarArt.h"

#include <algorithm>
#include <cmath>

#include "game/Board/Shapes.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAnimator.h"

namespace game {

using engine::Color;
using engine::SpritePainter;
using engine::Vec2;

namespace {

// The car's own facing axis as drawn (right-facing cars are these, mirrored).
Vec2 FacingAxis(Direction d) {
    // The diagonals are flatter than 45 degrees: (1.261686, 1) normalises to about (0.784, 0.621),
    // an angle near 38 degrees. AnimSet depends on both parts staying above 0.5.
    switch (d) {
        case Direction::Top: return {0, 1};
        case Direction::TopRight: return Vec2{1.261686f, 1}.Normalized();
        case Direction::Right: return {1, 0};
        case Direction::DownRight: return Vec2{1.261686f, -1}.Normalized();
        case Direction::Down: return {0, -1};
        case Direction::DownLeft: return Vec2{-1.261686f, -1}.Normalized();
        case Direction::Left: return {-1, 0};
        case Direction::TopLeft: return Vec2{-1.261686f, 1}.Normalized();
    }
    // Reached only by a value outside the enumeration, which is treated as facing up.
    return {0, 1};
}

Color Lighten(Color c, float t) { return Color::Lerp(c, Color::White(), t); }
Color Darken(Color c, float t) { return Color::Lerp(c, Color::Black(), t); }

const Color kGlass = Color::Hex(0x22313F);
const Color kGlassShine = Color::Hex(0x7FA7C4);
const Color kInterior = Color::Hex(0x343A42);
const Color kLamp = Color::Hex(0xFFF4C2);

// Extent of a shape along its axis and across it.
struct Frame {
    // axis and side are unit vectors at right angles, so At(u, v) takes distances along and across
    // the car in world units, whatever way it faces. The half sizes here are the ones used when
    // there is no shape to measure.
    Vec2 center, axis, side;
    float halfLen = 0.7f, halfWid = 0.45f;
    Vec2 At(float u, float v) const { return center + axis * u + side * v; }
};

Frame FrameOf(const std::vector<Vec2>& shape, Vec2 axis) {
    Frame f;
    f.axis = axis;
    // The axis turned a quarter left. For a car facing up, positive "across" therefore points to
    // the left.
    f.side = {-axis.y, axis.x};
    if (shape.empty()) return f;
    Vec2 sum;
    for (Vec2 p : shape) sum += p;
    // The centre is the mean of the points, not the middle of their bounds, so a shape with more
    // points at one end pulls it that way.
    f.center = sum / static_cast<float>(shape.size());
    float len = 0, wid = 0;
    for (Vec2 p : shape) {
        // Takes the farthest point in either direction, so the frame is symmetric about the
        // centre. The plain box of TouchShape facing up gives 0.7 along and 0.45 across.
        len = std::max(len, std::fabs(Vec2::Dot(p - f.center, f.axis)));
        wid = std::max(wid, std::fabs(Vec2::Dot(p - f.center, f.side)));
    }
    f.halfLen = len;
    f.halfWid = wid;
    return f;
}

// A quad given in the frame's (along, across) coordinates.
std::vector<Vec2> Quad(const Frame& f, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    return {f.At(a.x, a.y), f.At(b.x, b.y), f.At(c.x, c.y), f.At(d.x, d.y)};
}

// The drop shadow under every car body.
const Vec2 kShadowOffset{0.05f, -0.07f};
// Room kept between a parked car and the edge of its bay, on each side.
constexpr float kParkedMargin = 0.1f;
// Half the size of a seat cushion, along and across the car.
const Vec2 kSeatHalf{0.15f, 0.14f};

// Bodies too dark for a darker rim get a light one. Black, 0x222228, sums to about 0.42 and takes
// the light outline; the others are darkened.
Color OutlineOf(Color body) { return body.r + body.g + body.b < 0.5f ? Color::Hex(0xE9EDF2) : Darken(body, 0.55f); }
// Follows the width up to a cap: a half width of 0.45 gives about 0.25, and from about 0.51 on the
// radius stays at 0.28.
float CornerOf(const Frame& f) { return std::min(f.halfWid * 0.55f, 0.28f); }

void DrawShell(SpritePainter& p, const Frame& f, Color body) {
    const float hl = f.halfLen, hw = f.halfWid, r = CornerOf(f);
    // Painted from the back forward: shadow, outline, then the body 0.055 smaller on each side, so
    // that the outline stays visible as a rim.
    p.Polygon(shapes::OrientedRoundRect(f.center + kShadowOffset, f.axis, hl, hw, r), Color(0, 0, 0, 0.28f));
    p.Polygon(shapes::OrientedRoundRect(f.center, f.axis, hl, hw, r), OutlineOf(body));
    p.Polygon(shapes::OrientedRoundRect(f.center, f.axis, hl - 0.055f, hw - 0.055f, r - 0.04f), body);
}

// Parked, nose up, with an open roof: the seats show, and passengers sit on them.
void DrawParked(SpritePainter& p, const Frame& f, Color body, const std::vector<Vec2>& seats) {
    DrawShell(p, f, body);
    const float hl = f.halfLen, hw = f.halfWid;
    // Starting from 0 keeps the car's centre inside the cabin even if all the seats lie to one
    // side. With no seats the cabin is a small patch reaching 0.18 each way, where the body has
    // room for it.
    float front = 0, back = 0, side = 0;
    for (Vec2 s : seats) {
        const float along = Vec2::Dot(s - f.center, f.axis), across = std::fabs(Vec2::Dot(s - f.center, f.side));
        front = std::max(front, along);
        back = std::min(back, along);
        side = std::max(side, across);
    }
    // The cabin hugs the seats, inside the rim.
    const float rim = 0.07f;
    // Half a cushion and a little space beyond the outermost seat, but never past the rim. A front
    // seat at 0.4 puts the edge at 0.58, provided the half length is at least 0.65.
    const float cabinFront = std::min(front + kSeatHalf.x + 0.03f, hl - rim);
    const float cabinBack = std::max(back - kSeatHalf.x - 0.03f, -hl + rim);
    const float cabinSide = std::min(side + kSeatHalf.y + 0.04f, hw - rim);
    // The cabin is placed at the midpoint of its own ends, which is off the car's centre when the
    // seats are.
    p.Polygon(shapes::OrientedRoundRect(f.center + f.axis * ((cabinFront + cabinBack) * 0.5f), f.axis,
                                        (cabinFront - cabinBack) * 0.5f, cabinSide, 0.1f),
              kInterior);
    // A windscreen between the cabin and the bonnet, when there is room for one.
    if (hl - rim - cabinFront > 0.07f)
        p.Polygon(Quad(f, {cabinFront + 0.02f, -cabinSide + 0.04f}, {cabinFront + 0.02f, cabinSide - 0.04f},
                       {hl - rim, cabinSide - 0.08f}, {hl - rim, -cabinSide + 0.08f}),
                  kGlass);
    // The cushions come after the cabin floor, which would otherwise cover them.
    for (Vec2 s : seats)
        p.Polygon(shapes::OrientedRoundRect(s, f.axis, kSeatHalf.x, kSeatHalf.y, 0.05f), Lighten(body, 0.35f));
    for (float sgn : {-1.0f, 1.0f}) p.Circle(f.At(hl - 0.06f, sgn * (hw - 0.15f)), 0.05f, kLamp);
}

void DrawBody(SpritePainter& p, const Frame& f, Color body, CarSize size) {
    const float hl = f.halfLen, hw = f.halfWid;
    DrawShell(p, f, body);

    const Color roof = Lighten(body, 0.22f);
    // A half length, as OrientedRoundRect takes it, so the roof covers 66 or 45 percent of the
    // car.
    const float roofLen = size == CarSize::Big10Slots ? hl * 0.66f : hl * 0.45f;
    // Shifted slightly towards the rear. The same 0.06 appears in frontA and rearA, so the glass
    // begins exactly where the roof ends; the three must change together.
    const Vec2 roofCenter = f.center - f.axis * (hl * 0.06f);
    // Windscreen ahead of the roof, rear window behind it.
    const float frontA = -hl * 0.06f + roofLen, frontB = frontA + hl * 0.2f;
    // The glass narrows away from the roof. For a half length of 1 and the shorter roof, the
    // windscreen runs from 0.39 to 0.59 and the rear window from -0.51 to -0.63.
    p.Polygon(Quad(f, {frontA, -hw * 0.7f}, {frontA, hw * 0.7f}, {frontB, hw * 0.56f}, {frontB, -hw * 0.56f}), kGlass);
    p.Line(f.At(frontA + 0.05f, -hw * 0.4f), f.At(frontB - 0.05f, -hw * 0.2f), 0.04f, kGlassShine);
    const float rearA = -hl * 0.06f - roofLen, rearB = rearA - hl * 0.12f;
    p.Polygon(Quad(f, {rearA, -hw * 0.66f}, {rearA, hw * 0.66f}, {rearB, hw * 0.56f}, {rearB, -hw * 0.56f}), kGlass);
    // Drawn after both windows, so the roof's edge lies on top of the glass.
    p.Polygon(shapes::OrientedRoundRect(roofCenter, f.axis, roofLen, hw * 0.7f, 0.12f), roof);
    if (size == CarSize::Big10Slots) {
        // A van's side windows along the roof.
        for (int i = 0; i < 3; ++i) {
            // Three windows centred at -0.65, 0 and 0.65 of the roof's half length. Each reaches
            // 0.24 further, to 0.89 at most, so they stay on the roof.
            const float u = -roofLen * 0.65f + roofLen * 0.65f * i;
            for (float sgn : {-1.0f, 1.0f}) {
                const Vec2 c = roofCenter + f.axis * u + f.side * (sgn * hw * 0.52f);
                p.Polygon(shapes::OrientedRoundRect(c, f.axis, roofLen * 0.24f, hw * 0.1f, 0.03f), kGlass);
            }
        }
    } else if (size == CarSize::Medium6Slots) {
        // A single bar across the roof marks the 6-seat car; the 4-seat car keeps a plain roof.
        p.Line(roofCenter - f.side * (hw * 0.55f), roofCenter + f.side * (hw * 0.55f), 0.05f, Darken(roof, 0.18f));
    }
    for (float sgn : {-1.0f, 1.0f}) p.Circle(f.At(hl - 0.1f, sgn * (hw - 0.17f)), 0.07f, kLamp);
}

// The touch shape of a facing and size, or a plain box (logged) when the table has none.
std::vector<Vec2> TouchShape(const CarSO& table, Direction facing, CarSize size, const std::string& name) {
    // The first lookup is tested for presence alone; the points returned come from the config's
    // touchCollider, which must have at least three to form a polygon.
    const std::vector<Vec2>* shape = table.GetCarCollider(facing, size);
    const ColliderConfig* cfg = table.GetColliderConfig(facing, size);
    if (shape && cfg && cfg->touchCollider.size() >= 3) return cfg->touchCollider;
    engine::Debug::LogError("Car art: no shape for " + EnumName(facing) + " " + EnumName(size) + "; " + name +
                            " drawn as a plain box");
    return {{-0.45f, 0.7f}, {0.45f, 0.7f}, {0.45f, -0.7f}, {-0.45f, -0.7f}};
}

// The outline, grown so that the 0.7 tap scale lands on the body.
void SetTapShape(const std::string& name, const std::vector<Vec2>& body) {
    std::vector<Vec2> outline;
    // A point at 0.7 is stored as 1.0 and comes back to 0.7 once the tap scale is applied.
    // Changing that scale means changing this divisor.
    for (Vec2 v : body) outline.push_back(v / 0.7f);
    CarArt::SetPhysicsShapes(name, {outline});
}

void RegisterCar(const CarSO& table, ObjectColor color, CarSize size, Direction facing, const std::string& name) {
    const std::vector<Vec2> touch = TouchShape(table, facing, size, name);
    const Frame frame = FrameOf(touch, FacingAxis(facing));
    const Color body = CarArt::ColorOf(color);
    // A square based on the length, so the sprite's size does not depend on which way the car
    // faces.
    Vec2 extent{frame.halfLen * 2, frame.halfLen * 2};
    // The painter captures by value because the locals are gone once this function returns.
    engine::SpriteLibrary::Get().AddCustom(name, extent,
                                           [frame, body, size](SpritePainter& p) { DrawBody(p, frame, body, size); });
    SetTapShape(name, touch);
}

Frame ParkedFrame(const CarSO& table, CarSize size, Vec2 baySize, const std::string& name) {
    Frame f = FrameOf(TouchShape(table, Direction::Top, size, name), {0, 1});
    // The parked sprite is centred on its own origin, so the offset measured from the collider is
    // dropped.
    f.center = {};
    if (baySize.x > 0 && baySize.y > 0) {
        // The shadow hangs right and down of the body; it stays in the bay too.
        const Vec2 room = baySize * 0.5f - Vec2{kParkedMargin, kParkedMargin};
        // A bay of 1.1 by 1.9 leaves 0.45 by 0.85 after the margin, and 0.40 by 0.78 after the
        // shadow's offset. Larger cars are cut down to that and smaller ones keep their size. A
        // bay size of zero in either direction switches the limit off.
        f.halfWid = std::min(f.halfWid, room.x - std::fabs(kShadowOffset.x));
        f.halfLen = std::min(f.halfLen, room.y - std::fabs(kShadowOffset.y));
    }
    return f;
}

void RegisterParked(const CarSO& table, ObjectColor color, CarSize size, Vec2 baySize, const std::string& name) {
    const Frame frame = ParkedFrame(table, size, baySize, name);
    std::vector<Vec2> seats;
    // A size without a slot entry is still registered; DrawParked then paints the cabin without
    // cushions.
    if (const CarSizeConfig* slots = table.GetCarSlot(size)) seats = slots->slotPositions;
    const Color body = CarArt::ColorOf(color);
    engine::SpriteLibrary::Get().AddCustom(name, {frame.halfWid * 2, frame.halfLen * 2},
                                           [frame, body, seats](SpritePainter& p) { DrawParked(p, frame, body, seats); });
    // Taps use the full rectangle, including the corners that the drawing rounds off.
    SetTapShape(name, shapes::Box({0, 0}, {frame.halfWid * 2, frame.halfLen * 2}));
}

void RegisterArrow(const std::string& name, Direction facing) {
    const Vec2 a = FacingAxis(facing);
    // The across direction, found as in FrameOf, so one set of arrow points serves every facing.
    const Vec2 n{-a.y, a.x};
    auto arrow = [a, n](float k) {
        // Along the axis: tail at -0.22, head base at 0.02, tip at 0.26; scaled by k.
        std::vector<Vec2> uv = {{-0.22f, -0.07f}, {0.02f, -0.07f}, {0.02f, -0.19f}, {0.26f, 0.0f},
                                {0.02f, 0.19f},   {0.02f, 0.07f},  {-0.22f, 0.07f}};
        std::vector<Vec2> out;
        for (Vec2 q : uv) out.push_back(a * (q.x * k) + n * (q.y * k));
        return out;
    };
    engine::SpriteLibrary::Get().AddCustom(name, {0.6f, 0.6f}, [arrow](SpritePainter& p) {
        // The same arrow 1.28 times larger and dark lies underneath, which gives the white one its
        // outline.
        p.Polygon(arrow(1.28f), Color(0.1f, 0.12f, 0.15f, 0.85f));
        p.Polygon(arrow(1.0f), Color::White());
    });
}

void RegisterLight(const std::string& name, ObjectColor color) {
    const Color c = CarArt::ColorOf(color);
    engine::SpriteLibrary::Get().AddCustom(name, {0.5f, 0.5f}, [c](SpritePainter& p) {
        // A white disc, the colour 0.04 smaller in radius, then a pale highlight up and to the
        // left; the order is what leaves the white ring visible.
        p.Circle({0, 0}, 0.25f, Color(1, 1, 1, 0.9f));
        p.Circle({0, 0}, 0.21f, c);
        p.Circle({-0.07f, 0.07f}, 0.06f, Lighten(c, 0.6f));
    });
}

}  // namespace

// Created on the first call, so it can be used whatever order other static objects are set up in.
// SetPhysicsShapes and PhysicsShapes both go through it.
std::map<std::string, std::vector<std::vector<Vec2>>>& CarArt::Shapes() {
    static std::map<std::string, std::vector<std::vector<Vec2>>> shapes;
    return shapes;
}

void CarArt::SetPhysicsShapes(const std::string& sprite, std::vector<std::vector<Vec2>> paths) {
    // Replaces whatever was stored under the name, so the last registration of a sprite decides
    // its shape.
    Shapes()[sprite] = std::move(paths);
}

// Null means that no shape was set for the sprite. Map entries do not move when others are added,
// so the pointer stays good, but its contents change if the same sprite is set again.
const std::vector<std::vector<Vec2>>* CarArt::PhysicsShapes(const std::string& sprite) {
    auto it = Shapes().find(sprite);
    return it == Shapes().end() ? nullptr : &it->second;
}

Color CarArt::ColorOf(ObjectColor color) {
    switch (color) {
        case ObjectColor::Blue: return Color::Hex(0x2A62D8);
        case ObjectColor::OceanBlue: return Color::Hex(0x22C7E0);
        case ObjectColor::Green: return Color::Hex(0x35B24A);
        case ObjectColor::Orange: return Color::Hex(0xFF8A1E);
        case ObjectColor::Pink: return Color::Hex(0xFF77C6);
        case ObjectColor::Red: return Color::Hex(0xE0312F);
        case ObjectColor::Purple: return Color::Hex(0x8A45D6);
        case ObjectColor::Yellow: return Color::Hex(0xFFDC2E);
        case ObjectColor::Grey: return Color::Hex(0xA4ADB7);
        case ObjectColor::Black: return Color::Hex(0x222228);
        case ObjectColor::Brown: return Color::Hex(0x8C5526);
        case ObjectColor::None: break;
    }
    // None and values outside the enumeration both end here.
    return Color::White();
}

void CarArt::RegisterSprites(const CarSO& table, Vec2 baySize) {
    for (const CarInfoConfig& look : table.carConfigs) {
        for (const FacingSprite& f : look.carAnimation.facings)
            RegisterCar(table, look.color, look.size, f.direction, f.sprite);
        // The parked drawing is optional for each look, and it is the only one that depends on the
        // bay's size.
        if (!look.carAnimation.phase2Sprite.empty())
            RegisterParked(table, look.color, look.size, baySize, look.carAnimation.phase2Sprite);
    }
    for (const CarDirection& row : table.carDirections) {
        // Right-facing cars are mirrored, so their arrow is drawn as the left-facing twin.
        if (!row.arrowSprite.empty()) RegisterArrow(row.arrowSprite, ShapeFacing(row.direction));
    }
    for (const GarageLight& light : table.garageLights)
        if (!light.lightSprite.empty()) RegisterLight(light.lightSprite, light.color);
}

std::shared_ptr<const engine::SpriteAnimSet> CarArt::AnimSet(const CarAnimation& look) {
    static std::map<std::string, std::shared_ptr<const engine::SpriteAnimSet>> cache;
    // The name alone is the key. Looks must have distinct names, since a second one with the same
    // name would receive the first one's sprites, and changes made to a look after its first call
    // are not picked up.
    if (auto it = cache.find(look.name); it != cache.end()) return it->second;

    using engine::AnimCondition;
    using Op = AnimCondition::Op;
    // Sorts a direction part into one of three bands, split at -0.5 and 0.5. The middle band needs
    // two conditions: facing up has a horizontal part of 0, which becomes "above -0.5 and below
    // 0.5".
    auto axis = [](const char* param, float v, std::vector<AnimCondition>& out) {
        if (v > 0.5f)
            out.push_back({param, Op::Greater, 0.5f});
        else if (v < -0.5f)
            out.push_back({param, Op::Less, -0.5f});
        else {
            out.push_back({param, Op::Greater, -0.5f});
            out.push_back({param, Op::Less, 0.5f});
        }
    };
    auto set = std::make_shared<engine::SpriteAnimSet>();
    set->name = look.name;
    if (!look.phase2Sprite.empty()) {
        // The axis conditions below equal those of the TopLeft state, so Phase2 is what tells the
        // two apart. TopLeft does not test Phase2, which means both match while it is set; the
        // parked state is added ahead of the facings.
        engine::AnimState parked{"Parked", {{"Phase2", Op::IsTrue, 0}}, {look.phase2Sprite}, 0, true};
        axis("Horizontal", -1.261686f, parked.when);
        axis("Vertical", 1.0f, parked.when);
        set->states.push_back(std::move(parked));
    }
    // Relies on the directions having the values 0 to 7.
    for (int i = 0; i < 8; ++i) {
        const Direction d = static_cast<Direction>(i);
        const std::string* sprite = look.SpriteFor(d);
        // A facing without a sprite gets no state at all.
        if (!sprite) continue;
        engine::AnimState st{EnumName(d), {}, {*sprite}, 0, true};
        // Since both parts of a diagonal exceed 0.5 in size, the bands give each facing its own
        // pair and no two facings match together. TopRight asks for both above 0.5, Right for
        // Horizontal above 0.5 with Vertical in the middle.
        const Vec2 v = FacingAxis(d);
        axis("Horizontal", v.x, st.when);
        axis("Vertical", v.y, st.when);
        set->states.push_back(std::move(st));
    }
    // The cache shares ownership and never drops an entry, so a set stays alive after its users
    // let go of it.
    cache[look.name] = set;
    return set;
}

}  // namespace game
