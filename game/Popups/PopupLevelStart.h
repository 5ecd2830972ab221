#pragma once
// The popups that announce a level before play: the hard-level banner (hard and super
// hard levels only), which closes into the target popup while staying visible behind
// it, and the target popup, which counts the level's passengers up from 0 and closes
// itself when its animation ends. All timings are unscaled: they run over the paused level.
#include <string>

#include "game/Popups/PopupBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Events.h"
#include "platform/engine/Routine.h"

namespace engine {
class Templates;
namespace ui {
class SkeletonGraphic;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class TweenNumber;

class PopupHardLevel : public PopupBase {
public:
    static constexpr float kTextFadeInDelay = 0.2f, kTextFadeIn = 0.4f;
    static constexpr float kTextFadeOutDelay = 1.2f, kTextFadeOut = 0.3f;
    static constexpr float kAnimFadeDelay = 0.1f, kAnimFade = 0.3f;
    static constexpr float kPlayDelay = 0.1f;
    static constexpr float kClipLength = 2.0f;  // the banner clip in the template

    engine::ui::SkeletonGraphic* anim = nullptr;
    engine::ui::Text* contentText = nullptr;
    std::string hardMat = "hard";
    std::string superHardMat = "superhard";

    void Build();
    void OnPush(const Data* data) override;
    void OnPop() override;

private:
    engine::DelayHandle playCall_;
};

class PopupLevelTarget : public PopupBase {
public:
    static constexpr float kClipLength = 2.4f;  // the target clip in the template

    engine::ui::SkeletonGraphic* anim = nullptr;
    engine::ui::Text* guestCount = nullptr;
    TweenNumber* tweenNumber = nullptr;
    engine::BoolVar* isPauseGame = nullptr;  // the stack's shared flag
    engine::WeakRef<engine::GameObject> popupHardLevel;
    int count = 0;

    void Build();
    void OnSetup() override;
    void OnPush(const Data* data) override;
    void OnPop() override;
    void OnShowEffectFinish() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine IeAnimation();
    void ClearPause();
};

// The two popups' templates under the stack's popup folder.
void RegisterLevelStartPopups(engine::Templates& templates, const std::string& folder = "Popups");

}  // namespace game
