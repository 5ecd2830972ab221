/*
 * Looks up clips by key and plays them on one audio source, at the shared volume times the
 * caller's multiplier. Awake fills in a missing source and clip table; Start then ties the coin
 * sound to cars moving away.
 */
#include "game/Managers/SoundManager.h"

#include "game/Objects/Car.h"
#include "platform/engine/Log.h"

namespace game {

void SoundManager::Awake() {
    if (!audioSource) audioSource = gameObject()->GetComponent<engine::AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<engine::AudioSource>();
    if (!audioClipRefsSO) audioClipRefsSO = AudioClipRefsSO::Generated();
}

void SoundManager::Start() {
    if (!vars) engine::Debug::LogWarning("SoundManager: no shared variables; sounds play at full volume");
    Car::OnMoveAway.Subscribe([this](Car*) { PlaySound(KeySound::Coin_Cash); }, this);
}

void SoundManager::PlaySound(KeySound key, bool isLoop, float volumeMultiplier) {
    if (key == KeySound::None || !audioClipRefsSO) return;
    auto clip = audioClipRefsSO->GetSound(key);
    // Returns here because the overload below treats a null clip as a request to stop the source.
    if (!clip) return;
    PlaySound(clip, isLoop, volumeMultiplier);
}

void SoundManager::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, bool isLoop,
                             float volumeMultiplier) {
    if (!audioSource) return;
    const float volume = Volume();
    if (volume == 0.0f) return;
    if (!clip) {
        audioSource->Stop();
        return;
    }
    if (!isLoop) {
        audioSource->PlayOneShot(clip, volume * volumeMultiplier);
        return;
    }
    // A loop takes over the source's own clip, volume and loop flag, whereas a one-shot only
    // passes its volume along with the call.
    audioSource->clip = clip;
    audioSource->SetVolume(volume * volumeMultiplier);
    audioSource->loop = true;
    audioSource->Play();
}

}  // namespace game
