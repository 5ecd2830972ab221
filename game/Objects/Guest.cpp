/*
 * Moves one pooled passenger with tweens on its own transform and passes its state on in their
 * completion callbacks. Each new walk kills the tween before it. A finished queue step clears the
 * line flag and, after a short delay, raises OnReadyToEnterCar; a finished boarding parents the
 * figure to the car and calls OnGuestEnter. The weak car reference is set when boarding starts,
 * emptied by Init and OnDespawned, and decides whether Destroy may act.
 */
#include "game/Objects/Guest.h"

#include <algorithm>
#include <cmath>

#include "game/Managers/EffectManager.h"
#include "game/Managers/GuestManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/VibrationManager.h"
#include "game/Objects/Car.h"
#include "game/Objects/GuestArt.h"
#include "game/SO/GuestSO.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAnimator.h"
#include "platform/engine/Tween.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

void Guest::Init(ObjectColor c) {
    SetSeated(false);
    transform().SetLocalScale({1, 1, 1});
    isInCar = false;
    // The path version of MoveTo does not raise this flag itself, so it has to be up from here
    // until the walk-in completes.
    isMovingInLine = true;
    isMovingToCar = false;
    car_ = {};
    if (guestAnimator) {
        // A reused figure must not come back seated or walking.
        guestAnimator->SetBool(SIT_PARAM_NAME, false);
        guestAnimator->SetBool(MOVE_PARAM_NAME, false);
    }
    ChangeColor(c);
}

void Guest::ChangeColor(ObjectColor c) {
    color = c;
    if (guestAnimator) guestAnimator->SetController(guestSO ? guestSO->GetGuestAnimation(c) : nullptr);
}

void Guest::SetDirection(Vec3 target) {
    const Vec3 p = transform().position();
    const float dx = target.x - p.x, dy = target.y - p.y;
    if (guestAnimator) {
        guestAnimator->SetFloat(HORIZONTAL_PARAM_NAME, dx);
        guestAnimator->SetFloat(VERTICAL_PARAM_NAME, dy);
        // Above 0 selects the side view. An offset of (-2, 0.5) gives 1.5 and looks sideways;
        // (0.3, -1) gives -0.7, so the sign of Vertical decides.
        guestAnimator->SetFloat(GuestArt::SIDE_PARAM_NAME, std::fabs(dx) - std::fabs(dy));
    }
    // The art faces left, so only a target clearly to the right is mirrored; an almost vertical
    // step keeps the plain picture.
    SetMirror(dx > 0.01f);
}

void Guest::MoveTo(const std::vector<Vec3>& path) {
    gameObject()->SetActive(true);
    SetMove(true);
    // A new walk replaces the one under way instead of fighting it.
    Tweens::Kill(&transform());
    // The waypoint callback below holds its own copy of the path, because it runs long after the
    // caller's vector may be gone.
    Tweens::Path(transform(), path, fastSpeed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnWaypointChange([this, path](int index) {
            // 0 at the start, k + 1 on reaching node k: the figure looks at the node ahead.
            if (index >= 0 && index < static_cast<int>(path.size())) SetDirection(path[index]);
        })
        .OnComplete([this] {
            isMovingInLine = false;
            SetMove(false);
            FaceEdgeIfNeeded();
        });
}

void Guest::MoveTo(Vec3 point) {
    gameObject()->SetActive(true);
    isMovingInLine = true;
    SetMove(true);
    Tweens::Kill(&transform());
    // With the default speed this is 2.5 * 1.8 = 4.5 units per second, so a step of 0.9 units
    // takes 0.2 seconds.
    Tweens::Move(transform(), point, speed * 1.8f)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this] {
            isMovingInLine = false;
            SetMove(false);
            FaceEdgeIfNeeded();
            // Bound to this object: a passenger sent back to the pool never announces itself.
            engine::Engine::Get().Delay(
                DELAY_TO_CAR, [this] { OnReadyToEnterCar.Raise(this); }, true, gameObject());
        });
    SetDirection(point);
}

