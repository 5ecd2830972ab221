/*
 * Builds the milestone lists once during static initialisation and offers a linear membership test
 * for them.
 */
#include "game/Configs/GameDefine.h"

#include <algorithm>

namespace game {

namespace {
// Both ends are included; a first above last gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}
// Every level to 30, then every tenth: 30 is followed by 40, and 100 is the last of 37 values.
std::vector<int> LevelTracking() {
    std::vector<int> v = Range(1, 30);
    for (int l = 40; l <= 100; l += 10) v.push_back(l);
    return v;
}
}  // namespace

const std::vector<int> GameDefine::LOG_LEVEL_TRACKING = LevelTracking();
const std::vector<int> GameDefine::LOG_COMPLETE_REWARD_ADS = Range(1, 15);
const std::vector<int> GameDefine::LOG_SHOW_ADS = {1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50};

bool GameDefine::Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace game
