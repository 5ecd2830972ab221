/*
 * Shows a newly unlocked background and lets the player use it or go on. OnPush takes the
 * background from the push data, and either button ends in OnNextLevel, which shows an
 * interstitial and continues in NextLevel from its callback. chosen_ ties this together: it allows
 * one choice per push and is cleared by the next one.
 */
#include "game/Popups/PopupUnlockBg.h"

#include "game/Managers/CollectionManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace game {

void PopupUnlockBg::Build() {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    engine::GameObject* panel = BuildLook({860, 1240}, "New Background!", false);
    bgIcon = CreateImage("BgIcon", panel, "");
    Place(bgIcon->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {540, 720});
    bgIcon->SetRaycastTarget(false);
    bgName = CreateText("BgName", panel, "", UiTheme::type().title, pal.text);
    Place(bgName->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -270}, {760, 90});
    bgName->SetRaycastTarget(false);
    equipBtn = CreateButton("BtnUse", panel, "Use", "button", pal.primary);
    // Centred at -190 and 190 with a width of 340, the two buttons leave a gap of 40.
    Place(GetRect(equipBtn->gameObject()), {0.5f, 0.0f}, {0.5f, 0.5f}, {-190, 110}, {340, 140});
    nextBtn = CreateButton("BtnNext", panel, "Go on", "button", pal.secondary);
    Place(GetRect(nextBtn->gameObject()), {0.5f, 0.0f}, {0.5f, 0.5f}, {190, 110}, {340, 140});
}

void PopupUnlockBg::OnSetup() {
    PopupBase::OnSetup();
    if (!vars)
        if (PopupManager* m = Manager()) vars = m->vars();
    if (equipBtn) equipBtn->onClick.AddListener([this] { OnEquip(); });
    if (nextBtn) nextBtn->onClick.AddListener([this] { OnNext(); });
}

void PopupUnlockBg::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    chosen_ = false;
    BgCollectionData unlocked;
    if (!data || !data->TryGet("bgUnlock", unlocked)) {
        engine::Debug::LogWarning("PopupUnlockBg: pushed without a background; closed");
        // Counts as a choice already made, so a tap on either button while the popup goes away
        // does nothing.
        chosen_ = true;
        HideImmediately();
        return;
    }
    Init(unlocked);
    ZorvanTracking::LogShowUI("user", ReportedLevel(), "unlock_bg", "win", "unlock_bg", "open");
}

void PopupUnlockBg::Init(const BgCollectionData& data) {
    // Kept as a copy because OnEquip needs the name and themes after the push data may be gone.
    bg = data;
    if (bgIcon) bgIcon->SetSprite(bg.previewIcon);
    if (bgName) bgName->SetText(bg.name);
}

void PopupUnlockBg::OnEquip() {
    if (chosen_) return;
    ZorvanTracking::ClickIcon("equip_bg_" + bg.name, ReportedLevel(), "win", "unlock_bg");
    // Applied before the ad starts, so the background is in use whatever becomes of the callback.
    // Without a collection manager the flow simply goes on.
    if (CollectionManager* c = CollectionManager::Instance()) c->UseBg(bg.bgTheme, bg.bgThemeEvent);
    OnNextLevel();
}

void PopupUnlockBg::OnNext() {
    if (chosen_) return;
    ZorvanTracking::ClickIcon("next_level", ReportedLevel(), "win", "unlock_bg");
    OnNextLevel();
}

void PopupUnlockBg::OnNextLevel() {
    // Set before the ad is requested, so a second tap cannot request another one.
    chosen_ = true;
    const engine::WeakRef<PopupUnlockBg> self(this);
    ZorvanTracking::ShowInterstitial(
        ReportedLevel(), "win", "unlock_bg",
        [self] {
            if (PopupUnlockBg* p = self.get()) p->NextLevel();
        },
        0);
}

void PopupUnlockBg::NextLevel() {
    // Read before Dismiss, so nothing below depends on the popup still existing.
    GameVariables* v = vars;
    const int level = currentLevel->Value();
    Dismiss();
    const long long goHome = ZorvanSdk::RemoteConfigHelper::GetValueInt("level_go_home", 0);
    // With a configured value of 5, level 5 returns to the home state and level 6 starts playing
    // at once.
    if (static_cast<long long>(level) == goHome) {
        if (v) v->gameState = GameState::Home;
        return;
    }
    if (GameplayManager* gm = GameplayManager::Instance()) gm->StartLevel();
}

}  // namespace game
