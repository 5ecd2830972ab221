#pragma once
// The level music: starts from silence with a short fade at each level start and
// whenever the music is switched back on; stops when it is switched off.
#include <memory>

#include "game/Configs/GameVariables.h"
#include "game/SO/AudioClipRefsSO.h"
#include "game/Utils/Singleton.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Tween.h"

namespace game {

class MusicManager : public SingletonBase<MusicManager> {
public:
    static constexpr float kLevelVolume = 0.9f;
    static constexpr float kLevelFade = 0.5f;  // seconds, unscaled

    explicit MusicManager(GameVariables* vars = nullptr) : vars(vars) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlayMusic(KeyMusic key, bool isLoop, float volumeMultiplier);
    // Nothing at music volume 0; no clip stops the source.
    void PlayMusic(const std::shared_ptr<const engine::AudioClip>& clip, bool isLoop, float volumeMultiplier);
    // Tweens the source volume in unscaled time; only while music is on and a clip is set.
    // A new fade replaces one still running.
    void FadeVolume(float volume, float duration, float delay);
    void PlayAndFadeMusic(KeyMusic key, bool isLoop, float endVolume, float duration, float delay);
    void StopMusic();

    engine::AudioSource* audioSource = nullptr;              // made on wake when not given
    std::shared_ptr<const AudioClipRefsSO> audioClipRefsSO;  // the generated table when not given
    GameVariables* vars = nullptr;                           // music volume, OnStartLevel

private:
    void PlayLevelMusic();
    float Volume() const { return vars ? vars->musicVolume.Value() : 1.0f; }
    engine::Tween fade_;
};

}  // namespace game
