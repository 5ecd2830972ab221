/*
 * Defines the popup identifiers and a fixed table of pointers to them. Names are used as template
 * names too, so changing a string here also changes which template a default push looks up.
 */
#include "game/PopupFactory/PopupConfig.h"

namespace game {

const View::Id PopupConfig::PopupBooster{"PopupBooster"};
const View::Id PopupConfig::PopupUnlockBooster{"PopupUnlockBooster"};
const View::Id PopupConfig::PopupShop{"PopupShop"};
const View::Id PopupConfig::PopupWin{"PopupWin"};
const View::Id PopupConfig::PopupLose{"PopupLose"};
const View::Id PopupConfig::PopupOutOfSpace{"PopupOutOfSpace"};
const View::Id PopupConfig::PopupSetting{"PopupSetting"};
const View::Id PopupConfig::PopupPolicy{"PopupPolicy"};
const View::Id PopupConfig::PopupNoAds{"PopupNoAds"};
const View::Id PopupConfig::PopupUnlockBg{"PopupUnlockBg"};
const View::Id PopupConfig::PopupHardLevel{"PopupHardLevel"};
const View::Id PopupConfig::PopupStarter{"PopupStarter"};
const View::Id PopupConfig::PopupReward{"PopupReward"};
const View::Id PopupConfig::PopupJustFun{"PopupJustFun"};
const View::Id PopupConfig::PopupLevelTarget{"PopupLevelTarget"};

// The table holds addresses, not copies, so each entry is the very object callers name. A new
// identifier needs its own entry here and a larger array size in both files.
const std::array<const View::Id*, 15>& PopupConfig::All() {
    static const std::array<const View::Id*, 15> all{
        &PopupBooster, &PopupUnlockBooster, &PopupShop,      &PopupWin,    &PopupLose,
        &PopupOutOfSpace, &PopupSetting,    &PopupPolicy,    &PopupNoAds,  &PopupUnlockBg,
        &PopupHardLevel,  &PopupStarter,    &PopupReward,    &PopupJustFun, &PopupLevelTarget};
    return all;
}

}  // namespace game
