#pragma once
// Placeholder of the sound manager: the board calls it for its one-shots; plays nothing
// until the audio task fills it in.
#include "game/Configs/GameConfigs.h"
#include "game/Managers/SingletonBase.h"

namespace game {

class SoundManager : public SingletonBase<SoundManager> {
public:
    void PlaySound(KeySound /*key*/, bool /*isLoop*/ = false, float /*volumeMultiplier*/ = 1.0f) {}
};

}  // namespace game
