#include "game/Managers/EventManager.h"

#include "game/Managers/TimeManager.h"

namespace game {

namespace {
engine::DateTime Day(int y, int m, int d) { return *engine::DateTime::FromParts(y, m, d); }
}  // namespace

void EventManager::CheckEvent() {
    const TimeManager* tm = TimeManager::Instance();
    const engine::DateTime now = tm ? tm->GetCurrentDateTime(false) : TimeManager::DeviceUtcNow();
    bgThemeEvent = IsHalloween(now)       ? BgThemeEvent::Halloween
                   : IsThanksGiving(now) ? BgThemeEvent::Thanksgiving
                                         : BgThemeEvent::None;
}

bool EventManager::IsHalloween(const engine::DateTime& t) { return Day(2024, 10, 17) <= t && t <= Day(2024, 11, 1); }

bool EventManager::IsThanksGiving(const engine::DateTime& t) { return Day(2024, 11, 2) <= t && t <= Day(2024, 12, 1); }

}  // namespace game
