/*
 * Runs a popup's life on the stack: settings, set-up, entrance, time on top and exit. BuildLook
 * must come before OnSetup, which hooks the close button, and before OnPush, which animates the
 * panel and backdrop that BuildLook wired. An exit both pops the stack and gets rid of the popup;
 * exitStarted_ records that the popup began it, and DespawnsItself uses this to settle whether the
 * popup or the stack does the despawning.
 */
#include "game/Popups/PopupBase.h"

#include <nlohmann/json.hpp>

#include "game/PopupFactory/PopupManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

using engine::Tweens;
using engine::Vec3;

// Each read passes the current value as its fallback, so a key that is absent leaves the field as
// it was.
void PopupBase::ApplySettings(const engine::TemplateSettings& s) {
    View::ApplySettings(s);
    showEffect = s.GetBool("showEffect", showEffect);
    showCoin = s.GetBool("showCoin", showCoin);
    duration = static_cast<float>(s.GetNumber("duration", duration));
    blackMaskStartValue = static_cast<float>(s.GetNumber("blackMaskStartValue", blackMaskStartValue));
    blackMaskEndValue = static_cast<float>(s.GetNumber("blackMaskEndValue", blackMaskEndValue));
    if (s.Has("introCurve")) {
        const std::string text = s.GetString("introCurve");
        nlohmann::json j = engine::ParseJson(text).value;
        if (j.is_discarded())
            engine::Debug::LogError("[PopupBase] introCurve of " + name() + " is not JSON; keeping the straight line");
        else
            introCurve = engine::AnimationCurve::FromJson(j);
    }
}

PopupManager* PopupBase::Manager() const {
    if (PopupManager* m = manager()) return m;
    return PopupManager::Instance();
}

bool PopupBase::OnStack() const {
    PopupManager* m = Manager();
    return m && m->InStack(this);
}

void PopupBase::OnSetup() {
    // Only the default pointer is replaced, so a variable assigned before set-up is kept. Without
    // a manager or its shared variables the popup stays on its own level, which starts at 1.
    if (currentLevel == &ownLevel_)
        if (PopupManager* m = manager(); m && m->vars()) currentLevel = &m->vars()->currentLevel;
    if (closeBtn) closeBtn->onClick.AddListener([this] { Dismiss(); });
}

void PopupBase::OnPush(const Data*) {
    timeSpent = 0;
    isAuto = false;
    // A cached popup can be pushed again. A flag left over from its last exit would make
    // DespawnsItself answer true for a pop it did not start.
    exitStarted_ = false;
    if (showEffect) PlayEntrance();
    // Raised while the entrance may still be running; OnShowEffectFinish marks the end of the
    // panel's scaling.
    PushFinished();
}

void PopupBase::PlayEntrance() {
    if (targetTween) {
        // Earlier tweens on the panel go first, so that two of them do not write its scale at
        // once.
        Tweens::Kill(targetTween);
        targetTween->SetLocalScale(Vec3(0, 0, 0));
        Tweens::Scale(*targetTween, Vec3(1, 1, 1), duration)
            .SetEase(introCurve)
            .SetUpdate(true)
            .OnComplete([this] { OnShowEffectFinish(); });
    }
    if (blackMask) {
        Tweens::Kill(blackMask);
        blackMask->SetAlpha(blackMaskStartValue);
        engine::ui::Image* mask = blackMask;
        Tweens::Fade(
            mask, [mask] { return mask->color(); }, [mask](engine::Color c) { mask->SetColor(c); },
            blackMaskEndValue, duration)
            .SetUpdate(true);
    }
}

void PopupBase::OnPop() { PopFinished(); }

void PopupBase::Dismiss() {
    // A popup that has already left the stack (a second tap on its close button during
    // the exit fade) must not pop whatever screen is on top now.
    const bool onStack = OnStack();
    // Set before the pop is queued, because the stack asks DespawnsItself after popping.
    exitStarted_ = true;
    // With the effect on, the panel vanishes at once and the backdrop fades, by default from 0.85
    // to 0 in 0.3 s, before Despawn. Without a backdrop there is nothing to wait for, so Despawn
    // comes directly. With the effect off, this block is skipped and the stack disposes of the
    // popup after the pop.
    if (showEffect) {
        if (targetTween) Tweens::Kill(targetTween);
        if (blackMask) {
            Tweens::Kill(blackMask);
            if (targetTween) targetTween->SetLocalScale(Vec3(0, 0, 0));
            blackMask->SetAlpha(blackMaskEndValue);
            engine::ui::Image* mask = blackMask;
            Tweens::Fade(
                mask, [mask] { return mask->color(); }, [mask](engine::Color c) { mask->SetColor(c); },
                blackMaskStartValue, duration)
                .SetUpdate(true)
                .OnComplete([this] {
                    if (PopupManager* m = Manager()) m->Despawn(this);
                });
        } else if (PopupManager* m = Manager()) {
            m->Despawn(this);
        }
    }
    if (!onStack) return;
    if (PopupManager* m = Manager()) m->QueuePop();
}

// Leaves out the fade. The stack check and the manager are both read before Despawn, so the pop
// afterwards relies on locals alone.
void PopupBase::HideImmediately() {
    const bool onStack = OnStack();
    exitStarted_ = true;
    PopupManager* m = Manager();
    if (!m) return;
    if (showEffect) m->Despawn(this);
    if (onStack) m->QueuePop();
}

// Counts only while focused: 4 s on top, 10 s without focus and 3 s on top again give 7.
void PopupBase::Update() {
    if (isFocus) timeSpent += engine::Time::unscaledDeltaTime();
}

engine::GameObject* PopupBase::BuildLook(engine::Vec2 panelSize, const std::string& title, bool withCloseButton) {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    GetRect(gameObject())->Stretch();

    Image* backdrop = CreateImage("BlackMask", gameObject(), "", engine::Color::Black().WithAlpha(blackMaskEndValue));
    backdrop->rectTransform()->Stretch();  // and it swallows taps meant for what lies below
    blackMask = backdrop;

    Image* panel = CreateImage("Panel", gameObject(), "panel", pal.panel);
    Place(panel->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, panelSize);
    targetTween = &panel->gameObject()->transform();

    if (!title.empty()) {
        titleText = CreateText("Title", panel->gameObject(), title, UiTheme::type().title, pal.text,
                               TextAnchor::MiddleCenter);
        // A panel 900 wide gets a title 740 wide, which leaves 80 units on either side.
        Place(titleText->rectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -30}, {panelSize.x - 160, 90});
    }
    if (withCloseButton) {
        closeBtn = CreateButton("BtnClose", panel->gameObject(), "", "close", pal.danger);
        Place(GetRect(closeBtn->gameObject()), {1.0f, 1.0f}, {0.5f, 0.5f}, {-70, -70}, {96, 96});
    }
    return panel->gameObject();
}

}  // namespace game
