/*
 * Checks the popup base class, the toast and the overlay masks on a real canvas, with time
 * advanced in fixed steps. A popup's entrance scales the panel and fades the backdrop; its exit
 * leaves the stack at once and fades the backdrop before the object is cached or destroyed. The
 * fixture registers templates whose factories build a counting popup, and tests push these through
 * the manager and compare values partway through a tween. Several tests stop the time scale to
 * show that popups follow unscaled time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/Configs/GameVariables.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Popups/PopupBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/UiTest.h"

using engine::GameObject;
using engine::Time;
using engine::WeakRef;
using game::PopupBase;
using game::PopupManager;
using game::View;

namespace {

class TestPopup : public PopupBase {
public:
    std::function<void(TestPopup&)> afterPush;
    int effectFinished = 0;
    int dismissed = 0;

    void OnPush(const Data* data) override {
        // The base goes first, so afterPush acts on a popup whose push has already been handled,
        // as when it closes itself from there.
        PopupBase::OnPush(data);
        if (afterPush) afterPush(*this);
    }
    void OnShowEffectFinish() override { ++effectFinished; }
    void Dismiss() override {
        // Counts calls, including those the base goes on to ignore, such as a second tap during
        // the exit.
        ++dismissed;
        PopupBase::Dismiss();
    }
};

class PopupBaseTest : public ::testing::Test {
public:
    engine::Templates templates;
    std::function<void(TestPopup&)> afterPush;  // given to every popup built from here on
    // Shared state outlives the engine, whose teardown unsubscribes from it.
    game::GameVariables vars;
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    engine::ui::UiSystem& ui = engine.System<engine::ui::UiSystem>();
    PopupManager* pm = nullptr;
    engine::ui::Canvas* canvas = nullptr;

    // Step length in seconds. The checks partway through a tween fall on multiples of it: 0.15 s
    // is three steps.
    static constexpr float kDt = 0.05f;

    void SetUp() override {
        ui.SetScreenSize(540, 960);
        canvas = engine::ui::CreateCanvas("PopupCanvas", 10);
        pm = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
        // The manager needs both the registry and the root canvas before the first push can build
        // a popup.
        pm->templates = &templates;
        pm->SetRootCanvas(canvas->gameObject());
        Define("P1", engine::TemplateSettings{}.Set("showEffect", true));
        Define("P2", engine::TemplateSettings{}.Set("showEffect", true));
        Define("Plain");
    }

    void Define(const std::string& name, engine::TemplateSettings settings = {}) {
        templates.Register(
            "Popups/" + name,
            [this, name](GameObject* parent) {
                GameObject* go = engine::ui::CreateUIObject(name, parent);
                auto* p = go->AddComponent<TestPopup>();
                // Copied when the popup is built, not when the template is defined, so the
                // callback has to be set before the push.
                p->afterPush = afterPush;
                p->BuildLook({800, 600}, name);
                return go;
            },
            std::move(settings));
    }

    TestPopup* Push(const std::string& name) {
        pm->QueuePush(View::Id(name));
        // Null when the push was dropped or the popup has already left the stack by the time
        // QueuePush returns.
        return dynamic_cast<TestPopup*>(pm->GetScreen(View::Id(name)));
    }
    static float Scale(const PopupBase* p) { return p->targetTween->localScale().x; }
    // Fades name no ease, so they follow the project default.
    static float Eased(float t) { return engine::EvaluateEase(engine::Tweens::DefaultEase(), t); }
    static float Backdrop(const PopupBase* p) { return p->blackMask->alpha(); }
};

// ---- Entrance and exit ----

TEST_F(PopupBaseTest, EntranceScalesAndFadesOnUnscaledTime) {
    Time::SetTimeScale(0);  // a paused level does not hold the popups
    TestPopup* p = Push("P1");
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(Scale(p), 0);
    EXPECT_FLOAT_EQ(Backdrop(p), 0);
    // Half of the 0.3 s entrance. The scale is linear and stands at 0.5, while the backdrop is at
    // the eased half of its final 0.85.
    engine.StepSeconds(0.15, kDt);
    EXPECT_NEAR(Scale(p), 0.5f, 1e-3);  // the default curve is the straight line
    EXPECT_NEAR(Backdrop(p), 0.85f * Eased(0.5f), 1e-3);
    EXPECT_EQ(p->effectFinished, 0);
    // 0.35 s in total, past the end, so both values have settled and the finish callback has run
    // once.
    engine.StepSeconds(0.2, kDt);
    EXPECT_FLOAT_EQ(Scale(p), 1);
    EXPECT_FLOAT_EQ(Backdrop(p), 0.85f);
    EXPECT_EQ(p->effectFinished, 1);
}

TEST_F(PopupBaseTest, TemplateSettingsShapeTheEntrance) {
    Define("Slow", engine::TemplateSettings{}
                       .Set("showEffect", true)
                       .Set("duration", 0.5)
                       .Set("blackMaskEndValue", 0.5)
                       .Set("introCurve", R"({"keys":[{"time":0,"value":0},{"time":1,"value":0}]})"));
    TestPopup* p = Push("Slow");
    // 0.3 s of a 0.5 s entrance is a progress of 0.6. The backdrop follows it towards 0.5, while
    // both keys of the curve are zero and keep the panel at scale 0.
    engine.StepSeconds(0.3, kDt);
    EXPECT_NEAR(Backdrop(p), 0.5f * Eased(0.6f), 1e-3);
    EXPECT_FLOAT_EQ(Scale(p), 0) << "a flat curve holds the panel at zero";
    // 0.55 s in total. The backdrop reaches its end value and the finish is reported even though
    // the curve ends at zero.
    engine.StepSeconds(0.25, kDt);
    EXPECT_FLOAT_EQ(Backdrop(p), 0.5f);
    EXPECT_EQ(p->effectFinished, 1);

    engine::LogCapture cap;
    Define("Broken", engine::TemplateSettings{}.Set("introCurve", "{not json"));
    TestPopup* b = Push("Broken");
    EXPECT_TRUE(cap.Has("introCurve of Broken is not JSON"));
    // A curve that cannot be parsed is logged and the straight line is used, so the popup still
    // opens.
    EXPECT_FLOAT_EQ(b->introCurve.Evaluate(0.5f), 0.5f);
}

TEST_F(PopupBaseTest, NoEffectMeansNoTweens) {
    TestPopup* p = Push("Plain");
    // Full size right after the push, before a frame has run.
    EXPECT_FLOAT_EQ(Scale(p), 1);
    engine.StepFrames(2);
    EXPECT_EQ(p->effectFinished, 0);
    WeakRef<View> ref(p);
    p->Dismiss();
    EXPECT_TRUE(pm->Stack().empty());
    engine.StepFrames(1);
    EXPECT_FALSE(ref) << "without the effect the stack destroys it at the pop";
}

TEST_F(PopupBaseTest, ExitFadesTheBackdropThenDespawns) {
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept" : "destroyed");
        // Defining P1 again replaces its template, so the loop runs one exit with caching off and
        // one with it on.
        Define("P1", engine::TemplateSettings{}.Set("showEffect", true).Set("keepCached", kept));
        TestPopup* p = Push("P1");
        WeakRef<View> ref(p);
        // Lets the entrance end first, so the exit fades from the full 0.85.
        engine.StepSeconds(0.4, kDt);
        Time::SetTimeScale(0);
        p->Dismiss();
        EXPECT_TRUE(pm->Stack().empty()) << "popped at once";
        EXPECT_FALSE(pm->PauseFlag().Value());
        // The panel vanishes at the dismissal; what takes time is the backdrop.
        EXPECT_FLOAT_EQ(Scale(p), 0);
        // 0.2 s of a 0.3 s fade is two thirds, so the backdrop has lost the eased two thirds of
        // its 0.85.
        engine.StepSeconds(0.2, kDt);
        ASSERT_TRUE(ref);
        EXPECT_TRUE(p->gameObject()->activeSelf()) << "still fading";
        EXPECT_NEAR(Backdrop(p), 0.85f * (1 - Eased(2.0f / 3)), 1e-3);
        EXPECT_EQ(pm->Cached("P1"), nullptr) << "neither in the stack nor in the cache while fading";
        // 0.35 s after the dismissal the fade is over, and the popup is cached or destroyed
        // according to its setting.
        engine.StepSeconds(0.15, kDt);
        if (kept) {
            ASSERT_TRUE(ref);
            EXPECT_EQ(pm->Cached("P1"), p);
            EXPECT_FALSE(p->gameObject()->activeSelf());
            EXPECT_EQ(Push("P1"), p) << "reused";
            EXPECT_FLOAT_EQ(Scale(p), 0) << "the entrance plays again";
            // Takes the reused popup down again without waiting for an exit.
            p->HideImmediately();
            engine.StepFrames(1);
        } else {
            EXPECT_FALSE(ref);
        }
        // The time scale is static state, so it is put back before the next pass.
        Time::SetTimeScale(1);
    }
}

TEST_F(PopupBaseTest, DismissPopsTheTopNotThePopup) {
    TestPopup* below = Push("P1");
    TestPopup* top = Push("P2");
    WeakRef<View> topRef(top), belowRef(below);
    // Two things follow: the manager pops its top, P2, and P1 starts its own exit although it
    // stays in the stack.
    below->Dismiss();
    ASSERT_EQ(pm->Stack().size(), 1u);
    EXPECT_EQ(pm->GetTopScreen(), below) << "the top screen went, the dismissed one stays";
    // Longer than the 0.3 s exit, so P1 has asked to be disposed of while still in the stack. That
    // must wait for its pop.
    engine.StepSeconds(0.5, kDt);
    EXPECT_FALSE(topRef) << "popped by another, so the stack disposed of it";
    ASSERT_TRUE(belowRef) << "its own exit ended, but it is still in the stack";
    pm->QueuePop();
    engine.StepFrames(1);
    EXPECT_FALSE(belowRef) << "disposed of once it left";
}

TEST_F(PopupBaseTest, SecondDismissDuringTheExitPopsNothingElse) {
    Push("P1");
    TestPopup* top = Push("P2");
    top->Dismiss();
    // If this call reached the stack as well, it would pop P1, which is on top after the first
    // dismissal.
    top->Dismiss();  // a double tap on the close button
    ASSERT_EQ(pm->Stack().size(), 1u);
    EXPECT_EQ(pm->GetTopScreen()->id().name(), "P1");
}

TEST_F(PopupBaseTest, PoppedByOthersIsNotLeftOnScreen) {
    TestPopup* a = Push("P1");
    TestPopup* b = Push("P2");
    WeakRef<View> ra(a), rb(b);
    // Both templates use the effect, but nobody called Dismiss, so no fade will dispose of them
    // and one frame must be enough.
    pm->QueuePopAll();
    engine.StepFrames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
}

TEST_F(PopupBaseTest, HideImmediatelyFromOnPush) {
    // A popup with nothing to show closes itself while being pushed.
    afterPush = [](TestPopup& p) { p.HideImmediately(); };
    Define("Empty", engine::TemplateSettings{}.Set("showEffect", true).Set("keepCached", true));
    // The return value is of no use here: the popup has left the stack before GetScreen looks for
    // it.
    Push("Empty");
    EXPECT_TRUE(pm->Stack().empty());
    EXPECT_FALSE(pm->PauseFlag().Value());
    View* cached = pm->Cached("Empty");
    ASSERT_NE(cached, nullptr) << "kept at once, without an exit";
    EXPECT_FALSE(cached->gameObject()->activeSelf());
}

// ---- Focus and time on top ----

TEST_F(PopupBaseTest, TimeSpentCountsRealTimeOnTopOnly) {
    // A stopped time scale shows that the counter runs on real time.
    Time::SetTimeScale(0);
    TestPopup* a = Push("Plain");
    engine.StepSeconds(1.0, kDt);
    EXPECT_NEAR(a->timeSpent, 1.0f, 1e-3);
    TestPopup* b = Push("P1");
    engine.StepSeconds(0.5, kDt);
    EXPECT_NEAR(a->timeSpent, 1.0f, 1e-3) << "covered";
    EXPECT_NEAR(b->timeSpent, 0.5f, 1e-3);
    pm->QueuePop();
    engine.StepSeconds(0.25, kDt);
    // 1.0 s before being covered plus 0.25 s after; the 0.5 s under P1 do not count.
    EXPECT_NEAR(a->timeSpent, 1.25f, 1e-3) << "on top again";
    pm->QueuePop();
    Push("Plain");
    EXPECT_EQ(pm->GetTopScreen(), pm->GetScreen(View::Id("Plain")));
    EXPECT_FLOAT_EQ(dynamic_cast<TestPopup*>(pm->GetTopScreen())->timeSpent, 0) << "reset on push";
}

// ---- Look and close button ----

TEST_F(PopupBaseTest, CloseButtonDismissesAndBackdropCoversTheScreenBelow) {
    // Order 0 puts this canvas below the popup canvas, which was created with order 10.
    engine::ui::Canvas* below = engine::ui::CreateCanvas("Hud", 0);
    int hudTaps = 0;
    engine::ui::Button* hud = engine::ui::CreateButton("BtnHud", below->gameObject(), "hud");
    hud->onClick.AddListener([&] { ++hudTaps; });
    // In a corner, clear of the panel: only the backdrop lies over it.
    engine::ui::Place(engine::ui::GetRect(hud->gameObject()), {0, 0}, {0, 0}, {40, 40}, {200, 100});
    engine.StepFrames(1);

    TestPopup* p = Push("Plain");
    engine.StepFrames(1);
    EXPECT_EQ(engine::ui::UiTest::TextOf("PopupCanvas/Plain/Panel/Title"), "Plain");
    EXPECT_FALSE(engine::ui::UiTest::Click("Hud/BtnHud")) << "the backdrop swallows taps";
    EXPECT_EQ(hudTaps, 0);
    ASSERT_TRUE(engine::ui::UiTest::Click("PopupCanvas/Plain/Panel/BtnClose"));
    EXPECT_EQ(p->dismissed, 1) << "through the popup's own Dismiss";
    EXPECT_TRUE(pm->Stack().empty());
    // The popup left the stack at the click, but its object is destroyed at the end of the frame.
    // Until then its backdrop could still catch the tap.
    engine.StepFrames(1);
    EXPECT_TRUE(engine::ui::UiTest::Click("Hud/BtnHud"));
    EXPECT_EQ(hudTaps, 1);
}

// ---- Toast ----

class ToastTest : public PopupBaseTest {
public:
    void SetUp() override {
        PopupBaseTest::SetUp();
        // The variables are handed over before the overlays are built and before the frame in
        // which the manager subscribes to them.
        pm->UseVariables(vars);
        pm->BuildOverlays(canvas->gameObject());
        engine.StepFrames(1);  // Start: subscriptions
    }
    bool Showing() const { return pm->notiAlert->gameObject()->activeSelf(); }
    float Alpha() const { return pm->notiAlert->alpha(); }
};

TEST_F(ToastTest, FadesInHoldsAndGoesOnUnscaledTime) {
    Time::SetTimeScale(0);
    EXPECT_FALSE(Showing());
    // Goes through the shared event, not ShowNotiAlert, so the subscription itself is tested.
    vars.OnShowNotiAlert.Raise("No videos available!");
    EXPECT_TRUE(Showing());
    EXPECT_EQ(pm->notiText->text(), "No videos available!");
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // Half of a 0.4 s fade-in.
    engine.StepSeconds(0.2, kDt);
    EXPECT_NEAR(Alpha(), Eased(0.5f), 1e-3);

    pm->ShowNotiAlert("second");  // dropped, not queued
    EXPECT_EQ(pm->notiText->text(), "No videos available!");

    engine.StepSeconds(1.0, kDt);  // 1.2 s: fully shown, fade-out about to start
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // 1.35 s in total. The fade-out starts at 1.2 s and lasts 0.25 s, so 0.15 s of it is a
    // progress of 0.6.
    engine.StepSeconds(0.15, kDt);
    EXPECT_NEAR(Alpha(), 1 - Eased(0.6f), 1e-3);
    EXPECT_TRUE(Showing());
    engine.StepSeconds(0.1, kDt);  // 1.45 s
    EXPECT_FALSE(Showing());

    engine.StepSeconds(1.0, kDt);
    EXPECT_FALSE(Showing()) << "the dropped notice never shows";
    // Accepted because the first notice has gone; while that one was up, a second was dropped.
    pm->ShowNotiAlert("third");
    EXPECT_TRUE(Showing());
    EXPECT_EQ(pm->notiText->text(), "third");
}

TEST_F(PopupBaseTest, GameVariablesDriveMasksPauseAndLevel) {
    pm->UseVariables(vars);
    pm->BuildOverlays(engine::ui::CreateCanvas("Overlay", 20)->gameObject());
    engine.StepFrames(1);  // Start: subscriptions

    struct Step {
        engine::BoolVar* flag;
        bool value;
        bool blackShown, inputMaskShown;
    };
    // The rows build on each other. The black mask follows the first two flags, and the input mask
    // follows isBlockInteract. In the fourth row both are up; in the fifth the magnet ends and the
    // input mask stays alone.
    const Step steps[] = {
        {&vars.isSelectingVipCar, true, true, false}, {&vars.isSelectingVipCar, false, false, false},
        {&vars.isUsingMagnet, true, true, false},     {&vars.isBlockInteract, true, true, true},
        {&vars.isUsingMagnet, false, false, true},    {&vars.isBlockInteract, false, false, false},
    };
    for (const auto& st : steps) {
        st.flag->Set(st.value);
        EXPECT_EQ(pm->black_mask->activeSelf(), st.blackShown);
        EXPECT_EQ(pm->interactableMask->activeSelf(), st.inputMaskShown);
    }

    vars.currentLevel.Set(7);
    TestPopup* p = Push("Plain");
    // Compares addresses: the popup points at the shared variable instead of holding a copy of its
    // value.
    EXPECT_EQ(p->currentLevel, &vars.currentLevel);
    // After UseVariables the manager raises the pause in the shared variables, where the rest of
    // the game can read it.
    EXPECT_TRUE(vars.isPauseGame.Value());
    pm->QueuePop();
    EXPECT_FALSE(vars.isPauseGame.Value());
}

TEST_F(PopupBaseTest, VisibilityOfTheRootCanvas) {
    EXPECT_TRUE(pm->IsVisible());
    pm->SetVisibility(false);
    EXPECT_FALSE(pm->IsVisible());
    auto* group = canvas->gameObject()->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Alpha and raycasts are both checked, because an invisible canvas that still blocked raycasts
    // would swallow taps.
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->blocksRaycasts());
    pm->SetVisibility(true);
    EXPECT_TRUE(pm->IsVisible());
}

}  // namespace
