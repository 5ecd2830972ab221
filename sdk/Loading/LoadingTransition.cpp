/*
 * Covers the screen and blocks input around an ad or a purchase, and supplies small components
 * that fade, rotate or fit graphics. A caller runs LoadingIn, which picks the visual and shows the
 * overlay, and later LoadingOut, which runs the caller's action and hides it. Show also starts the
 * ForceHide timer, so a LoadingOut that fails to come does not leave the screen covered, unless
 * turnOffForceHide_ is set. Create builds the overlay in code, while one placed in a scene sets
 * itself up through Awake.
 */
#include "sdk/Loading/LoadingTransition.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Numbers.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace ZorvanSdk {

namespace {
constexpr float kFadeSeconds = 0.3f;
constexpr int kOverlaySortingOrder = 999;
}  // namespace

LoadingTransition* LoadingTransition::Instance = nullptr;

void LoadingTransition::Awake() {
    // With no ad visual assigned, the first child is taken, so the order of children matters.
    if (!loadingAds && gameObject()->transform().childCount() > 0)
        loadingAds = gameObject()->transform().GetChild(0)->gameObject();
    CheckRegister();
}

void LoadingTransition::OnDestroy() {
    // Instance may already name a newer overlay, which must stay registered.
    if (Instance == this) Instance = nullptr;
}

