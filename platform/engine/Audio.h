#pragma once
// Sound through our own mixer. Clips are float stereo at the mixer rate; the SDL
// backend is fed from the main thread once a frame (SDL_QueueAudio), so no audio
// callback thread touches game state. Without a device everything stays silent but
// clips still advance in time, so isPlaying ends as it would.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace engine {

constexpr int kAudioRate = 44100;
constexpr int kAudioChannels = 2;

// Generated clips make their samples on first use (a play that is heard, or
// samples()): working out every effect and the music up front cost most of the start.
class AudioClip {
public:
    enum class Wave { Sine, Square, Triangle, Saw };
    using Generator = std::function<std::vector<float>()>;

    // Interleaved stereo samples at kAudioRate.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> stereo);
    // frames stereo frames that make() yields when first needed; its result is cut
    // or padded with silence to that length.
    static std::shared_ptr<AudioClip> Deferred(std::string name, int frames, Generator make);
    // A tone with short fades at both ends (no clicks).
    static std::shared_ptr<AudioClip> Tone(std::string name, float hz, float seconds, float amplitude = 0.4f,
                                           Wave wave = Wave::Sine);
    // Frequency sweep from hz0 to hz1.
    static std::shared_ptr<AudioClip> Sweep(std::string name, float hz0, float hz1, float seconds, float amplitude = 0.4f);
    // White noise with a linear fade-out.
    static std::shared_ptr<AudioClip> Noise(std::string name, float seconds, float amplitude = 0.3f, uint32_t seed = 1);
    // Any WAV SDL reads, converted to the mixer format; nullptr (logged) on failure.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

    const std::string& name() const { return name_; }
    int frames() const { return frames_; }
    float length() const { return frames() / static_cast<float>(kAudioRate); }
    const std::vector<float>& samples() const;
    bool generated() const { return !make_; }

private:
    AudioClip(std::string name, int frames, std::vector<float> s, Generator make)
        : name_(std::move(name)), frames_(frames), samples_(std::move(s)), make_(std::move(make)) {}
    std::string name_;
    int frames_;
    mutable std::vector<float> samples_;
    mutable Generator make_;  // empty once the samples exist
};

// Live settings of one source, read by its voices while mixing.
struct SourceParams {
    float volume = 1.0f;
    bool mute = false;
};

class AudioMixer {
public:
    using VoiceId = uint64_t;
    VoiceId Start(std::shared_ptr<const AudioClip> clip, std::shared_ptr<const SourceParams> source, float gain, bool loop);
    void StopVoice(VoiceId id);
    void StopSource(const SourceParams* source);
    void SetLoop(VoiceId id, bool loop);
    bool Active(VoiceId id) const;
    int activeVoices() const { return static_cast<int>(voices_.size()); }
    void Clear() { voices_.clear(); }

    // Interleaved stereo: the sum of every voice x gain x source volume x master,
    // clamped to [-1, 1]. Finished voices are dropped.
    void Mix(float* out, int frames);
    // Moves every voice on as Mix would, without reading a sample (nobody listens).
    void Advance(int frames);
    float masterVolume = 1.0f;

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<const SourceParams> source;
        float gain;
        bool loop;
        int pos = 0;  // frame
    };
    std::vector<Voice> voices_;
    VoiceId next_ = 0;
};

struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Stop };
    Kind kind;
    std::string source;  // the source's object name
    std::string clip;    // empty for Stop
    float volume = 1;    // source volume x one-shot scale
    bool loop = false;
    int64_t frame = 0;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Once a frame with the frame's real delta: take what the device needs.
    virtual void Pump(AudioMixer& mixer, double dt) = 0;
    virtual void OnEvent(const AudioEvent& /*e*/) {}
};

// Moves the mixer along in time; nothing is mixed.
class SilentAudioBackend : public IAudioBackend {
public:
    void Pump(AudioMixer& mixer, double dt) override;

private:
    double pending_ = 0;
};

// Headless and tests: silent, and keeps every play and stop call.
class RecordingAudioBackend : public SilentAudioBackend {
public:
    void OnEvent(const AudioEvent& e) override { events_.push_back(e); }
    const std::vector<AudioEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }

private:
    std::vector<AudioEvent> events_;
};

// The sound card. When no device opens (SDL_AUDIODRIVER=dummy, no hardware) it
// logs one line and behaves as the silent backend.
class SdlAudioBackend : public IAudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    bool open() const { return device_ != 0; }
    void Pump(AudioMixer& mixer, double dt) override;
    static constexpr int kTargetQueuedFrames = 4096;  // about 90 ms

private:
    uint32_t device_ = 0;
    bool initialised_ = false;
    SilentAudioBackend silent_;
    std::vector<float> buffer_;
};

// Process-wide audio state.
class Audio {
public:
    static AudioMixer& mixer();
    // Default: a recording backend.
    static void UseBackend(std::unique_ptr<IAudioBackend> backend);
    static IAudioBackend& backend();
    static RecordingAudioBackend* recording();  // the backend, when it records
    static void Pump(double dt);
    static void Record(AudioEvent e);
    // Stops every voice and puts a fresh recording backend in place (tests).
    static void Reset();
};

// Pumps the backend at the start of each frame; added by the first AudioSource.
class AudioSystem : public EngineSystem {
public:
    void OnFrameBegin() override;
};

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;

    float volume() const { return params_->volume; }
    void SetVolume(float v);  // 0..1, applies to what is playing
    bool mute() const { return params_->mute; }
    void SetMute(bool m);

    void Play();  // the clip from the start; replaces what Play started before
    void Stop();  // also ends one-shots of this source
    void PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1.0f);
    bool isPlaying() const;  // the clip started by Play

    void Awake() override;
    void OnDisable() override { StopVoices(); }

private:
    void StopVoices();
    std::shared_ptr<SourceParams> params_ = std::make_shared<SourceParams>();
    AudioMixer::VoiceId main_ = 0;
};

}  // namespace engine
