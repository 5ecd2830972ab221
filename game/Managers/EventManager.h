#pragma once
// Which season is on, decided once per launch from the device's UTC clock. The
// windows are fixed dates of 2024, both ends inclusive; no season is on in any other
// year, nor on 1 November 2024 after midnight.
#include "game/Configs/GameConfigs.h"
#include "platform/engine/DateTime.h"

namespace game {

class EventManager {
public:
    // The season now on; None until CheckEvent runs.
    static inline game::BgThemeEvent BgThemeEvent = game::BgThemeEvent::None;

    // From TimeManager's device UTC time.
    static void CheckEvent();
    static void CheckEvent(const engine::DateTime& utcNow);
    static bool IsHalloween(const engine::DateTime& time);
    static bool IsThanksGiving(const engine::DateTime& time);
    static void Reset() { BgThemeEvent = game::BgThemeEvent::None; }
};

}  // namespace game