void LoadingTransition::CheckRegister() {
    if (_register) return;
    _register = true;
    Instance = this;
    if (auto* canvas = gameObject()->GetComponent<engine::ui::Canvas>()) canvas->SetSortingOrder(kOverlaySortingOrder);
    if (!canvasGroup) canvasGroup = gameObject()->GetComponent<engine::ui::CanvasGroup>();
    if (!graphicRaycaster) graphicRaycaster = gameObject()->GetComponent<engine::ui::GraphicRaycaster>();
    Hide();
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void LoadingTransition::Show(int /*index*/) {
    // A repeated Show while visible keeps the timer that is already running.
    bool wasShown = isShowing && gameObject()->activeSelf();
    isShowing = true;
    gameObject()->SetActive(true);
    if (wasShown || turnOffForceHide_) return;
    // Twice the delay before ads plus one second: a delay of 0.5 s hides the overlay after 2 s.
    StartCoroutine("ForceHide", ForceHide(2.0 * delay_after_in_load_before_ads.Value() + 1.0));
}

void LoadingTransition::Hide() {
    // The safety timer belongs to this showing only.
    StopCoroutine("ForceHide");
    gameObject()->SetActive(false);
    isShowing = false;
    // Reset at each hide, so the exemption from the timer covers one showing and must be set
    // before Show reads it.
    turnOffForceHide_ = false;
}

engine::Routine LoadingTransition::ForceHide(double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    Hide();
}

engine::Routine LoadingTransition::LoadingIn(int index, bool iap) {
    isIap = iap;
    if (loadingAds) loadingAds->SetActive(!iap);
    if (loadingIap) loadingIap->SetActive(iap);
    Show(index);
    if (canvasGroup) canvasGroup->SetAlpha(0);
    // LoadingOut switches the raycaster off, so each showing has to switch it on again.
    if (graphicRaycaster) graphicRaycaster->SetEnabled(true);
    // Leaving here keeps alpha at 0: input is blocked with nothing visible, and the delay before
    // ads is skipped.
    if (!fadeIn || !VisualFades()) co_return;
    float t = 0;
    for (;;) {
        // Unscaled time lets the fade run while the game's time scale is 0.
        t += engine::Time::unscaledDeltaTime();
        if (canvasGroup) canvasGroup->SetAlpha(t / kFadeSeconds);
        // Tested after the alpha is set, so the last frame still writes the full value.
        if (t >= kFadeSeconds) break;
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSecondsRealtime(delay_after_in_load_before_ads.Value());
}

engine::Routine LoadingTransition::LoadingOut(std::function<void()> actionAfterShow) {
    if (fadeOut)
        co_await engine::WaitForSecondsRealtime(delay_after_ads_to_action.Value());
    else
        co_await engine::WaitForEndOfFrame{};
    // Runs while the overlay still covers the screen and blocks input, so what it changes shows
    // only as the overlay goes away.
    if (actionAfterShow) actionAfterShow();
    if (graphicRaycaster) graphicRaycaster->SetEnabled(false);
    if (!fadeOut || !VisualFades()) {
        Hide();
        co_return;
    }
    float t = 0;
    for (;;) {
        t += engine::Time::unscaledDeltaTime();
        if (canvasGroup) canvasGroup->SetAlpha(1.0f - t / kFadeSeconds);
        if (t >= kFadeSeconds) break;
        co_await engine::NextFrame{};
    }
    Hide();
}

namespace {

// A dim backdrop, a turning spinner and a pulsing line.
engine::GameObject* BuildVisual(const std::string& name, engine::GameObject* parent, const std::string& line) {
    using namespace engine::ui;
    engine::GameObject* root = CreateUIObject(name, parent);
    GetRect(root)->Stretch();
    Image* dim = CreateImage("Dim", root, "", engine::Color{0, 0, 0, 0.6f});
    GetRect(dim->gameObject())->Stretch();
    // A ring of dots fading round the circle, turned as a whole.
    engine::GameObject* spinner = CreateUIObject("Spinner", root);
    Place(GetRect(spinner), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {120, 120});
    constexpr int kDots = 8;
    for (int i = 0; i < kDots; ++i) {
        // Eight dots sit at 45-degree steps on a circle of radius 45: dot 0 at (45, 0), dot 2 at
        // (0, 45). Their alpha climbs from 0.25 for dot 0 to 1 for dot 7.
        const float a = 6.2831853f * static_cast<float>(i) / kDots;
        Image* dot = CreateImage("Dot" + std::to_string(i), spinner, "circle",
                                 engine::Color{1, 1, 1, 0.25f + 0.75f * static_cast<float>(i) / (kDots - 1)});
        Place(GetRect(dot->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {45 * std::cos(a), 45 * std::sin(a)}, {22, 22});
    }
    spinner->AddComponent<RotateScriptSmooth>();
    Text* text = CreateText("Text", root, line, 54, engine::Color::White());
    Place(GetRect(text->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {800, 90});
    auto* fade = text->gameObject()->AddComponent<FadeScript>();
    // Assigned only after AddComponent returns; FadeScript tests img for null, so an OnEnable that
    // comes earlier just skips the alpha.
    fade->img = text;
    return root;
}

}  // namespace

LoadingTransition* LoadingTransition::Create() {
    using namespace engine::ui;
    Canvas* canvas = CreateCanvas("LoadingTransition", kOverlaySortingOrder);
    engine::GameObject* go = canvas->gameObject();
    auto* group = go->AddComponent<CanvasGroup>();
    engine::GameObject* ads = BuildVisual("LoadingAds", go, "Loading ad...");
    engine::GameObject* iap = BuildVisual("LoadingIap", go, "Loading...");
    // Blocks input even while the visuals are off or transparent.
    Image* blocker = CreateImage("Blocker", go, "", engine::Color{0, 0, 0, 0});
    GetRect(blocker->gameObject())->Stretch();
    auto* overlay = go->AddComponent<LoadingTransition>();  // registers: hidden, kept across scenes
    // Awake has already filled some of these by lookup; the explicit references replace them.
    // Nothing looks up loadingIap, so it must be set here.
    overlay->canvasGroup = group;
    overlay->graphicRaycaster = go->GetComponent<GraphicRaycaster>();
    overlay->loadingAds = ads;
    overlay->loadingIap = iap;
    return overlay;
}

void FadeScript::OnEnable() {
    if (img) img->SetAlpha(0);
    StartCoroutine(Pulse());
}

engine::Routine FadeScript::Pulse() {
    // A zero duration would be a divisor below; the image then keeps the alpha 0 from OnEnable.
    if (time <= 0) co_return;
    co_await engine::WaitForSecondsRealtime(delay);
    float t = 0;
    bool forward = true;
    for (;;) {
        t += engine::Time::deltaTime();
        if (t >= time) {
            // The overshoot carries into the next leg: with a time of 1, reaching 1.02 starts the
            // way back at 0.02.
            t -= time;
            co_await engine::WaitForSecondsRealtime(forward ? delayEach[0] : delayEach[1]);
            forward = !forward;
        }
        // With a time of 1, t = 0.25 gives 0.25 going forward and 0.75 going back. The clamp
        // matters when one frame outlasts a whole leg and t still exceeds time.
        float k = std::clamp(forward ? t / time : 1.0f - t / time, 0.0f, 1.0f);
        if (img) img->SetAlpha(fromTo[0] + (fromTo[1] - fromTo[0]) * k);
        co_await engine::NextFrame{};
    }
}

// rotateVector is a rate per second: 180 on z adds 3 in a frame of 1/60 s. Unscaled time keeps it
// turning while the game is paused by time scale.
void RotateScriptSmooth::Update() {
    engine::Transform& t = _transform ? *_transform : gameObject()->transform();
    engine::Vec3 e = t.localEulerRaw();
    float dt = engine::Time::unscaledDeltaTime();
    t.SetLocalEuler({e.x + dt * rotateVector.x, e.y + dt * rotateVector.y, e.z + dt * rotateVector.z});
}

void RotateScriptSnap::OnEnable() { StartCoroutine(Spin()); }

// Turns in jumps of angle, one after each interval, with no end of its own.
engine::Routine RotateScriptSnap::Spin() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(time);
        engine::Transform& t = gameObject()->transform();
        t.SetLocalRotation(t.localRotation() + angle);
    }
}

// Fits once; a later change of screen size needs another call of Fit.
void BackgroundFitter::Start() {
    Fit(engine::Camera::screenWidth(), engine::Camera::screenHeight());
}

void BackgroundFitter::Fit(int screenWidth, int screenHeight) {
    using engine::ui::AspectRatioFitter;
    if (!fitter) fitter = gameObject()->GetComponent<AspectRatioFitter>();
    // Both heights are divisors below. On this return the anchors and the fitter keep their
    // earlier values.
    if (size[1] == 0 || screenHeight == 0) {
        engine::Debug::LogWarning("BackgroundFitter: a size of zero height");
        return;
    }
    float imageRatio = static_cast<float>(size[0]) / static_cast<float>(size[1]);
    float screenRatio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    engine::ui::RectTransform* rt = engine::ui::GetRect(gameObject());
    // Picks the side to match so that the image covers the screen and overflows on the other. A
    // 1080x1920 image (0.5625) on a 1080x2400 screen (0.45) takes the else branch: height 2400,
    // width 1350. On 1536x2048 (0.75) the width rules, and the height becomes about 2731.
    if (imageRatio <= screenRatio) {
        if (fitter) fitter->aspectMode = AspectRatioFitter::AspectMode::WidthControlsHeight;
        if (rt) rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    } else {
        if (fitter) fitter->aspectMode = AspectRatioFitter::AspectMode::HeightControlsWidth;
        if (rt) rt->SetAnchors({0.5f, 0}, {0.5f, 1});
    }
    if (fitter) fitter->aspectRatio = imageRatio;
    if (rt) {
        rt->SetAnchoredPosition({0, 0});
        // With stretched anchors a zero size delta makes the matched side exactly as long as the
        // parent's.
        rt->SetSizeDelta({0, 0});
    }
    engine::Debug::Log(engine::numbers::FloatToString(imageRatio) + "/" + engine::numbers::FloatToString(screenRatio));
}

}  // namespace ZorvanSdk
