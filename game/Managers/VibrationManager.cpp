/*
 * Reads the switch on every call, so a change applies from the next pulse; refused pulses are
 * dropped.
 */
#include "game/Managers/VibrationManager.h"

namespace game {

void VibrationManager::Vibrate(services::HapticPattern type) {
    if (On()) services::Haptics::Play(type);
}

void VibrationManager::Vibrate(long milliseconds, int amplitude) {
    if (On()) services::Haptics::Vibrate(milliseconds, amplitude);
}

}  // namespace game
