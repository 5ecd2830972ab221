#include "sdk/Ultilities/ZorvanSdkUltilities.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace ZorvanSdkUltilities {

// ---- threshold reactions ----

std::optional<bool> IntScript::Holds(int stored, int value, int threshold) const {
    switch (stored) {
        case static_cast<int>(CompareType::GreaterOrEqual): return value >= threshold;
        case static_cast<int>(CompareType::SmallerOrEqual): return value <= threshold;
        default:
            engine::Debug::LogError("IntScript " + gameObject()->name() + ": compare type " + std::to_string(stored) +
                                    " is out of range; nothing changed");
            return std::nullopt;
    }
}

void IntScriptSetActive::OnChanged(int val) {
    if (auto on = Holds(static_cast<int>(type), val, value)) gameObject()->SetActive(*on);
}

void IntScriptSetInteractable::OnChanged(int val) {
    auto on = Holds(static_cast<int>(type), val, value);
    if (!on) return;
    if (btn) btn->SetInteractable(*on);
    for (auto* list : {&imgs, &texts})
        for (engine::ui::Graphic* g : *list)
            if (g) g->SetColor(*on ? colorOn : colorOff);
}

void IntScriptSetSprite::OnChanged(int val) {
    auto on = Holds(static_cast<int>(compareType), val, value);
    if (on && image) image->SetSprite(*on ? spriteOn : spriteOff);
}

// ---- scale-in ----

void ActionScriptScaleIn::OnEnable() {
    if (startOnEnable) StartAction();
}

void ActionScriptScaleIn::StartAction() { StartCoroutine("ScaleIn", ScaleIn()); }

void ActionScriptScaleIn::SetScale(float s) { transform().SetLocalScale({s, s, s}); }

engine::Routine ActionScriptScaleIn::ScaleIn() {
    SetScale(curve.Evaluate(0));
    // No length to divide by: the end pose at once.
    if (!(duration > 0)) {
        SetScale(curve.Evaluate(1));
        co_return;
    }
    float t = 0;
    while (t < duration) {
        co_await engine::NextFrame{};
        t += engine::Time::unscaledDeltaTime();
        SetScale(curve.Evaluate(t / duration));
    }
}

// ---- rate-us ----

engine::WeakRef<SdkRateUs> SdkRateUs::Instance;

void SdkRateUs::Awake() {
    Instance = this;
    engine::WeakRef<SdkRateUs> self(this);
    star->Subscribe([self](int v) {
        if (SdkRateUs* r = self.get())
            for (IntScript* s : r->starScripts)
                if (s) s->OnChanged(v);
    });
    if (deactivateOnAwake) gameObject()->SetActive(false);
}

void SdkRateUs::OnEnable() {
    star->SetValue(starOnEnable);
    if (showRateUsOnEnable) ShowRateUs();
}

void SdkRateUs::ShowRateUs() {
    gameObject()->SetActive(true);
    if (rateUs) rateUs->SetActive(true);
    if (feedBack) feedBack->SetActive(false);
}

void SdkRateUs::ChooseStar(int n) { star->SetValue(n); }

void SdkRateUs::RateUs() {
    for (SdkActionScript* a : onRateUs)
        if (a) a->StartAction(star->Value());
}

void SdkRateUs::ShowFeedbackForm() {
    if (rateUs) rateUs->SetActive(false);
    if (feedBack) feedBack->SetActive(true);
}

void SdkRateUs::Close() {
    if (closing_) return;
    closing_ = true;
    if (rateUs) rateUs->SetActive(false);
    if (feedBack) feedBack->SetActive(false);
    if (deactivateOnAwake) gameObject()->SetActive(false);
    if (onCloseAction) onCloseAction();
    if (additionalCloseButton) additionalCloseButton->onClick.Invoke();
    closing_ = false;
}

// ---- stop time ----

void StopTime::OnEnable() {
    _last = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
}

void StopTime::OnDisable() { engine::Time::SetTimeScale(_last); }

// ---- the dialog ----

SdkRateUs* BuildRateUsDialog(engine::GameObject* parent) {
    using namespace engine::ui;
    engine::GameObject* root = CreateUIObject("RateUsDialog", parent);
    GetRect(root)->Stretch();
    Image* dim = CreateImage("Backdrop", root, "", engine::Color{0, 0, 0, 0.6f});
    GetRect(dim->gameObject())->Stretch();

    engine::GameObject* page = CreateUIObject("RateUs", root);
    GetRect(page)->Stretch();
    Image* card = CreateImage("Card", page, "panel_dark");
    Place(GetRect(card->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 620});
    Text* title = CreateText("Title", page, "Enjoying the game?", 64);
    Place(GetRect(title->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {820, 100});

    auto* rate = root->AddComponent<SdkRateUs>();  // hidden at once (deactivateOnAwake)
    rate->rateUs = page;
    rate->showRateUsOnEnable = true;
    engine::WeakRef<SdkRateUs> self(rate);
    for (int n = 1; n <= 5; ++n) {
        Button* b = CreateButton("Star" + std::to_string(n), page, "", "star", engine::Color::Hex(0x7A8499));
        Place(GetRect(b->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {(n - 3) * 150.0f, 40}, {120, 120});
        b->onClick.AddListener([self, n] {
            if (SdkRateUs* r = self.get()) r->ChooseStar(n);
        });
        auto* sprite = b->gameObject()->AddComponent<IntScriptSetSprite>();
        sprite->value = n;
        sprite->image = b->gameObject()->GetComponent<Image>();
        sprite->spriteOn = "star";
        sprite->spriteOff = "circle";
        rate->starScripts.push_back(sprite);
    }
    Button* rateBtn = CreateButton("BtnRate", page, "Rate", "button", UiTheme::palette().primary);
    Place(GetRect(rateBtn->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {160, -180}, {300, 120});
    rateBtn->onClick.AddListener([self] {
        if (SdkRateUs* r = self.get()) r->RateUs();
    });
    Button* later = CreateButton("BtnLater", page, "Later", "button", UiTheme::palette().accent);
    Place(GetRect(later->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {-160, -180}, {300, 120});
    later->onClick.AddListener([self] {
        if (SdkRateUs* r = self.get()) r->Close();
    });

    engine::GameObject* feedback = CreateUIObject("FeedBack", root);
    GetRect(feedback)->Stretch();
    Image* card2 = CreateImage("Card", feedback, "panel_dark");
    Place(GetRect(card2->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 520});
    Text* thanks = CreateText("Title", feedback, "Thanks for your feedback!", 56);
    Place(GetRect(thanks->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {820, 100});
    Button* close = CreateButton("BtnClose", feedback, "Close", "button", UiTheme::palette().primary);
    Place(GetRect(close->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -140}, {300, 120});
    close->onClick.AddListener([self] {
        if (SdkRateUs* r = self.get()) r->Close();
    });
    feedback->SetActive(false);
    rate->feedBack = feedback;
    return rate;
}

}  // namespace ZorvanSdkUltilities
