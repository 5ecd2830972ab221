#pragma once
// One-shot sound effects by key, scaled by the shared sound volume.
#include <memory>

#include "game/Configs/GameVariables.h"
#include "game/SO/AudioClipRefsSO.h"
#include "game/Utils/Singleton.h"
#include "platform/engine/Audio.h"

namespace game {

class SoundManager : public SingletonBase<SoundManager> {
public:
    explicit SoundManager(GameVariables* vars = nullptr) : vars(vars) {}

    void Awake() override;
    void Start() override;

    // KeySound::None and keys without a row play nothing.
    void PlaySound(KeySound key, bool isLoop = false, float volumeMultiplier = 1.0f);
    // Nothing at sound volume 0; no clip stops the source; a loop replaces what the source plays.
    void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, bool isLoop, float volumeMultiplier);

    engine::AudioSource* audioSource = nullptr;  // made on wake when not given
    std::shared_ptr<const AudioClipRefsSO> audioClipRefsSO;  // the generated table when not given
    GameVariables* vars = nullptr;  // sound volume

private:
    float Volume() const { return vars ? vars->soundVolume.Value() : 1.0f; }
};

}  // namespace game
