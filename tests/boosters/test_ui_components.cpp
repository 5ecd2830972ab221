// The small UI components on their own: count-up text, the grid's last line, the
// gradient, the pop-in, the press feel, the animation queue, the frame-rate text and
// the screen-fit rules.
#include <gtest/gtest.h>

#include <memory>

#include "game/UI/ClickedButton.h"
#include "game/UI/CustomGridLayout.h"
#include "game/UI/Gradient2.h"
#include "game/UI/PlayEffect.h"
#include "game/UI/ScaleUpButton.h"
#include "game/UI/ScreenFit.h"
#include "game/UI/SkeletonAnimQueue.h"
#include "game/UI/TweenNumber.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Effects.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSystem.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Time moves here just when a test steps frames, since the engine runs on a fake clock; that makes
// each expected value a matter of arithmetic, not of the machine's speed.
class UiComponents : public ::testing::Test {
public:
    UiComponents() : engine_(std::make_unique<engine::FakeClock>()) {
        engine_.System<engine::ui::UiSystem>().SetScreenSize(540, 960);
    }
    engine::Engine engine_;
};

// The static ValueAt is checked first, with start, end, elapsed time and length; then the
// component runs on a text through the engine's frames.
TEST_F(UiComponents, TweenNumberRoundsHalvesToEvenAndEndsExact) {
    // 0 -> 5 over 0.5 s: at 0.25 s the value is 2.5, shown as 2.
    EXPECT_EQ(game::TweenNumber::ValueAt(0, 5, 0.25f, 0.5f), 2);
    // 0.3 / 0.5 of the way from 0 to 5 is 3 up to float error, which rounding absorbs and
    // truncation might turn into 2.
    EXPECT_EQ(game::TweenNumber::ValueAt(0, 5, 0.3f, 0.5f), 3);
    EXPECT_EQ(game::TweenNumber::ValueAt(0, 5, 0.5f, 0.5f), 5);
    EXPECT_EQ(game::TweenNumber::ValueAt(3, 9, 0.0f, 0.0f), 9);  // no length: the final value at once

    engine::ui::Canvas* canvas = engine::ui::CreateCanvas("C");
    engine::ui::Text* text = engine::ui::CreateText("N", canvas->gameObject(), "", 30);
    auto* tween = text->gameObject()->AddComponent<game::TweenNumber>();
    // No length is passed, so the expectations below rest on the default: four frames of 0.125 s
    // reach the end, which makes it 0.5 s.
    tween->TweenText(text, 0, 5);
    EXPECT_EQ(text->text(), "0");  // the first frame shows the start value
    std::vector<std::string> shown;
    // 0.125 has an exact binary form, so the second frame lands on 2.5 precisely; a step such as
    // 0.1 would miss the half that the rounding rule is about.
    for (int i = 0; i < 8; ++i) {
        engine_.StepFrames(1, 0.125);
        shown.push_back(text->text());
    }
    EXPECT_EQ(shown[0], "1");  // 0.125 s: 1.25
    EXPECT_EQ(shown[1], "2");  // 0.25 s: 2.5 shown as 2
    EXPECT_EQ(shown[3], "5");
    // Four more frames run after the end value is reached, so this catches a count that overshoots
    // or restarts.
    EXPECT_EQ(shown.back(), "5");
}

struct GridCase {
    const char* name;
    game::CustomGridLayout::Corner corner;
    int cells;
    // Expected left and top of the last cell, canvas units inside the grid.
    float lastLeft, lastTop;
};

TEST_F(UiComponents, GridAlignsAShortLastLineOnItsOwn) {
    using Corner = game::CustomGridLayout::Corner;
    // Expected values follow from 100-unit cells in a 300-unit grid, three to a line. Seven cells
    // leave one on the third line, centred at left 100; eight leave two, which span 50 to 250.
    // Starting from the left the last of the two sits at 150, from the right at 50. An upper
    // corner puts the third line at top 200, a lower corner fills upwards and puts it at 0.
    const GridCase cases[] = {
        {"upper left, 7 of 3", Corner::UpperLeft, 7, 100, 200},
        {"upper right, 7 of 3: mirrored within its line", Corner::UpperRight, 7, 100, 200},
        {"lower left, 7 of 3", Corner::LowerLeft, 7, 100, 0},
        {"lower right, 8 of 3", Corner::LowerRight, 8, 50, 0},
        {"upper left, 8 of 3", Corner::UpperLeft, 8, 150, 200},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = engine::ui::CreateUIObject("Grid");
        engine::ui::GetRect(root)->SetSizeDelta({300, 300});
        auto* grid = root->AddComponent<game::CustomGridLayout>();
        grid->constraint = game::CustomGridLayout::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
        grid->startCorner = c.corner;
        std::vector<engine::ui::RectTransform*> kids;
        for (int i = 0; i < c.cells; ++i) kids.push_back(engine::ui::GetRect(engine::ui::CreateUIObject("c", root)));
        // The layout passes are called by hand because no frame is stepped in this test. Positions
        // are read after both axes are done.
        grid->CalculateLayoutInputHorizontal();
        grid->SetLayoutHorizontal();
        grid->CalculateLayoutInputVertical();
        grid->SetLayoutVertical();
        engine::ui::RectTransform* last = kids.back();
        // Top-left anchors and a centred pivot: left = x - 50, top = -(y) - 50.
        EXPECT_FLOAT_EQ(last->anchoredPosition().x - 50, c.lastLeft);
        // y grows upwards, so a cell in the third line has its centre at -250, and 250 - 50 gives
        // the top, 200.
        EXPECT_FLOAT_EQ(-last->anchoredPosition().y - 50, c.lastTop);
        GameObject::Destroy(root);
    }
}

