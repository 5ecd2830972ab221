#pragma once
// One parking bay (an ordinary bay or the VIP bay): its status, its looks, the
// warning blink and the point in front of it where cars arrive and leave.
#include "game/Configs/GameConfigs.h"
#include "platform/engine/Object.h"

namespace engine {
class SpriteRenderer;
class ParticleEmitter;
class SortingGroup;
class PolygonCollider2D;
}  // namespace engine

namespace game {

class ParkingSpace : public engine::Component {
public:
    static constexpr engine::Color kWarningTint{1.0f, 0.6f, 0.6f, 1.0f};

    ParkingSpaceStatus currentStatus = ParkingSpaceStatus::Lock;
    engine::GameObject* parkingLock = nullptr;
    engine::GameObject* parkingVip = nullptr;
    engine::GameObject* parkingOpen = nullptr;
    engine::SpriteRenderer* display = nullptr;
    engine::SpriteRenderer* vipDisplay = nullptr;
    bool isVipParking = false;
    engine::ParticleEmitter* vipIdleEffect = nullptr;
    engine::Transform* entrance = nullptr;
    bool isWarning = false;
    engine::SortingGroup* sortingGroup = nullptr;
    // Tap target of a locked ordinary bay (the level driver sells it for a video); on
    // only while the bay is locked.
    engine::PolygonCollider2D* lockedTouch = nullptr;

    ParkingSpaceStatus CurrentStatus() const { return currentStatus; }
    bool IsVipParking() const { return isVipParking; }

    void Lock();
    void Unlock();
    void UnlockVip();
    void ChangeSpaceStatus(ParkingSpaceStatus status);
    bool IsLock() const { return currentStatus == ParkingSpaceStatus::Lock; }
    void ActiveSortingGroup(bool isActive);
    void PlayIdleEffect(bool isPlay);
    void Warning();
    void StopWarning();

private:
    static void Show(engine::GameObject* go, bool on);
};

}  // namespace game
