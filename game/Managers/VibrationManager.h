#pragma once
// Haptic pulses, only while the vibration switch is on.
#include "game/Configs/GameVariables.h"
#include "game/Utils/Singleton.h"
#include "platform/services/Haptics.h"

namespace game {

class VibrationManager : public SingletonBase<VibrationManager> {
public:
    explicit VibrationManager(GameVariables* vars = nullptr) : vars(vars) {}

    // A predefined pattern: medium impact for taps and boardings, failure for a refused magnet tap.
    void Vibrate(services::HapticPattern type);
    // A plain vibration of that length and amplitude.
    void Vibrate(long milliseconds, int amplitude);

    GameVariables* vars = nullptr;  // isVibrate; without it nothing vibrates

private:
    bool On() const { return vars && vars->isVibrate.Value(); }
};

}  // namespace game
