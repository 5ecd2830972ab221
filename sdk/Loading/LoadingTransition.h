#pragma once
// The full-screen overlay shown around a full-screen ad: it fades in, blocks input
// and holds so the ad can appear; after the ad it runs the caller's continuation,
// unblocks input and fades out. One per process, on its own canvas above the game,
// kept across scenes. Every wait is real time. A safety timer hides it should
// nobody call LoadingOut.
#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "sdk/Remote/PlayerPrefRemote.h"

namespace engine::ui {
class Graphic;
class GraphicRaycaster;
class CanvasGroup;
class AspectRatioFitter;
}  // namespace engine::ui

namespace ZorvanSdk {

class LoadingTransition : public engine::Component {
public:
    static LoadingTransition* Instance;

    engine::ui::GraphicRaycaster* graphicRaycaster = nullptr;
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    PlayerPrefRemoteFloat delay_after_in_load_before_ads{"delay_after_in_load_before_ads", 1.0f};
    PlayerPrefRemoteFloat delay_after_ads_to_action{"delay_after_ads_to_action", 0.5f};
    bool _register = false;
    bool fadeIn = true;
    bool fadeOut = false;
    engine::GameObject* loadingAds = nullptr;
    engine::GameObject* loadingIap = nullptr;
    bool showLoadingAds = true;
    bool showLoadingIap = true;
    bool isShowing = false;
    bool isIap = false;

    bool TurnOffForceHide() const { return turnOffForceHide_; }
    void SetTurnOffForceHide(bool v) { turnOffForceHide_ = v; }

    void Awake() override;
    void OnDestroy() override;

    void CheckRegister();
    void Show(int index);
    void Hide();
    // Routines for the caller to run on its own component.
    engine::Routine LoadingIn(int index, bool isIap);
    engine::Routine LoadingOut(std::function<void()> actionAfterShow);

    // Builds the overlay with its visuals drawn in code (the loading scene does this).
    static LoadingTransition* Create();

private:
    bool VisualFades() const { return isIap ? showLoadingIap : showLoadingAds; }
    engine::Routine ForceHide(double seconds);
    bool turnOffForceHide_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Pulses an image's alpha between two values while its object is shown.
class FadeScript : public engine::Component {
public:
    engine::ui::Graphic* img = nullptr;
    float delay = 0;
    float time = 1;
    float fromTo[2] = {0.1f, 1.0f};
    float delayEach[2] = {0.2f, 0.2f};

    void OnEnable() override;

private:
    engine::Routine Pulse();
};

// Turns the object smoothly, in degrees per second of real time.
class RotateScriptSmooth : public engine::Component {
public:
    engine::Transform* _transform = nullptr;
    int abc = 0;
    engine::Vec3 rotateVector{0, 0, 120};
    void Update() override;
};

// Turns the object in steps of `angle` degrees every `time` seconds of real time.
class RotateScriptSnap : public engine::Component {
public:
    float time = 0.1f;
    float angle = -45;
    void OnEnable() override;

private:
    engine::Routine Spin();
};

// Makes an image of known pixel size cover the screen along its limiting side.
class BackgroundFitter : public engine::Component {
public:
    int size[2] = {1080, 1920};
    engine::ui::AspectRatioFitter* fitter = nullptr;
    // At creation; the screen size is the main camera's pixel size.
    void Fit(int screenWidth, int screenHeight);
    void Start() override;
};

}  // namespace ZorvanSdk
