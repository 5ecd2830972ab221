#pragma once
// Base of every popup: the common entrance (panel scales up while the backdrop fades
// in), exit (backdrop fades out, then the popup is cached or destroyed), close button,
// focus and the real time spent on top. All of it runs on unscaled time, so popups
// animate over a paused level.
#include <string>

#include "game/PopupFactory/View.h"
#include "platform/engine/Curve.h"
#include "platform/engine/Events.h"
#include "platform/engine/Math.h"

namespace engine::ui {
class Image;
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class PopupBase : public View {
public:
    // ---- Settings (template settings override them, see ApplySettings) ----
    bool showEffect = false;  // entrance and exit effects; with it the popup despawns itself after a pop
    bool showCoin = false;    // the coin counter stays above this popup
    engine::Transform* targetTween = nullptr;  // the panel that scales in
    float duration = 0.3f;
    engine::AnimationCurve introCurve;  // ease of the entrance scale; the line (0,0)-(1,1)
    float blackMaskStartValue = 0.0f;
    float blackMaskEndValue = 0.85f;
    engine::ui::Image* blackMask = nullptr;  // the popup's own backdrop
    engine::ui::Button* closeBtn = nullptr;
    engine::IntVar* currentLevel = &ownLevel_;  // the stack's shared variable when it has them

    // ---- State ----
    bool isAuto = false;  // opened by the game rather than by a tap
    bool isFocus = false;
    float timeSpent = 0;  // real seconds on top since the last push

    bool IsShowEffect() const override { return showEffect; }
    bool IsShowCoin() const override { return showCoin; }
    // Only a popup that started its own exit (Dismiss, HideImmediately) since its last push;
    // one with the effect popped by someone else is despawned by the stack.
    bool DespawnsItself() const override { return showEffect && exitStarted_; }
    // Reads "keepCached", "showEffect", "showCoin", "duration", "blackMaskStartValue",
    // "blackMaskEndValue" and "introCurve" (curve JSON text) when present.
    void ApplySettings(const engine::TemplateSettings& settings) override;

    // Subclasses call these first.
    void OnSetup() override;
    void OnPush(const Data* data) override;
    void OnPop() override;
    void OnFocus() override { isFocus = true; }
    void OnFocusLost() override { isFocus = false; }

    // The entrance scale has completed.
    virtual void OnShowEffectFinish() {}
    // Closes with the exit effect and pops the top of the stack (whatever screen that is).
    virtual void Dismiss();
    // Despawns at once (with the effect setting) and pops the top of the stack.
    virtual void HideImmediately();

    void Update() override;

    // The stack this popup is on: the one that built it, else the scene's.
    PopupManager* Manager() const;

    // The common look built in code: a full-screen backdrop, a rounded panel of the given
    // size (canvas units) in the middle, and optionally a title and a close button on the
    // panel. Wires blackMask, targetTween and closeBtn; call before set-up. Content goes
    // under the returned panel.
    engine::GameObject* BuildLook(engine::Vec2 panelSize, const std::string& title = "", bool withCloseButton = true);
    engine::ui::Text* titleText = nullptr;  // made by BuildLook when a title is given

private:
    void PlayEntrance();
    bool OnStack() const;

    engine::IntVar ownLevel_{1};
    bool exitStarted_ = false;
};

}  // namespace game
