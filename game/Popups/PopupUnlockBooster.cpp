/*
 * Builds and runs the claim screen for one newly unlocked booster. OnPush takes the booster type
 * from the push data and Init copies that booster's record into the popup, where the texts,
 * tracking names and claim read it. The claim tap sends the icon to the booster's bar button; the
 * end of that flight, or the tap itself when nothing can fly, closes the popup and unlocks the
 * booster. OnPop then asks the booster manager for the next announcement, so several unlocks on
 * one level follow one another.
 */
#include "game/Popups/PopupUnlockBooster.h"

#include "game/Boosters/BoosterBase.h"
#include "game/Managers/BoosterManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Popups/PopupBooster.h"
#include "game/UI/ClickedButton.h"
#include "game/UI/ScaleUpButton.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

void PopupUnlockBooster::Build() {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    engine::GameObject* panel = BuildLook({900, 1100}, "New Booster!", false);
    boosterIcon = CreateImage("Icon", panel, "square");
    Place(boosterIcon->rectTransform(), {0.5f, 1}, {0.5f, 0.5f}, {0, -370}, {360, 360});
    boosterIcon->SetRaycastTarget(false);
    descriptionText = CreateText("Description", panel, "", UiTheme::type().body, pal.text, TextAnchor::MiddleCenter);
    Place(descriptionText->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {760, 180});
    descriptionText->SetRaycastTarget(false);
    claimBtn = CreateButton("BtnClaim", panel, "Claim", "button", pal.primary);
    Place(GetRect(claimBtn->gameObject()), {0.5f, 0}, {0.5f, 0.5f}, {0, 170}, {520, 150});
    claimBtn->gameObject()->AddComponent<ClickedButton>();
    auto* pop = claimBtn->gameObject()->AddComponent<ScaleUpButton>();
    pop->delay = 0.3f;
}

void PopupUnlockBooster::OnSetup() {
    PopupBase::OnSetup();
    if (!vars)
        if (PopupManager* m = Manager()) vars = m->vars();
    if (claimBtn) claimBtn->onClick.AddListener([this] { UnlockBooster(); });
}

// An unknown type leaves info and hasInfo_ as they were; with hasInfo_ false, UnlockBooster finds
// no target and just closes the popup.
void PopupUnlockBooster::Init(BoosterType t) {
    const BoosterInfo* found = FindBoosterInfo(t);
    if (!found) return;
    info = *found;
    hasInfo_ = true;
    if (descriptionText) descriptionText->SetText(info.description);
    if (boosterIcon) {
        boosterIcon->SetSprite(info.bigIcon);
        // The sprite's own size replaces the 360 x 360 box set in Build.
        boosterIcon->SetNativeSize();
    }
}

void PopupUnlockBooster::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    BoosterType t{};
    if (data && data->TryGet<BoosterType>("boosterType", t)) Init(t);
    if (vars) vars->isBlockInteract = false;
    ZorvanTracking::LogShowUI("user", currentLevel->Value(), "unlock_booster_" + EnumName(type()), "ingame", "ingame",
                              "open");
}

void PopupUnlockBooster::OnPop() {
    PopFinished();
    const int level = currentLevel->Value();
    const std::string name = "unlock_booster_" + EnumName(type());
    // The close is logged before the next announcement is asked for, so the next popup's open
    // event can't come ahead of it.
    ZorvanTracking::LogShowUI("user", level, name, "ingame", "ingame", "close");
    ZorvanTracking::LogSpentTime(level, name, "ingame", "ingame", timeSpent);
    if (vars) vars->isBlockInteract = false;
    // Another booster unlocking on this level is announced next.
    if (BoosterManager* boosters = BoosterManager::Instance()) boosters->AnnounceNextUnlock();
}

void PopupUnlockBooster::UnlockBooster() {
    // Stays set once a claim has begun: a second tap during the flight would start another set of
    // tweens and unlock twice.
    if (flying_) return;
    flying_ = true;
    engine::Transform& root = transform();
    BoosterManager* boosters = BoosterManager::Instance();
    BoosterBase* target = boosters && hasInfo_ ? boosters->GetBooster(type()) : nullptr;
    engine::WeakRef<BoosterBase> targetRef(target);
    engine::WeakRef<PopupUnlockBooster> self(this);
    // By the time this runs the popup or the bar button may be gone, so both are held weakly.
    // Without the popup nothing more is done; without the button the popup still closes.
    auto finish = [self, targetRef] {
        PopupUnlockBooster* p = self.get();
        if (!p) return;
        p->Dismiss();
        if (BoosterBase* b = targetRef.get()) {
            b->Unlock();
            b->PlayUnlockEffect();
        }
        if (p->vars) p->vars->isBlockInteract = false;
    };
    if (!boosterIcon || !target) {
        finish();
        return;
    }
    engine::Transform& icon = boosterIcon->transform();
    // The icon leaves the panel first, since hiding the panel would hide it too.
    icon.SetParent(&root, true);
    if (targetTween) targetTween->gameObject()->SetActive(false);

    // kLift is 38.4 units in the popup's own space; TransformVector turns it into a world offset
    // that can be added to the button's world position.
    const engine::Vec2 lift = root.TransformVector({0, kLift});
    const engine::Vec3 to = target->transform().position() + engine::Vec3{lift.x, lift.y, 0};
    engine::Tweens::Move(icon, to, kMove).SetEase(engine::Ease::InBack).SetUpdate(true);
    engine::Tweens::Scale(icon, {0.4f, 0.4f, 0.4f}, kScale)
        .SetDelay(kScaleAt)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
    engine::ui::Image* img = boosterIcon;
    // The fade ends at 0.7 + 0.1 = 0.8 s, level with the scale (0.3 + 0.5) and after the move
    // (0.75), which is why finish hangs on it. A longer move or scale would still be running at
    // the dismissal.
    engine::Tweens::Fade(
        img, [img] { return img->color(); }, [img](engine::Color c) { img->SetColor(c); }, 0.0f, kFade)
        .SetDelay(kFadeAt)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete(finish);
}

}  // namespace game
