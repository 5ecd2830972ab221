// What the player sees at the top of the lot: a parked car of every size inside its own
// bay and on screen, the space banner over the bay row, the waiting count on a sign of
// its own beside the queue.
#include "tests/board/BoardFixture.h"

#include <algorithm>
#include <set>

#include "game/Board/CarArt.h"
#include "game/Configs/GameDefine.h"
#include "game/Managers/GuestManager.h"
#include "game/Managers/GuestQueueBuilder.h"
#include "game/Managers/LevelLoader.h"
#include "game/Objects/GuestArt.h"
#include "game/Popups/WarningSpace.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"

namespace boardtest {
namespace {

using engine::Rect;
using game::BoardLayout;
using game::CarArt;

// Slack in world units for float rounding, used in opposite directions by the two checks below.
constexpr float kEps = 1e-4f;

// Lenient: the inner rectangle may stick out by up to kEps on a side, so one that exactly fills
// the outer counts as inside.
bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - kEps && inner.y >= outer.y - kEps && inner.x + inner.w <= outer.x + outer.w + kEps &&
           inner.y + inner.h <= outer.y + outer.h + kEps;
}
// Rectangles that merely share an edge do not intersect; the overlap has to be more than kEps on
// both axes.
bool Intersects(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w - kEps && b.x < a.x + a.w - kEps && a.y < b.y + b.h - kEps && b.y < a.y + a.h - kEps;
}
Rect Around(Vec2 center, Vec2 size) { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }
// A rectangle of a car's own space, for the car standing at `at` in a container of `scale`.
Rect Placed(const Rect& local, float scale, Vec2 at) {
    // Scales about the car's own origin and then moves, with no rotation, so it holds only for an
    // upright car. For example {-1, -2, 2, 4} at scale 0.65 and position (3, 5) becomes {2.35,
    // 3.7, 1.3, 2.6}.
    return {at.x + local.x * scale, at.y + local.y * scale, local.w * scale, local.h * scale};
}
std::string Str(const Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " .. " + std::to_string(r.x + r.w) + ", " +
           std::to_string(r.y + r.h) + "]";
}

// Records the bounds of everything drawn, in the target's units.
class BoundsTarget : public engine::IDrawTarget {
public:
    // The box starts inside out, so the first point added sets all four sides. If nothing is drawn
    // the width stays negative, which the check for a width above 0 catches.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    Rect bounds() const { return {x0, y0, x1 - x0, y1 - y0}; }

