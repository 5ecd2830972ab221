#pragma once
// PLACEHOLDER (cheat panel): the hidden panel's tap counter. The cheat panel's own work
// replaces this file; until then a tap is only logged.
#include "platform/engine/Log.h"

namespace game {

class CheatManager {
public:
    static void OnClick() { engine::Debug::Log("CheatManager: tap (no cheat panel yet)"); }
};

}  // namespace game