// The custom grid must differ from its base class just where the last line is short. Both are
// built with the same settings, and the positions are compared cell by cell.
TEST_F(UiComponents, GridWithAFullLastLineMatchesTheStandardGrid) {
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        std::vector<Vec2> got[2];
        for (int custom = 0; custom < 2; ++custom) {
            GameObject* root = engine::ui::CreateUIObject("Grid");
            // The size leaves slack so that the alignment matters: three 100-unit cells with gaps
            // of 10 take 320 of 400, and two lines with a gap of 5 take 205 of 300.
            engine::ui::GetRect(root)->SetSizeDelta({400, 300});
            // The cast gives both arms of the conditional one type; the set-up and the layout
            // calls below then go through the base class for either grid.
            engine::ui::GridLayoutGroup* grid =
                custom ? static_cast<engine::ui::GridLayoutGroup*>(root->AddComponent<game::CustomGridLayout>())
                       : root->AddComponent<engine::ui::GridLayoutGroup>();
            grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = 3;
            grid->spacing = {10, 5};
            grid->childAlignment = engine::ui::TextAnchor::MiddleCenter;
            grid->startCorner = static_cast<engine::ui::GridLayoutGroup::Corner>(corner);
            std::vector<engine::ui::RectTransform*> kids;
            // Six cells in three columns fill both lines, so there is no short line to realign.
            for (int i = 0; i < 6; ++i) kids.push_back(engine::ui::GetRect(engine::ui::CreateUIObject("c", root)));
            grid->CalculateLayoutInputHorizontal();
            grid->SetLayoutHorizontal();
            grid->CalculateLayoutInputVertical();
            grid->SetLayoutVertical();
            for (auto* k : kids) got[custom].push_back(k->anchoredPosition());
            GameObject::Destroy(root);
        }
        // Exact equality is meant: with a full last line the two grids have to agree to the last
        // bit, not merely closely.
        EXPECT_EQ(got[0], got[1]);
    }
}

TEST_F(UiComponents, GradientFillsFromTheOffsetAndTakesTheStartColourOnAFlatMesh) {
    std::vector<engine::ui::UIVertex> v{{{0, 0}}, {{10, 5}}, {{25, 0}}, {{100, 9}}};
    // An odd starting colour shows that the gradient replaces the vertex colour; a blend or a
    // product would leave a trace of the 9s in the results.
    for (auto& x : v) x.color = {9, 9, 9, 9};
    GameObject* go = engine::ui::CreateUIObject("G");
    auto* grad = go->AddComponent<game::Gradient2>();
    grad->GradientType = game::Gradient2::Type::Horizontal;
    // Positions are taken as a share of the mesh's width, here 0 to 100. The vertex at 25 lies
    // exactly on the offset, so it tests the edge of the plain start colour.
    grad->Offset = 0.25f;
    grad->ModifyMesh(v);
    const engine::ui::Color32 white{255, 255, 255, 255};
    EXPECT_EQ(v[0].color, white);
    EXPECT_EQ(v[1].color, white);
    EXPECT_EQ(v[2].color, white);  // the leftmost quarter is exactly the start colour
    EXPECT_EQ(v[3].color, (engine::ui::Color32{63, 63, 63, 255}));  // 255 - 0.75 x 255, truncated

    // Both vertices share x = 4, so the horizontal extent is 0 and a share of it would be 0 / 0.
    // The differing y values must not matter to a horizontal gradient.
    std::vector<engine::ui::UIVertex> flat{{{4, 1}}, {{4, 2}}};
    grad->ModifyMesh(flat);
    EXPECT_EQ(flat[0].color, white);
    EXPECT_EQ(flat[1].color, white);
}