void Guest::MoveToCar(Car* car) {
    if (!car) return;
    if (auto* s = SoundManager::Instance()) s->PlaySound(KeySound::Guest_Enter);
    if (auto* v = VibrationManager::Instance()) v->Vibrate(services::HapticPattern::MediumImpact);

    // Read before AddGuest books this passenger at the end of the method. The value is used as a
    // local position on arrival, so it is relative to the car and stays right if the car has
    // moved.
    const Vec3 seat = car->GetFreeSlotPos();
    isMovingInLine = false;  // a queue step cut short by the boarding
    isMovingToCar = true;
    SetMove(true);
    const Vec3 door = car->entrance ? car->entrance->position() : car->transform().position();
    const Vec3 target{door.x, door.y, 0};
    SetDirection(target);
    Tweens::Kill(&transform());
    // The car can disappear during the walk, so the callback holds it weakly and looks it up again
    // on arrival.
    engine::WeakRef<Car> carRef(car);
    Tweens::Move(transform(), target, speed * 2.0f)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this, carRef, seat] {
            Car* c = carRef.get();
            if (guestAnimator) guestAnimator->SetBool(SIT_PARAM_NAME, true);
            isInCar = true;
            isMovingToCar = false;
            SetMove(false);
            if (!c) return;  // the car went away under it; the board sends it back with its car
            transform().SetParent(&c->transform(), false);
            const auto it = std::find(c->guests.begin(), c->guests.end(), this);
            const bool odd = it != c->guests.end() && (it - c->guests.begin()) % 2 == 1;
            // Neighbours in boarding order get different depths: index 0 sits at z = 0, index 1 at
            // 0.1, index 2 at 0 again. A passenger missing from the list is treated as even.
            transform().SetLocalPosition({seat.x, seat.y, odd ? 0.1f : 0.0f});
            transform().SetLocalScale({1, 1, 1});
            transform().SetLocalEuler({0, 0, 0});
            SetSeated(true);
            c->OnGuestEnter(this);
        });
    // Counted at once: a car whose last seat is taken stops being a candidate now.
    car_ = car;
    car->AddGuest(this);
}

// Silent while the passenger walks. Otherwise the bubble uses the seated or the waiting anchor, or
// the passenger's own position when that anchor is not wired.
void Guest::ShowEmoji() {
    if (isMovingInLine || isMovingToCar) return;
    auto* fx = EffectManager::Instance();
    if (!fx) return;
    engine::Transform* anchor = isInCar ? emojiSit : emojiWait;
    const Vec3 at = anchor ? anchor->position() : transform().position();
    fx->ShowEmoji(at, !isInCar);
}

void Guest::Destroy() {
    if (!car_) return;  // not (or no longer) riding with the car that asks
    Tweens::Kill(&transform());
    if (auto* queue = GuestManager::Instance()) queue->RemoveGuest(this);
    engine::ObjectPool::Get().Despawn(gameObject());
}

// With the booking gone, a late Destroy from the former car stops at its first test.
void Guest::OnDespawned() { car_ = {}; }

Car* Guest::BookedCar() const { return car_.get(); }

void Guest::SetMove(bool on) {
    if (guestAnimator) guestAnimator->SetBool(MOVE_PARAM_NAME, on);
}

void Guest::SetSeated(bool seated) {
    if (!guestAnimator) return;
    // Scale and lift go on the figure's transform, not the passenger's, so the seat position and
    // unit scale set while boarding stay untouched.
    guestAnimator->transform().SetLocalScale(seated ? SIT_SCALE : STAND_SCALE);
    guestAnimator->transform().SetLocalPosition(seated ? Vec3{} : STAND_LIFT);
}

void Guest::SetMirror(bool mirrored) {
    mirrored_ = mirrored;
    if (!guestDisplay) return;
    engine::Transform& t = guestDisplay->transform();
    const Vec3 s = t.localScale();
    // Taking the absolute value first makes repeated calls harmless: the sign depends only on the
    // argument, and the size is kept.
    t.SetLocalScale({mirrored ? -std::fabs(s.x) : std::fabs(s.x), s.y, s.z});
}

void Guest::FaceEdgeIfNeeded() {
    GuestManager* queue = GuestManager::Instance();
    if (!queue || !queue->IsEdgeGuest(this)) return;
    if (guestAnimator) {
        // These are the values SetDirection would write for a target straight to the left,
        // including Side = |-1| - |0| = 1; the mirror is taken off to match.
        guestAnimator->SetFloat(HORIZONTAL_PARAM_NAME, -1);
        guestAnimator->SetFloat(VERTICAL_PARAM_NAME, 0);
        guestAnimator->SetFloat(GuestArt::SIDE_PARAM_NAME, 1);
    }
    SetMirror(false);
}

}  // namespace game
