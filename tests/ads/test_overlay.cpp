/*
 * Checks the loading overlay's timeline by running its coroutines on a separate object and
 * stepping frames of known length. LoadingIn shows the overlay, fades it in and holds; LoadingOut
 * runs a continuation and hides it, at once or with a fade. Show and Hide are also used directly,
 * to test the safety timer that hides an overlay left open. Most time checks come in pairs, one
 * just before a limit and one just after, so a change to a delay has to be matched here.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/UiTest.h"
#include "sdk/Loading/LoadingTransition.h"
#include "tests/sdk/SdkFixture.h"

using namespace ZorvanSdk;

namespace {

// An empty component whose object runs the coroutines, so they do not depend on the overlay's own
// object, which is switched on and off.
struct Caller : engine::Component {};

class OverlayTest : public sdktest::SdkTest {
protected:
    OverlayTest() {
        E().System<engine::ui::UiSystem>().SetScreenSize(540, 960);
        overlay = LoadingTransition::Create();
        caller = engine::GameObject::Create("Caller")->AddComponent<Caller>();
        E().StepFrames(1, 0.1);
    }
    float Alpha() const { return overlay->canvasGroup->alpha(); }
    bool Shown() const { return overlay->gameObject()->activeSelf(); }
    // Visibility and blocking are separate: during a fade-out the object is still active while its
    // raycaster is already off.
    bool Blocks() const { return Shown() && overlay->graphicRaycaster->enabled(); }

    LoadingTransition* overlay = nullptr;
    Caller* caller = nullptr;
};

TEST_F(OverlayTest, RegistersHiddenOnTopAndKeptAcrossScenes) {
    EXPECT_EQ(LoadingTransition::Instance, overlay);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(overlay->isShowing);
    EXPECT_EQ(overlay->gameObject()->GetComponent<engine::ui::Canvas>()->sortingOrder(), 999);
    EXPECT_NE(engine::ui::UiTest::PathOf(overlay->loadingAds).find("LoadingAds"), std::string::npos);
    E().RegisterScene("Other", [] {});
    // The loaded scene is empty, so the instance has to outlive the change by itself.
    E().LoadSceneNow("Other");
    EXPECT_EQ(LoadingTransition::Instance, overlay);
}

// Defaults: fade in over 0.3 s, hold 1 s; out at the end of the frame, the
// continuation, input free and hidden at once.
TEST_F(OverlayTest, DefaultTimeline) {
    auto in = caller->StartCoroutine(overlay->LoadingIn(0, false));
    // True before any frame is stepped, because the coroutine's first part runs inside
    // StartCoroutine.
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(overlay->loadingAds->activeSelf());
    EXPECT_FALSE(overlay->loadingIap->activeSelf());
    EXPECT_TRUE(Blocks());
    E().StepFrames(2, 0.1);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-5);
    engine::Time::SetTimeScale(0);  // real time: a paused level does not stretch it
    // The hold is 1 s from the end of the fade: still running after 0.9 s, over after 1.1 s.
    E().StepSeconds(0.9, 0.1);
    EXPECT_TRUE(in.Running());
    E().StepSeconds(0.2, 0.1);
    EXPECT_FALSE(in.Running());
    engine::Time::SetTimeScale(1);

    int ran = 0;
    auto out = caller->StartCoroutine(overlay->LoadingOut([&] { ++ran; }));
    // The continuation may not run inside the call; it waits for the frame stepped next.
    EXPECT_EQ(ran, 0);
    E().StepFrames(1, 0.1);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(overlay->isShowing);
}

TEST_F(OverlayTest, FadeOutWaitsThenFades) {
    overlay->fadeOut = true;
    caller->StartCoroutine(overlay->LoadingIn(0, false));
    E().StepSeconds(1.5, 0.1);
    int ran = 0;
    caller->StartCoroutine(overlay->LoadingOut([&] { ++ran; }));
    // With fadeOut on, the continuation waits for delay_after_ads_to_action, 0.5 s by default, so
    // it has not run at 0.4 s and has at 0.6 s.
    E().StepSeconds(0.4, 0.1);
    EXPECT_EQ(ran, 0);
    E().StepSeconds(0.2, 0.1);
    EXPECT_EQ(ran, 1);
    // Input is free as soon as the continuation has run, while the picture is still fading.
    EXPECT_FALSE(overlay->graphicRaycaster->enabled());
    EXPECT_TRUE(Shown());
    EXPECT_LT(Alpha(), 1.0f);
    // About 2.4 s have passed since the overlay was shown, less than the safety timer's 3 s, so it
    // is the fade that hides it.
    E().StepSeconds(0.3, 0.1);
    EXPECT_FALSE(Shown());
}

TEST_F(OverlayTest, FadeInOffLeavesATransparentBlocker) {
    overlay->fadeIn = false;
    auto in = caller->StartCoroutine(overlay->LoadingIn(0, false));
    // Without a fade-in there is no hold either: the coroutine is over before StartCoroutine
    // returns.
    EXPECT_FALSE(in.Running());
    E().StepSeconds(1.0, 0.1);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(Blocks());
    // The centre of the 540 x 960 screen. Zero alpha must not let the pointer through to what lies
    // below.
    EXPECT_EQ(engine::ui::UiTest::PathOf(E().System<engine::ui::UiSystem>().RaycastTop({270, 480})),
              "LoadingTransition/Blocker");
}

TEST_F(OverlayTest, ShopShowingUsesTheShopSwitch) {
    overlay->showLoadingIap = false;  // the ad switch stays on
    // The second argument picks the shop's picture and its switch. With that switch off, the
    // overlay stays transparent although fadeIn is left on.
    auto in = caller->StartCoroutine(overlay->LoadingIn(0, true));
    EXPECT_TRUE(overlay->loadingIap->activeSelf());
    EXPECT_FALSE(overlay->loadingAds->activeSelf());
    EXPECT_FALSE(in.Running());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    overlay->fadeOut = true;
    caller->StartCoroutine(overlay->LoadingOut({}));
    // Just past the 0.5 s wait. With a fade the overlay would still be visible here, as the
    // fade-out test shows at 0.6 s.
    E().StepSeconds(0.55, 0.1);
    EXPECT_FALSE(Shown());  // no fade-out either
}

TEST_F(OverlayTest, SafetyTimerHidesOnlyItsOwnShowing) {
    caller->StartCoroutine(overlay->LoadingIn(0, false));
    E().StepSeconds(2.9, 0.1);
    EXPECT_TRUE(Shown());
    E().StepSeconds(0.2, 0.1);
    EXPECT_FALSE(Shown());  // 2 x 1 + 1 s

    // Shown, hidden and shown again: the first timer does not cut the second short.
    overlay->Show(0);
    E().StepSeconds(2.0, 0.1);
    overlay->Hide();
    overlay->Show(0);
    // Now 4 s after the first Show, past its 3 s limit, but only 2 s into the second. The next 1.1
    // s bring the second to 3.1 s.
    E().StepSeconds(2.0, 0.1);
    EXPECT_TRUE(Shown());
    E().StepSeconds(1.1, 0.1);
    EXPECT_FALSE(Shown());

    overlay->SetTurnOffForceHide(true);
    overlay->Show(0);
    E().StepSeconds(5.0, 0.1);
    EXPECT_TRUE(Shown());
    overlay->Hide();
    // Hide clears the switch, so it covers one showing and has to be set again before the next.
    EXPECT_FALSE(overlay->TurnOffForceHide());
}

TEST_F(OverlayTest, SafetyTimerIsDueAtTheEndOfAHold) {
    overlay->Show(0);
    E().SetHeld(true);
    // Time spent held counts towards the 3 s, but the hiding waits for the release. If it did not
    // count, the single 0.1 s frame below could not be enough.
    E().StepSeconds(4.0, 0.1);
    EXPECT_TRUE(Shown());
    E().SetHeld(false);
    E().StepFrames(1, 0.1);
    EXPECT_FALSE(Shown());
}

TEST_F(OverlayTest, RemoteDelaysAreMirroredInPreferences) {
    // Set after the overlay was created, so the value cannot be one kept from its creation. It
    // also moves the safety timer to 2 x 2 + 1 = 5 s, which 4.9 s and 5.1 s bracket.
    engine::PlayerPrefs::SetFloat("delay_after_in_load_before_ads", 2.0f);
    EXPECT_FLOAT_EQ(overlay->delay_after_in_load_before_ads.Value(), 2.0f);
    EXPECT_FLOAT_EQ(overlay->delay_after_ads_to_action.Value(), 0.5f);
    overlay->Show(0);
    E().StepSeconds(4.9, 0.1);
    EXPECT_TRUE(Shown());
    E().StepSeconds(0.2, 0.1);
    EXPECT_FALSE(Shown());
}

TEST_F(OverlayTest, PulseAndSpinnersFollowTheirClocks) {
    overlay->Show(0);
    engine::GameObject* text = engine::ui::UiTest::Find("LoadingTransition/LoadingAds/Text");
    engine::GameObject* spinner = engine::ui::UiTest::Find("LoadingTransition/LoadingAds/Spinner");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(spinner, nullptr);
    auto* img = text->GetComponent<engine::ui::Graphic>();
    EXPECT_FLOAT_EQ(img->alpha(), 0.0f);
    E().StepSeconds(0.5, 0.1);
    // Halfway through a rise from 0.1 to 1 the alpha is 0.55; the wide tolerance allows for one
    // frame more or less.
    EXPECT_NEAR(img->alpha(), 0.1f + 0.9f * 0.5f, 0.1f);
    float z0 = spinner->transform().localEulerRaw().z;
    engine::Time::SetTimeScale(0);
    float a0 = img->alpha();
    E().StepSeconds(0.5, 0.1);
    EXPECT_FLOAT_EQ(img->alpha(), a0);  // the pulse follows scaled time
    // 60 degrees in 0.5 s is a speed of 120 degrees per second.
    EXPECT_NEAR(spinner->transform().localEulerRaw().z - z0, 60.0f, 1e-3);  // the spinner real time
    engine::Time::SetTimeScale(1);

    engine::GameObject* snapObject = engine::GameObject::Create("Snap");
    // Inactive while the component is added, so that time is set before it starts to run.
    snapObject->SetActive(false);
    auto* snap = snapObject->AddComponent<RotateScriptSnap>();
    snap->time = 0.5f;  // exact in binary, as the frame length below
    snapObject->SetActive(true);
    // Eight frames of 0.125 s make two full periods of 0.5 s, which together turn the object by
    // -90 degrees.
    E().StepSeconds(1.0, 0.125);
    EXPECT_NEAR(snap->gameObject()->transform().localRotation(), -90.0f, 1e-3);
}

TEST_F(OverlayTest, BackgroundFitterCoversTheScreen) {
    // The screens lie on either side of 0.5625, width over height: 1080/2400 is 0.45 and 1080/1440
    // is 0.75. At that ratio a height of 2400 needs a width of 1350, more than 1080, and a width
    // of 1080 needs a height of 1920, more than 1440, so both screens are covered.
    struct Case { int sw, sh; engine::ui::AspectRatioFitter::AspectMode mode; engine::Vec2 min, max; } cases[] = {
        {1080, 2400, engine::ui::AspectRatioFitter::AspectMode::HeightControlsWidth, {0.5f, 0}, {0.5f, 1}},
        {1080, 1440, engine::ui::AspectRatioFitter::AspectMode::WidthControlsHeight, {0, 0.5f}, {1, 0.5f}},
    };
    for (const auto& c : cases) {
        engine::GameObject* go = engine::ui::CreateUIObject("Bg");
        go->AddComponent<engine::ui::AspectRatioFitter>();
        auto* f = go->AddComponent<BackgroundFitter>();
        // Made anew for each case, so a line logged for the first screen cannot satisfy the check
        // for the second.
        engine::LogCapture log;
        f->Fit(c.sw, c.sh);
        EXPECT_EQ(f->fitter->aspectMode, c.mode) << c.sh;
        EXPECT_EQ(engine::ui::GetRect(go)->anchorMin(), c.min);
        EXPECT_EQ(engine::ui::GetRect(go)->anchorMax(), c.max);
        EXPECT_TRUE(log.Has("0.5625/")) << c.sh;
    }
}

}  // namespace
