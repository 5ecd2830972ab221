#pragma once
// PLACEHOLDER (seasons): the season now on, decided once per launch from the device's
// UTC time. The seasons' own work replaces this file.
#include "game/Configs/GameConfigs.h"
#include "platform/engine/DateTime.h"

namespace game {

class EventManager {
public:
    static inline BgThemeEvent bgThemeEvent = BgThemeEvent::None;

    static void CheckEvent();
    // Both bounds inclusive, at midnight, 2024 only.
    static bool IsHalloween(const engine::DateTime& time);
    static bool IsThanksGiving(const engine::DateTime& time);
};

}  // namespace game
