#pragma once
// Stand-in for the home screen's manager until the home screen exists: selecting a
// panel only logs.
#include <string>

#include "game/Configs/GameConfigs.h"
#include "platform/engine/Log.h"

namespace game {

class HomeManager {
public:
    static void SelectPanel(HomeBtnType type) {
        engine::Debug::Log("HomeManager: SelectPanel(" + EnumName(type) + ") is not available yet; skipped");
    }
};

}  // namespace game
