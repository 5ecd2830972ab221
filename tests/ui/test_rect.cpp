/*
 * Checks how a rectangle's size and place follow from its anchors, pivot, anchored position and
 * size delta, and how canvases map them to the world and the window. The first tests work on bare
 * parent and child objects, where reading a rectangle needs no layout pass. The canvas tests call
 * ui.Layout() first, because a canvas gets its size and scale from the screen there. World
 * positions are the common ground through which objects on different canvases are compared.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/Layout.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiFixture;

namespace {

// A failure is reported at the lines in here, not at the caller, so the loops below name their
// case with SCOPED_TRACE.
void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

class RectTest : public UiFixture {};

struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vec2 parentSize;
    // expected local rect (lower-left relative to pivot) size and pivot position in parent space
    Vec2 size, localPos;
};

TEST_F(RectTest, AnchorsAndPivotsFollowParentSize) {
    // Parent with its pivot at the lower-left, so parent space runs 0..w, 0..h.
    const AnchorCase cases[] = {
        {"centred fixed", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {400, 300}, {100, 50}, {200, 150}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {400, 300}, {100, 50}, {10, 280}},
        {"stretch both with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {400, 300}, {360, 280}, {200, 150}},
        {"stretch width, bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 80}, {400, 300}, {400, 80}, {200, 30}},
        {"right pivot at 3/4", {0.75f, 0.5f}, {0.75f, 0.5f}, {1, 0.5f}, {0, 0}, {60, 60}, {800, 100}, {60, 60}, {600, 50}},
        {"parent grows: stretch keeps margins", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}, {1000, 50}, {990, 40}, {5, 5}},
    };
    // Size is the anchor span times the parent size, plus the size delta. The pivot sits at the
    // matching point of the anchor span, plus the anchored position. For the bottom bar: 1 * 400 +
    // 0 = 400 wide, 0 * 300 + 80 = 80 high, with the pivot at 0.5 * 400 = 200 and 0 + 30 = 30.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = CreateUIObject("P");
        RectTransform* pr = GetRect(parent);
        pr->SetPivot({0, 0});
        // A size that no case expects: a child still laid out for it would miss its expected
        // values after the parent is resized below.
        pr->SetSizeDelta({10, 10});
        GameObject* child = CreateUIObject("C", parent);
        RectTransform* r = GetRect(child);
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.anchored);
        // Resize the parent afterwards: the child must follow without being touched.
        pr->SetSizeDelta(c.parentSize);
        ExpectNear(r->size(), c.size);
        Vec3 lp = child->transform().localPosition();
        ExpectNear({lp.x, lp.y}, c.localPos);
        // Resizing the parent moves the local position but must leave the anchored position as it
        // was set.
        ExpectNear(r->anchoredPosition(), c.anchored);
        GameObject::Destroy(parent);
    }
}

TEST_F(RectTest, NewRectanglesStartAtTheirAnchorsUnlessAlreadyPlaced) {
    GameObject* parent = CreateUIObject("P");
    GetRect(parent)->SetPivot({0, 0});
    GetRect(parent)->SetSizeDelta({400, 300});
    GameObject* fresh = CreateUIObject("Fresh", parent);
    EXPECT_EQ(GetRect(fresh)->anchoredPosition(), (Vec2{0, 0}));
    // The middle of the 400 x 300 parent: a new rectangle's anchors are at the centre and its
    // anchored position is zero.
    ExpectNear(fresh->transform().localPosition().xy(), {200, 150});
    GameObject* placed = GameObject::Create("Placed", parent);
    // Set before the RectTransform is added, which then has to take this place over instead of
    // moving the object to its anchors.
    placed->transform().SetLocalPosition({10, 20, 0});
    placed->AddComponent<RectTransform>();
    ExpectNear(placed->transform().localPosition().xy(), {10, 20});
}

TEST_F(RectTest, OffsetsAndSizeWithCurrentAnchors) {
    GameObject* parent = CreateUIObject("P");
    GetRect(parent)->SetSizeDelta({400, 200});
    RectTransform* r = GetRect(CreateUIObject("C", parent));
    r->Stretch();
    r->SetOffsetMin({10, 20});
    r->SetOffsetMax({-30, -40});
    // Offsets are measured from the anchors, here the parent's corners: 400 - 10 - 30 = 360 and
    // 200 - 20 - 40 = 140. A positive minimum and a negative maximum both move the edge inwards.
    ExpectNear(r->size(), {360, 140});
    Rect rr = r->rect();
    // Lower-left in parent space: parent rect starts at (-200, -100).
    Vec3 lp = r->transform().localPosition();
    ExpectNear({lp.x + rr.x, lp.y + rr.y}, {-190, -80});
    ExpectNear(r->offsetMin(), {10, 20});
    ExpectNear(r->offsetMax(), {-30, -40});
    // The anchors stay 400 apart, so a width of 100 is reached through a size delta of -300.
    r->SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
    EXPECT_NEAR(r->width(), 100, 1e-3);
}

TEST_F(RectTest, OutsideMovesAndReparentingKeepTheWorldPosition) {
    Canvas* a = MakeCanvas("A");
    Canvas* b = MakeCanvas("B", 5);
    // Sizes and scales both canvases; the world positions compared below depend on it.
    ui.Layout();
    Image* icon = Box("Icon", a->gameObject(), {100, -200}, {50, 50});
    GameObject* holder = CreateUIObject("Holder", b->gameObject());
    Place(GetRect(holder), {1, 1}, {1, 1}, {-40, -40}, {200, 200});
    Vec2 before = GetRect(icon->gameObject())->WorldCenter();

    // With true the object stays where it is in the world, so its anchored position has to be
    // worked out anew against the holder, which hangs from the upper right corner of the other
    // canvas.
    icon->gameObject()->SetParent(holder, true);
    ExpectNear(GetRect(icon->gameObject())->WorldCenter(), before);
    // The anchored position is now relative to the new parent and sticks when it resizes.
    Vec2 ap = GetRect(icon->gameObject())->anchoredPosition();
    GetRect(holder)->SetSizeDelta({300, 300});
    ExpectNear(GetRect(icon->gameObject())->anchoredPosition(), ap);

    // A tween writes the transform directly: the rectangle takes it over.
    Vec3 lp = icon->transform().localPosition();
    icon->transform().SetLocalPosition({lp.x + 15, lp.y - 5, lp.z});
    // Anchors and parent size did not change, so the shift in local position reaches the anchored
    // position one to one.
    ExpectNear(GetRect(icon->gameObject())->anchoredPosition(), ap + Vec2{15, -5});
}

TEST_F(RectTest, WorldCornersFollowScaleAndRotation) {
    GameObject* go = CreateUIObject("R");
    RectTransform* r = GetRect(go);
    r->SetSizeDelta({20, 10});
    r->SetPivot({0, 0});
    go->transform().SetLocalScale({2, 3, 1});
    auto c = r->GetWorldCorners();
    // The corners run from the lower left by way of the upper left and upper right to the lower
    // right. With the pivot at the origin, 20 x 10 scaled by 2 and 3 reaches (40, 30).
    ExpectNear(c[0], {0, 0});
    ExpectNear(c[1], {0, 30});
    ExpectNear(c[2], {40, 30});
    ExpectNear(c[3], {40, 0});
    // The scale is put back first, so that the turn acts on the plain 20 x 10: a quarter turn
    // anticlockwise takes (20, 10) to (-10, 20).
    go->transform().SetLocalScale({1, 1, 1});
    go->transform().SetLocalRotation(90);
    c = r->GetWorldCorners();
    ExpectNear(c[2], {-10, 20});
}

struct ScalerCase {
    const char* name;
    int w, h;
    float match;
    float scale;
};

TEST_F(RectTest, ScalerMatchesWidthOrHeight) {
    const ScalerCase cases[] = {
        {"reference size", 1080, 1920, 0, 1.0f},
        {"half size", 540, 960, 0, 0.5f},
        {"tall phone, width", 1080, 2400, 0, 1.0f},
        {"tall phone, height", 1080, 2400, 1, 1.25f},
        {"wide window, halfway", 2160, 1920, 0.5f, 1.41421356f},
    };
    Canvas* c = MakeCanvas("C");
    auto* scaler = c->gameObject()->GetComponent<CanvasScaler>();
    // The two ratios to the 1080 x 1920 reference are blended by their logarithms: 2160 x 1920 has
    // ratios 2 and 1, and halfway gives 2 to the power 0.5, about 1.414, where a plain average
    // would be 1.5. On the 1080 x 2400 screen matched by height, the scale of 1.25 leaves a canvas
    // of 864 x 1920.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        scaler->matchWidthOrHeight = k.match;
        ui.SetScreenSize(k.w, k.h);
        ui.Layout();
        EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-4);
        ExpectNear(c->rectTransform()->size(), {k.w / k.scale, k.h / k.scale}, 0.01f);
        // The canvas covers the window exactly.
        PixelRect sr = ui.ScreenRect(*c->rectTransform());
        EXPECT_NEAR(sr.x, 0, 0.01);
        EXPECT_NEAR(sr.y, 0, 0.01);
        EXPECT_NEAR(sr.w, k.w, 0.01);
        EXPECT_NEAR(sr.h, k.h, 0.01);
    }
}

TEST_F(RectTest, CanvasesShareTheBoardCameraWorld) {
    // An orthographic camera of half-height 13 world units centred at (0, 0).
    const float half = 13, W = 540, H = 960, ppu = H / (2 * half);
    // The two functions must be exact inverses of each other. Window y runs down and world y up,
    // hence the changed sign in both; 960 pixels cover 26 world units.
    ui.SetWorldScreenMapping([=](Vec2 w) { return Vec2{W / 2 + w.x * ppu, H / 2 - w.y * ppu}; },
                             [=](Vec2 s) { return Vec2{(s.x - W / 2) / ppu, (H / 2 - s.y) / ppu}; });
    Canvas* popup = MakeCanvas("Popup", 10);
    Canvas* hud = MakeCanvas("Hud", 0);
    ui.Layout();
    PixelRect sr = ui.ScreenRect(*popup->rectTransform());
    EXPECT_NEAR(sr.w, W, 0.01);
    EXPECT_NEAR(sr.h, H, 0.01);
    // The canvas centre is the camera centre; its top edge is 13 units up.
    ExpectNear(popup->rectTransform()->WorldCenter(), {0, 0});
    ExpectNear(popup->rectTransform()->WorldPointAt({0.5f, 1}), {0, 13});
    // A coin counter on one canvas and a button on another meet in one world.
    Image* counter = Box("Counter", hud->gameObject(), {-400, 860}, {100, 100});
    Image* btn = Box("Btn", popup->gameObject(), {0, -300}, {200, 100});
    // A world position, so it can be given to the coin although the counter is on the other
    // canvas.
    Vec2 target = GetRect(counter->gameObject())->WorldCenter();
    GameObject* coin = CreateUIObject("Coin", popup->gameObject());
    coin->transform().SetPosition({GetRect(btn->gameObject())->WorldCenter(), 0});
    ExpectNear(ui.WorldToScreen(GetRect(coin)->WorldCenter()), Px({0, -300}), 0.01f);
    coin->transform().SetPosition({target, 0});
    ExpectNear(ui.WorldToScreen(GetRect(coin)->WorldCenter()), ui.ScreenCenter(*GetRect(counter->gameObject())));
    // On the x 0.5 canvas that is 270 - 200 = 70 and 480 - 430 = 50 in window pixels.
    ExpectNear(ui.ScreenCenter(*GetRect(counter->gameObject())), Px({-400, 860}), 0.01f);
}

TEST_F(RectTest, SiblingOrderAndSafeArea) {
    Canvas* c = MakeCanvas("C");
    Image* a = Box("A", c->gameObject(), {0, 0}, {200, 200});
    Box("B", c->gameObject(), {0, 0}, {200, 200});
    ui.Layout();
    // Both boxes cover the same spot, and the later sibling is drawn over the earlier one, so it
    // is hit first.
    EXPECT_EQ(ui.RaycastTop(Px({0, 0}))->name(), "B");
    // Counts at once: the hit test below sees the new order without another layout pass.
    GetRect(a->gameObject())->SetAsLastSibling();
    EXPECT_EQ(ui.RaycastTop(Px({0, 0}))->name(), "A");
    PixelRect safe = ui.SafeArea();
    EXPECT_EQ(safe.w, 540);
    EXPECT_EQ(safe.h, 960);
}

}  // namespace
