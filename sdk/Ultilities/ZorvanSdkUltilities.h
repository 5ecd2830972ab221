#pragma once
// Small reusable scene components of the kit: observable int and bool, threshold
// reactions that show, enable or re-skin UI, a scale-in action, the rate-us dialog
// and a component that stops game time while it is shown.
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Curve.h"
#include "platform/engine/Events.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class Graphic;
}  // namespace engine::ui

namespace ZorvanSdkUltilities {

// Every set notifies, also one that leaves the value as it was.
template <typename T>
class Reactive {
public:
    engine::Event<T> onChanged;

    virtual ~Reactive() = default;
    virtual T Value() const { return _value; }
    virtual void SetValue(T v) {
        _value = v;
        if (!onChanged.Empty()) onChanged.Raise(v);
    }
    virtual void Init() {}
    engine::SubscriptionId Subscribe(std::function<void(T)> handler) { return onChanged.Subscribe(std::move(handler)); }

protected:
    T _value{};
};
class ReactiveInt : public Reactive<int> {};
class ReactiveBool : public Reactive<bool> {};

class IntScript : public engine::Component {
public:
    enum class CompareType { GreaterOrEqual = 0, SmallerOrEqual = 1 };
    virtual void OnChanged(int value) = 0;

protected:
    // The condition; an out-of-range stored type is an error line naming the object
    // and value, and nothing changes (nullopt).
    std::optional<bool> Holds(int stored, int value, int threshold) const;
};

class BoolScript : public engine::Component {
public:
    virtual void OnChanged(bool value) = 0;
};

class IntScriptSetActive : public IntScript {
public:
    using Type = CompareType;
    int value = 0;
    Type type = Type::GreaterOrEqual;
    void OnChanged(int val) override;
};

class IntScriptSetInteractable : public IntScript {
public:
    using Type = CompareType;
    engine::ui::Button* btn = nullptr;
    std::vector<engine::ui::Graphic*> imgs;
    std::vector<engine::ui::Graphic*> texts;
    int value = 0;
    Type type = Type::GreaterOrEqual;
    engine::Color colorOn = engine::Color::White();
    engine::Color colorOff{0.5f, 0.5f, 0.5f, 1};
    void OnChanged(int val) override;
};

class IntScriptSetSprite : public IntScript {
public:
    int value = 0;
    CompareType compareType = CompareType::GreaterOrEqual;
    engine::ui::Image* image = nullptr;
    std::string spriteOn, spriteOff;
    void OnChanged(int val) override;
};

class SdkActionScript : public engine::Component {
public:
    virtual void StartAction() = 0;
    virtual void StartAction(int value) = 0;
};

// Scales the object in along the curve over `duration` seconds of unscaled time.
class ActionScriptScaleIn : public SdkActionScript {
public:
    float duration = 0.5f;
    engine::AnimationCurve curve;
    bool startOnEnable = false;

    void OnEnable() override;
    void StartAction() override;
    void StartAction(int) override {}

private:
    engine::Routine ScaleIn();
    void SetScale(float s);
};

class NativeRateUsHandlerScript : public SdkActionScript {
public:
    int decideRateUs = 4;
    engine::Component* target = nullptr;
    void StartAction() override {}
    void StartAction(int) override {}
};

class SdkRateUs : public engine::Component {
public:
    static engine::WeakRef<SdkRateUs> Instance;
    std::shared_ptr<ReactiveInt> star = std::make_shared<ReactiveInt>();
    int starOnEnable = 0;
    std::vector<IntScript*> starScripts;
    std::vector<SdkActionScript*> onRateUs;
    engine::GameObject* rateUs = nullptr;
    engine::GameObject* feedBack = nullptr;
    std::function<void()> onCloseAction;
    bool showRateUsOnEnable = false;
    bool deactivateOnAwake = true;
    engine::ui::Button* additionalCloseButton = nullptr;

    void Awake() override;
    void OnEnable() override;
    void ShowRateUs();
    void ChooseStar(int n);
    void RateUs();
    void ShowFeedbackForm();
    // A Close from inside Close (the extra button's click runs Close) does nothing.
    void Close();
    void HandlerCloseClick() {}

private:
    bool closing_ = false;
};

// Time scale 0 while shown; hidden, the scale it saw when shown comes back.
class StopTime : public engine::Component {
public:
    float _last = 1;
    void OnEnable() override;
    void OnDisable() override;
};

// The rate-us dialog in canvas widgets under parent: five star buttons (ChooseStar),
// "Rate" (RateUs), "Later" (Close) and a feedback page with "Close".
SdkRateUs* BuildRateUsDialog(engine::GameObject* parent);

}  // namespace ZorvanSdkUltilities
