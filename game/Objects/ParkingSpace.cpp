/*
 * Keeps one bay's status, art and tap target in step. Lock, Unlock and UnlockVip each pass through
 * ChangeSpaceStatus and then choose which art object shows, while Warning and StopWarning form a
 * pair around an endless tween. Scene pointers may be null, and the step that needs one is then
 * skipped.
 */
#include "game/Objects/ParkingSpace.h"

#include "platform/engine/Physics2D.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Tween.h"

namespace game {

void ParkingSpace::Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Writing currentStatus directly would leave the tap target in its former state.
void ParkingSpace::ChangeSpaceStatus(ParkingSpaceStatus status) {
    currentStatus = status;
    if (lockedTouch) lockedTouch->SetEnabled(status == ParkingSpaceStatus::Lock);
}

void ParkingSpace::Lock() {
    ChangeSpaceStatus(ParkingSpaceStatus::Lock);
    Show(parkingOpen, false);
    Show(parkingLock, !isVipParking);
    Show(parkingVip, isVipParking);
}

void ParkingSpace::Unlock() {
    ChangeSpaceStatus(ParkingSpaceStatus::Empty);
    Show(parkingOpen, true);
    Show(parkingLock, false);
    Show(parkingVip, false);
}

// A VIP bay shows the same art locked and open, so only currentStatus tells the two apart.
void ParkingSpace::UnlockVip() {
    ChangeSpaceStatus(ParkingSpaceStatus::Empty);
    Show(parkingLock, false);
    Show(parkingOpen, false);
    Show(parkingVip, true);
}

void ParkingSpace::ActiveSortingGroup(bool isActive) {
    if (sortingGroup) sortingGroup->SetEnabled(isActive);
}

void ParkingSpace::PlayIdleEffect(bool isPlay) {
    if (!isVipParking || !vipIdleEffect) return;
    if (isPlay)
        vipIdleEffect->Play();
    else
        vipIdleEffect->Stop();
}

// The blink has no game meaning, so it runs in unscaled time: a bay opened under a
// paused popup (a revive) already blinks when the popup closes.
void ParkingSpace::Warning() {
    // A second tween on the same sprite would compete with the running one.
    if (isWarning) return;
    isWarning = true;
    engine::SpriteRenderer* r = isVipParking ? vipDisplay : display;
    if (!r) return;
    // Half a second each way, so one full blink takes a second.
    engine::Tweens::ColorTo(
        r, [r] { return r->color; }, [r](engine::Color c) { r->color = c; }, kWarningTint, 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetUpdate(true)
        .OnKill([r] { r->color = engine::Color::White(); });
}

// The white colour comes back through the tween's OnKill handler.
void ParkingSpace::StopWarning() {
    isWarning = false;
    if (display) engine::Tweens::Kill(display);
    if (vipDisplay) engine::Tweens::Kill(vipDisplay);
}

}  // namespace game