    int Width() const override { return 0; }
    int Height() const override { return 0; }
    void Clear(engine::Color) override {}
    void FillPolygon(const std::vector<Vec2>& pts, engine::Color) override {
        for (Vec2 p : pts) Add(p, 0);
    }
    void FillRoundedRect(engine::PixelRect r, float, engine::Color) override {
        // Two opposite corners give the whole box; rounding the corners does not change its
        // extent.
        Add({r.x, r.y}, 0);
        Add({r.x + r.w, r.y + r.h}, 0);
    }
    void FillCircle(Vec2 c, float r, engine::Color) override { Add(c, r); }
    void DrawLine(Vec2 a, Vec2 b, float width, engine::Color) override {
        // Half the width goes on every side of both ends, so a slanted line's box may come out
        // slightly large but never too small for the stroke.
        Add(a, width / 2);
        Add(b, width / 2);
    }
    void FillTriangles(const std::vector<engine::DrawVertex>& tris) override {
        for (const auto& v : tris) Add(v.pos, 0);
    }
    // Text counts for nothing here: it measures as empty and adds no bounds.
    Vec2 MeasureText(const std::string&, float, bool) override { return {}; }
    void DrawText(const std::string&, Vec2, float, engine::Color, engine::FontFace) override {}
    // Clips are ignored, so the bounds also take in shapes that a clip would hide.
    void PushClip(engine::PixelRect) override {}
    void PopClip() override {}

private:
    // Grows the box to take in a square reaching r to each side of p; r is 0 for plain corner
    // points.
    void Add(Vec2 p, float r) {
        x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
    }
};

// What a sprite draws, in its own units.
Rect DrawnBounds(const std::string& sprite) {
    const engine::SpriteDef* def = engine::SpriteLibrary::Get().Find(sprite);
    // An unknown sprite, or one without a draw function, gives an empty rectangle, so its width of
    // 0 fails the caller's check.
    if (!def || !def->draw) return {};
    // At a hundred pixels a unit, as finely as a large screen draws it.
    constexpr float k = 100;
    BoundsTarget target;
    // The painter scales everything up by k, and the result is divided by k again, so the bounds
    // come back in the sprite's units.
    engine::SpritePainter painter(target, engine::Affine2::TRS({0, 0}, 0, {k, k}), engine::Color::White());
    def->draw(painter);
    const Rect b = target.bounds();
    return {b.x / k, b.y / k, b.w / k, b.h / k};
}

// Every bay the layout builds, the VIP bay last.
std::vector<Vec2> BayCentres(const BoardLayout& l) {
    std::vector<Vec2> out = l.bays;
    if (l.hasVipBay) out.push_back(l.vipBay);
    return out;
}

// What the camera shows of the world on the game's 9:16 surface.
Rect ViewOf(const BoardLayout& l) {
    // orthographicSize is half the visible height, and the half width follows from the screen's
    // aspect. A size of 8 on a 9:16 screen gives a half width of 4.5 and a view of 9 by 16.
    const float h = l.orthographicSize;
    const float w = h * static_cast<float>(engine::Camera::screenWidth()) / static_cast<float>(engine::Camera::screenHeight());
    return {l.cameraPosition.x - w, l.cameraPosition.y - h, 2 * w, 2 * h};
}

// The car container's scale of every shipped level (a scale factor of 0 or below is 1).
std::set<float> ShippedContainerScales() {
    // CountLevel is called for its effect on the global MAX_LEVEL, which the loop then reads. The
    // old value is kept here and put back at the end so that other tests see no change.
    const int maxLevel = game::GameDefine::MAX_LEVEL;
    game::LevelLoader::CountLevel();
    std::set<float> out;
    for (int n = 1; n <= game::GameDefine::MAX_LEVEL; ++n) {
        const float f = game::LevelLoader::GetLevelDefault(std::to_string(n)).scaleFactor;
        // The set drops duplicates, so the test below tries each scale once however many levels
        // share it.
        out.insert(f > 0 ? f : 1.0f);
    }
    game::GameDefine::MAX_LEVEL = maxLevel;
    return out;
}

TEST(BayRow, EveryParkedSizeOfTheShippedTableLiesInsideItsOwnBayOnScreen) {
    const BoardLayout layout = BoardLayout::Load();
    const game::CarSO table = game::CarSO::Load();
    const std::vector<Vec2> bays = BayCentres(layout);
    // Seven ordinary bays and the VIP bay.
    ASSERT_EQ(bays.size(), 8u);
    const Rect view = ViewOf(layout);
    for (size_t i = 0; i < bays.size(); ++i) {
        const Rect bay = Around(bays[i], layout.baySize);
        EXPECT_TRUE(Contains(view, bay)) << "bay " << i << " " << Str(bay) << " off the view " << Str(view);
        // Starting at i + 1 takes each pair of bays once and never compares a bay with itself.
        for (size_t j = i + 1; j < bays.size(); ++j)
            EXPECT_FALSE(Intersects(bay, Around(bays[j], layout.baySize))) << "bays " << i << ", " << j;
    }

    const std::set<float> scales = ShippedContainerScales();
    ASSERT_FALSE(scales.empty());
    // The car sprites have to be in the library before DrawnBounds can look them up by name.
    CarArt::RegisterSprites(table, layout.baySize);
    for (const game::CarInfoConfig& look : table.carConfigs) {
        SCOPED_TRACE(look.carAnimation.phase2Sprite);
        const Rect drawn = DrawnBounds(look.carAnimation.phase2Sprite);
        ASSERT_GT(drawn.w, 0);
        // Only the car shrinks or grows with the container; the bay keeps its size. A scale above
        // 1 is therefore the hard case for fitting.
        for (float scale : scales)
            for (size_t i = 0; i < bays.size(); ++i) {
                const Rect bay = Around(bays[i], layout.baySize);
                const Rect car = Placed(drawn, scale, bays[i]);
                EXPECT_TRUE(Contains(bay, car)) << "scale " << scale << " bay " << i << ": car " << Str(car)
                                                << " spills out of " << Str(bay);
            }
        // Passengers sit inside the parked body, whose size is the sprite's.
        const Vec2 body = engine::SpriteLibrary::Get().Find(look.carAnimation.phase2Sprite)->size;
        // Both rectangles are centred on the car's own origin, and the drawing has to cover at
        // least the size the sprite declares.
        EXPECT_TRUE(Contains(drawn, Around({}, body)));
        const Vec2 figure{game::GuestArt::kSeatedSize.x * game::Guest::SIT_SCALE.x,
                          game::GuestArt::kSeatedSize.y * game::Guest::SIT_SCALE.y};
        // Seats, figure and body are all in the car's own units, so the container's scale drops
        // out and one check per seat is enough.
        for (Vec2 seat : table.GetCarSlot(look.size)->slotPositions)
            EXPECT_TRUE(Contains(Around({}, body), Around(seat, figure))) << seat.x << ", " << seat.y;
    }
}

class BayRowScene : public BoardFixture {};

TEST_F(BayRowScene, CarsOfEverySizeParkUprightInsideTheirBays) {
    const BoardLayout& layout = Assets()->layout;
    struct Case {
        float scaleFactor;
        float containerScale;
    };
    // A factor of 0 stands for a scale of 1; 0.65 is used as it is.
    for (const Case c : {Case{0, 1}, Case{0.65f, 0.65f}}) {
        SCOPED_TRACE(c.scaleFactor);
        // The cars of the case before are cleared away, and the level is replaced rather than
        // reused, because AddCar would append to its old list.
        board->Clear();
        level = std::make_shared<game::LevelData>();
        level->scaleFactor = c.scaleFactor;
        const CarSize sizes[] = {CarSize::Big10Slots, CarSize::Small4Slots, CarSize::Medium6Slots};
        // The cars stand at x = -2.5, 0 and 2.5 and face up, so none is in another's way.
        for (int i = 0; i < 3; ++i) AddCar(Direction::Top, {-2.5f + 2.5f * i, -1}, ObjectColor::Red, sizes[i]);
        StartLevel();
        // A copy, so that the order stays fixed whatever happens to the board's own list while the
        // cars drive.
        std::vector<game::Car*> cars(board->carsInGame.begin(), board->carsInGame.end());
        for (game::Car* car : cars) {
            car->OnClick();
            // Each car is parked before the next is tapped, so car i ends up in bay i, which the
            // checks below rely on. The limit of 600 frames turns a stuck car into a failed
            // assertion instead of an endless loop.
            for (int k = 0; k < 600 && !board->IsParked(car); ++k) engine.StepFrames(1);
            ASSERT_TRUE(board->IsParked(car));
        }
        engine.StepFrames(1);  // the animator shows the parked look
        for (size_t i = 0; i < cars.size(); ++i) {
            game::Car* car = cars[i];
            const Vec3 at = car->transform().position();
            const Vec2 bay = Bay(i)->transform().position().xy();
            EXPECT_NEAR(at.x, bay.x, 1e-3f);
            EXPECT_NEAR(at.y, bay.y, 1e-3f);
            EXPECT_EQ(car->transform().localRotation(), 0.0f);
            // The sign is left open, as a car may be mirrored. Its own scale stays at 1 because
            // the container carries the level's scale, which is why containerScale alone is used
            // for the drawn bounds below.
            EXPECT_EQ(std::fabs(car->transform().localScale().x), 1.0f);
            EXPECT_EQ(car->carDisplay->sprite(), Assets()->carSO.GetCarConfig(ObjectColor::Red, sizes[i])->carAnimation.phase2Sprite);
            const Rect drawn = Placed(DrawnBounds(car->carDisplay->sprite()), c.containerScale, at.xy());
            EXPECT_TRUE(Contains(Around(bay, layout.baySize), drawn)) << "car " << i << " " << Str(drawn);
        }
    }
}

TEST_F(BayRowScene, TheSpaceBannerRestsOverTheBayRowNotTheBoard) {
    const BoardLayout& layout = Assets()->layout;
    StartLevel();
    game::WarningSpace* w = objs.warning;
    auto& ui = engine::ui::UiSystem::Get();
    // In screen pixels, y down.
    auto bannerSpan = [&] {
        const engine::PixelRect r = ui.ScreenRect(*w->container);
        return std::pair<float, float>{r.y, r.y + r.h};
    };
    auto worldSpan = [&](const Rect& r) {
        // World y points up and screen y down, so the upper edge is r.y + r.h and comes out as the
        // smaller pixel value. Both helpers return the top first.
        const float top = objs.camera->WorldToScreen({r.x, r.y + r.h, 0}).y;
        const float bottom = objs.camera->WorldToScreen({r.x, r.y, 0}).y;
        return std::pair<float, float>{top, bottom};
    };
    // The first bay stands for the vertical span of the row.
    const auto bays = worldSpan(Around(layout.bays.front(), layout.baySize));
    const auto boardTop = worldSpan(layout.boardArea).first;
    const auto queue = worldSpan(layout.queueArea);

    w->Show();
    engine.StepFrames(1);
    const auto start = bannerSpan();
    // Smaller means higher on the screen: even where it starts, the banner's lower edge is above
    // the top of the board.
    EXPECT_LT(start.second, boardTop);
    engine.StepSeconds(w->duration + 0.05f);  // slid up, not yet fading
    const auto rest = bannerSpan();
    EXPECT_LT(rest.first, start.first);
    // Half a pixel of slack on both edges for the rounding between world and screen.
    EXPECT_GE(rest.first, bays.first - 0.5f);
    EXPECT_LE(rest.second, bays.second + 0.5f);
    EXPECT_LT(rest.second, queue.first);  // the queue stays in sight
}

TEST(QueueCount, TheWaitingCountHasASignNoPassengerStandsOn) {
    // Declared before the engine so that it is destroyed after it, as in BoardFixture.
    game::GameVariables vars;
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    const BoardLayout layout = BoardLayout::Load();
    const Rect kerb = layout.queueArea;
    game::GuestManager* queue = game::GuestQueueBuilder::Build(game::GuestAssets::Load(), vars, kerb, nullptr);
    ASSERT_NE(queue->guestCount, nullptr);
    engine::GameObject* signObject = queue->guestCount->gameObject()->parent();
    ASSERT_NE(signObject, nullptr);
    auto* sign = signObject->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sign, nullptr);
    const Rect signRect = Around(signObject->transform().position().xy(), sign->size());
    EXPECT_TRUE(Contains(kerb, signRect)) << Str(signRect);

