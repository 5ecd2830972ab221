#pragma once
// The audio table: a clip per sound effect and per music key. A key is looked up as
// the first row with that key; a key without a row has no clip.
#include <memory>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "platform/engine/Audio.h"

namespace game {

struct Sound {
    KeySound eSound = KeySound::None;
    std::shared_ptr<const engine::AudioClip> audioClip;
};

struct Music {
    KeyMusic key = KeyMusic::None;
    std::shared_ptr<const engine::AudioClip> audioClip;
};

class AudioClipRefsSO {
public:
    std::vector<Sound> keySounds;
    std::vector<Music> keyMusics;

    // Null when the key has no row (or the row no clip).
    std::shared_ptr<const engine::AudioClip> GetSound(KeySound key) const;
    std::shared_ptr<const engine::AudioClip> GetMusic(KeyMusic key) const;

    // The shipped table: short tones and noises made in code, each on its first play.
    static std::shared_ptr<const AudioClipRefsSO> Generated();
};

}  // namespace game
