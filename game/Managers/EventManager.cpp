/*
 * Compares a UTC time with two fixed windows and stores the matching season in a static that other
 * code reads.
 */
#include "game/Managers/EventManager.h"

#include "game/Managers/TimeManager.h"

namespace game {

namespace {
// The result is dereferenced unchecked, so the parts must form a real date.
engine::DateTime At(int y, int m, int d) { return *engine::DateTime::FromParts(y, m, d); }
}  // namespace

void EventManager::CheckEvent() {
    // GetCurrentDateTime(false) is the device's UTC clock, which needs no instance.
    CheckEvent(TimeManager::DeviceUtcNow());
}

void EventManager::CheckEvent(const engine::DateTime& utcNow) {
    // The windows do not overlap, so the order of the tests does not change the result.
    if (IsHalloween(utcNow))
        BgThemeEvent = game::BgThemeEvent::Halloween;
    else if (IsThanksGiving(utcNow))
        BgThemeEvent = game::BgThemeEvent::Thanksgiving;
    else
        BgThemeEvent = game::BgThemeEvent::None;
}

bool EventManager::IsHalloween(const engine::DateTime& time) {
    return At(2024, 10, 17) <= time && time <= At(2024, 11, 1);
}

bool EventManager::IsThanksGiving(const engine::DateTime& time) {
    return At(2024, 11, 2) <= time && time <= At(2024, 12, 1);
}

}  // namespace game
