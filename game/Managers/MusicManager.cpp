/*
 * Plays the level music through one audio source whose volume is driven by at most one fade. Level
 * starts and music volume changes arrive through the shared variables and lead to PlayLevelMusic
 * or StopMusic. Playing, fading and stopping each kill the running fade before touching the
 * source, so an old tween cannot overwrite the new volume.
 */
#include "game/Managers/MusicManager.h"

#include "platform/engine/Log.h"

namespace game {

void MusicManager::Awake() {
    // A source set from outside is kept; otherwise one on the object is used, and a new one is
    // added last.
    if (!audioSource) audioSource = gameObject()->GetComponent<engine::AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<engine::AudioSource>();
    if (!audioClipRefsSO) audioClipRefsSO = AudioClipRefsSO::Generated();
}

void MusicManager::Start() {
    if (!vars) {
        engine::Debug::LogWarning("MusicManager: no shared variables; the level music does not start by itself");
        return;
    }
    vars->OnStartLevel.Subscribe([this] { PlayLevelMusic(); }, this);
    vars->musicVolume.Subscribe(
        [this](const float& v) {
            // Any reported value above 0 starts the level music over from silence, not only a
            // change from 0.
            if (v > 0)
                PlayLevelMusic();
            else
                StopMusic();
        },
        this);
}

void MusicManager::OnDestroy() { fade_.Kill(); }

void MusicManager::PlayLevelMusic() { PlayAndFadeMusic(KeyMusic::BGM_Ingame, true, kLevelVolume, kLevelFade, 0); }

void MusicManager::PlayMusic(KeyMusic key, bool isLoop, float volumeMultiplier) {
    PlayMusic(audioClipRefsSO ? audioClipRefsSO->GetMusic(key) : nullptr, isLoop, volumeMultiplier);
}

void MusicManager::PlayMusic(const std::shared_ptr<const engine::AudioClip>& clip, bool isLoop,
                             float volumeMultiplier) {
    // Tested before the clip, so at volume 0 even a null clip leaves the source as it is.
    if (!audioSource || Volume() == 0.0f) return;
    if (!clip) {
        StopMusic();
        return;
    }
    fade_.Kill();
    audioSource->clip = clip;
    audioSource->SetVolume(Volume() * volumeMultiplier);
    audioSource->loop = isLoop;
    audioSource->Play();
}

void MusicManager::FadeVolume(float volume, float duration, float delay) {
    if (!audioSource || Volume() == 0.0f || !audioSource->clip) return;
    // Two fades on one source would fight frame by frame; the newer one wins.
    fade_.Kill();
    engine::AudioSource* src = audioSource;
    fade_ = engine::Tweens::To<float>([src] { return src->volume(); }, [src](float v) { src->SetVolume(v); }, volume,
                                      duration)
                .SetDelay(delay)
                .SetUpdate(true)
                .SetTarget(src)
                .SetLink(this);
}

void MusicManager::PlayAndFadeMusic(KeyMusic key, bool isLoop, float endVolume, float duration, float delay) {
    // The order matters: PlayMusic kills any fade and sets the clip that FadeVolume requires. The
    // multiplier 0 makes the clip begin silent.
    PlayMusic(key, isLoop, 0);
    FadeVolume(endVolume, duration, delay);
}

void MusicManager::StopMusic() {
    fade_.Kill();
    if (audioSource) audioSource->Stop();
}

}  // namespace game
