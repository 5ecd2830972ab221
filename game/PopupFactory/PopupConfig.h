#pragma once
// The popup identifiers; each name is also the name of the popup's template.
#include <array>

#include "game/PopupFactory/View.h"

namespace game {

struct PopupConfig {
    static const View::Id PopupBooster;
    static const View::Id PopupUnlockBooster;
    static const View::Id PopupShop;
    static const View::Id PopupWin;
    static const View::Id PopupLose;
    static const View::Id PopupOutOfSpace;
    static const View::Id PopupSetting;
    static const View::Id PopupPolicy;
    static const View::Id PopupNoAds;
    static const View::Id PopupUnlockBg;
    static const View::Id PopupHardLevel;
    static const View::Id PopupStarter;
    static const View::Id PopupReward;
    static const View::Id PopupJustFun;
    static const View::Id PopupLevelTarget;

    // Every identifier, in the order above (template registration, checks).
    static const std::array<const View::Id*, 15>& All();
};

}  // namespace game