    const Vec2 figure{game::GuestArt::kStandSize.x * game::Guest::STAND_SCALE.x,
                      game::GuestArt::kStandSize.y * game::Guest::STAND_SCALE.y};
    auto standing = [&](const engine::Transform* at) {
        // A passenger's figure is centred on its place plus STAND_LIFT, not on the place itself,
        // so the lift has to be part of the comparison.
        return Around(at->position().xy() + game::Guest::STAND_LIFT.xy(), figure);
    };
    // Makes sure the loop below goes over the full number of places and cannot pass on a short
    // list.
    ASSERT_EQ(queue->waitingPosition.size(), static_cast<size_t>(game::GuestQueueBuilder::kPlaces));
    for (size_t i = 0; i < queue->waitingPosition.size(); ++i)
        EXPECT_FALSE(Intersects(signRect, standing(queue->waitingPosition[i]))) << "place " << i;
    // New passengers appear at the entrance, which is not among the waiting places and needs its
    // own check.
    EXPECT_FALSE(Intersects(signRect, standing(queue->waitEntrance)));

    // The number, up to the largest count a shipped level holds, fits the sign beside its figure.
    const Vec2 textAt = queue->guestCount->transform().position().xy();
    const float lineHeight = queue->guestCount->characterSize;
    const float px = 100;
    // The text is measured at 100 pixels and scaled to the world: characterSize is taken as the
    // line height, so a size of 0.5 would multiply the measured width by 0.005.
    const engine::Vec2 measured = engine::ui::UiSystem::Get().MeasureText("999", px, true) * (lineHeight / px);
    const Rect number = Around(textAt, {measured.x, lineHeight});
    EXPECT_TRUE(Contains(signRect, number)) << Str(number) << " in " << Str(signRect);
    const float figureRight = signRect.x + 0.3f;  // the sign's own little figure
    // The number is centred on its position and grows both ways, so its left edge is the one that
    // could run into the figure.
    EXPECT_GE(number.x, figureRight);
}

}  // namespace
}  // namespace boardtest