TEST_F(UiComponents, ScaleUpButtonKilledLandsOnItsEndScale) {
    GameObject* go = engine::ui::CreateUIObject("Btn");
    // The object is inactive while the component is added and set up, so that activation starts
    // the pop-in with this duration and end scale, not with the defaults.
    go->SetActive(false);
    auto* pop = go->AddComponent<game::ScaleUpButton>();
    pop->duration = 1.0f;
    pop->endScale = {1.5f, 1.5f, 1.5f};
    go->SetActive(true);
    EXPECT_EQ(go->transform().localScale(), (engine::Vec3{0, 0, 0}));
    engine::Engine::Get().StepFrames(3);
    // Tweens are killed by their target, so the key has to be the transform. Stopping the pop-in
    // early must not leave the button at a partial size.
    engine::Tweens::Kill(&go->transform());
    EXPECT_EQ(go->transform().localScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
}

TEST_F(UiComponents, ClickedButtonWithoutScaleKeepsItsSize) {
    GameObject* go = engine::ui::CreateUIObject("Btn");
    auto* feel = go->AddComponent<game::ClickedButton>();
    feel->isScale = false;
    feel->OnPointerEnter({});
    feel->OnPointerDown({});
    engine::Engine::Get().StepFrames(10);
    EXPECT_EQ(go->transform().localScale(), (engine::Vec3{1, 1, 1}));
    // The flag is switched on the live component without a release in between, so the second press
    // shows that it is read at press time.
    feel->isScale = true;
    feel->OnPointerDown({});
    engine::Engine::Get().StepFrames(10);
    EXPECT_NEAR(go->transform().localScale().x, 0.9f, 1e-4);
}

TEST_F(UiComponents, SkeletonQueuePlaysInOrderAfterEachDelay) {
    GameObject* go = engine::ui::CreateUIObject("Anim");
    go->SetActive(false);
    auto* skel = go->AddComponent<engine::ui::SkeletonGraphic>();
    skel->SetData({{}, {{"intro", 0.5f}, {"idle", 1.0f}}, "hand"});
    auto* queue = go->AddComponent<game::SkeletonAnimQueue>();
    // Each entry holds the animation's name, the delay before it and whether it loops.
    queue->animTracks = {{"intro", 0, false}, {"idle", 0.25f, true}};
    go->SetActive(true);
    // The frames add up to 0.1 s, then 0.6 s, then 0.95 s. Intro lasts 0.5 s and idle's delay ends
    // near 0.75 s, so the three checks fall inside intro, inside the wait and inside idle, clear
    // of the edges.
    engine::Engine::Get().StepFrames(2, 0.05);
    ASSERT_TRUE(skel->GetCurrent(0));
    EXPECT_EQ(skel->GetCurrent(0)->animationName(), "intro");
    engine::Engine::Get().StepFrames(10, 0.05);  // intro over: idle waits 0.25 s, hidden
    EXPECT_EQ(queue->trackIndex, 1);
    EXPECT_FALSE(skel->enabled());
    engine::Engine::Get().StepFrames(7, 0.05);
    EXPECT_TRUE(skel->enabled());
    ASSERT_TRUE(skel->GetCurrent(0));
    EXPECT_EQ(skel->GetCurrent(0)->animationName(), "idle");
    EXPECT_TRUE(skel->GetCurrent(0)->loop());
}

TEST_F(UiComponents, FpsCounterSamplesOncePerGapAndSkipsAZeroFrame) {
    GameObject* go = engine::ui::CreateUIObject("Fps");
    engine::ui::Text* text = go->AddComponent<engine::ui::Text>();
    auto* fps = go->AddComponent<game::FPSCounter>();
    fps->text = text;
    for (int i = 0; i < 3; ++i) fps->Step(0.5f);  // elapsed 1.5 s
    fps->Step(0.0f);                              // no rate to take
    EXPECT_EQ(fps->updateCount, 0);
    // One frame of 0.5 s is a rate of 2, and as the first sample it is also the average.
    fps->Step(0.5f);
    EXPECT_EQ(text->text(), "FPS: 2\nAVG: 2.00");
    for (int i = 0; i < 3; ++i) fps->Step(0.25f);  // 0.5, 0.75, 1.0: not above the gap
    fps->Step(0.25f);                              // 1.25: the second sample
    // The average is taken over samples, not frames: (2 + 4) / 2 = 3.
    EXPECT_EQ(text->text(), "FPS: 4\nAVG: 3.00");
}

// These are static functions of plain numbers, so the test needs no engine and no fixture.
TEST(ScreenFit, Rules) {
    // 600 / 1000 is 0.6, wider than the 0.5625 of 540 x 960, and switches to 1; the reference
    // shape itself stays at 0.
    EXPECT_EQ(game::SetCanvasScaler::MatchFor(600, 1000), 1.0f);
    EXPECT_EQ(game::SetCanvasScaler::MatchFor(540, 960), 0.0f);
    EXPECT_EQ(game::MatchWidthCamera::SizeFor(540, 960, 10), 10);  // 0.5625 exactly: unchanged
    // A screen narrower than 0.5625 enlarges the view to keep its width: 0.5625 / 0.45 is 1.25, so
    // 10 becomes 12.5.
    EXPECT_NEAR(game::MatchWidthCamera::SizeFor(450, 1000, 10), 0.5625f / 0.45f * 10, 1e-4);
    EXPECT_EQ(game::AnimWidthFitter::FitScale(1080, 0, 500), 0);  // nothing to divide by
    EXPECT_EQ(game::AnimWidthFitter::FitScale(1080, 1, 0), 0);
    // 1080 / (0.5 x 1080) = 2; a zero in either factor gives 0 in the cases above.
    EXPECT_FLOAT_EQ(game::AnimWidthFitter::FitScale(1080, 0.5f, 1080), 2);
}

}  // namespace
