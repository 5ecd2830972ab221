/*
 * Gives a button its click sound, optional click tracking and scale feedback; the pointer events
 * other than the click all go through ScaleTo, and a disabled component ignores every event.
 */
#include "game/UI/ClickedButton.h"

#include "game/Managers/DataManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "platform/engine/Tween.h"

namespace game {

void ClickedButton::OnPointerClick(const engine::ui::PointerEventData&) {
    if (!enabled()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(key, false, 1.0f);
    if (tracking) {
        DataManager* data = DataManager::Instance();
        // Without a DataManager the click is still tracked, with level 0.
        const int level = data ? data->playerData.saveLevelData.currentLevel : 0;
        ZorvanTracking::ClickIcon(iconName, level, screen, placement);
    }
}

void ClickedButton::ScaleTo(engine::Vec3 to) {
    if (!enabled() || !isScale) return;
    // Drops the scaling still under way, so that a quick enter and press do not leave two tweens
    // pulling at one transform.
    engine::Tweens::Kill(&transform());
    engine::Tweens::Scale(transform(), to, duration).SetUpdate(true);
}

void ClickedButton::OnPointerDown(const engine::ui::PointerEventData&) { ScaleTo(clickScale); }
// Release returns to the default scale, not the hover one, even with the pointer still over the
// button.
void ClickedButton::OnPointerUp(const engine::ui::PointerEventData&) { ScaleTo(defaultScale); }
void ClickedButton::OnPointerEnter(const engine::ui::PointerEventData&) { ScaleTo(hoverScale); }
void ClickedButton::OnPointerExit(const engine::ui::PointerEventData&) { ScaleTo(defaultScale); }

}  // namespace game
