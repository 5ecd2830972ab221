/*
 * Builds sound clips, mixes them into float samples and feeds these to the sound device. Sources
 * start voices in one process-wide mixer and report events to the current backend; once a frame
 * AudioSystem pumps that backend, which draws on the mixer. The SDL backend mixes as much as its
 * queue lacks, while the silent one only moves the voices on, so that sounds still end on time.
 * The mixer takes no lock: the device has no callback, and mixing happens on the thread that
 * pumps.
 */
#include "platform/engine/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/engine/Log.h"

namespace engine {

// ---- clips ----

namespace {
// 5 ms fades keep generated tones from clicking.
void Envelope(std::vector<float>& s, int frames) {
    // Half the length is the limit, so the two ramps never overlap: 10 frames fade over 5 at each
    // end, with gains 0, 0.2, 0.4, 0.6 and 0.8 inwards. A single frame is left as it is.
    int fade = std::min(frames / 2, kAudioRate / 200);
    for (int i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / fade;
        for (int c = 0; c < kAudioChannels; ++c) {
            s[i * kAudioChannels + c] *= g;
            s[(frames - 1 - i) * kAudioChannels + c] *= g;
        }
    }
}

// Rounds to the nearest frame; a negative length becomes an empty clip.
int FramesFor(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kAudioRate))); }

float WaveAt(AudioClip::Wave w, double phase) {  // phase in cycles
    // Keeps the position within the cycle, from 0 up to but not including 1, for negative phases
    // too. The triangle then runs from -1 at 0 through 0 at 0.25 to 1 at 0.5 and back.
    double f = phase - std::floor(phase);
    switch (w) {
        case AudioClip::Wave::Sine: return static_cast<float>(std::sin(2 * M_PI * f));
        case AudioClip::Wave::Square: return f < 0.5 ? 1.0f : -1.0f;
        case AudioClip::Wave::Triangle: return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        case AudioClip::Wave::Saw: return static_cast<float>(2 * f - 1);
    }
    return 0;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> stereo) {
    // Drops an incomplete last frame: with two channels, 7 values become 6, or 3 frames.
    stereo.resize(stereo.size() - stereo.size() % kAudioChannels);
    const int frames = static_cast<int>(stereo.size() / kAudioChannels);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frames, std::move(stereo), nullptr));
}

// The length is fixed now, but the samples are made only when first read, so a clip that is never
// mixed costs no synthesis. Without a generator the clip is silence of that length.
std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int frames, Generator make) {
    frames = std::max(0, frames);
    if (!make) return FromSamples(std::move(name), std::vector<float>(static_cast<size_t>(frames) * kAudioChannels));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frames, {}, std::move(make)));
}

const std::vector<float>& AudioClip::samples() const {
    if (make_) {
        // The generator is moved out and cleared before it runs, so it runs once and its captures
        // are freed afterwards.
        Generator make = std::move(make_);
        make_ = nullptr;
        samples_ = make();
        // The mixer indexes by frames(), so the data must match that length whatever the generator
        // returned.
        samples_.resize(static_cast<size_t>(frames_) * kAudioChannels, 0.0f);
    }
    return samples_;
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float hz, float seconds, float amplitude, Wave wave) {
    const int n = FramesFor(seconds);
    return Deferred(std::move(name), n, [n, hz, amplitude, wave] {
        std::vector<float> s(static_cast<size_t>(n) * kAudioChannels);
        for (int i = 0; i < n; ++i) {
            // The phase is computed from the frame index instead of summed, so rounding errors do
            // not build up over a long tone.
            float v = amplitude * WaveAt(wave, static_cast<double>(hz) * i / kAudioRate);
            for (int c = 0; c < kAudioChannels; ++c) s[i * kAudioChannels + c] = v;
        }
        Envelope(s, n);
        return s;
    });
}

std::shared_ptr<AudioClip> AudioClip::Sweep(std::string name, float hz0, float hz1, float seconds, float amplitude) {
    const int n = FramesFor(seconds);
    return Deferred(std::move(name), n, [n, hz0, hz1, amplitude] {
        std::vector<float> s(static_cast<size_t>(n) * kAudioChannels);
        double phase = 0;
        for (int i = 0; i < n; ++i) {
            // The pitch changes every frame, so the phase is summed to keep the wave unbroken.
            // From 200 to 400 Hz over 5 frames the steps are 200, 250, 300, 350 and 400; a single
            // frame would divide by zero without the test.
            double hz = hz0 + (hz1 - hz0) * (n > 1 ? static_cast<double>(i) / (n - 1) : 0.0);
            phase += hz / kAudioRate;
            float v = amplitude * WaveAt(Wave::Sine, phase);
            for (int c = 0; c < kAudioChannels; ++c) s[i * kAudioChannels + c] = v;
        }
        Envelope(s, n);
        return s;
    });
}

std::shared_ptr<AudioClip> AudioClip::Noise(std::string name, float seconds, float amplitude, uint32_t seed) {
    const int n = FramesFor(seconds);
    return Deferred(std::move(name), n, [n, amplitude, seed] {
        std::vector<float> s(static_cast<size_t>(n) * kAudioChannels);
        // A xorshift generator that starts at 0 stays at 0, hence the 1. The same seed gives the
        // same noise.
        uint32_t x = seed ? seed : 1;
        for (int i = 0; i < n; ++i) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            // The top 24 bits are scaled to the range from -1 up to just under 1, where 8388608
            // gives 0, and the last factor fades the noise out linearly.
            float v = amplitude * ((x >> 8) * (2.0f / 16777216.0f) - 1.0f) * (1.0f - static_cast<float>(i) / n);
            for (int c = 0; c < kAudioChannels; ++c) s[i * kAudioChannels + c] = v;
        }
        Envelope(s, n);
        return s;
    });
}

// Returns null after logging one line when the file cannot be read or converted.
std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
        Debug::LogError("audio: cannot load " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kAudioChannels, kAudioRate) < 0) {
        Debug::LogError("audio: unsupported format in " + path + ": " + SDL_GetError());
        SDL_FreeWAV(buf);
        return nullptr;
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate size, len
    // times len_mult.
    std::vector<Uint8> work(static_cast<size_t>(len) * std::max(1, cvt.len_mult));
    std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Debug::LogError("audio: cannot convert " + path + ": " + SDL_GetError());
        return nullptr;
    }
    // The converted length is in len_cvt; if nothing needed converting, the original length
    // stands.
    int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
    std::vector<float> s(static_cast<size_t>(bytes) / sizeof(float));
    std::memcpy(s.data(), work.data(), s.size() * sizeof(float));
    // The clip is named after the file without its folders: "sfx/hit.wav" becomes "hit.wav".
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    return FromSamples(name, std::move(s));
}

// ---- mixer ----

AudioMixer::VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, std::shared_ptr<const SourceParams> source,
                                      float gain, bool loop) {
    // 0 means that no voice was started, and Active(0) is false, so callers can store the result
    // unchecked. Refusing empty clips also means that a looping voice always has a frame to wrap
    // to.
    if (!clip || clip->frames() == 0) return 0;
    voices_.push_back({++next_, std::move(clip), std::move(source), gain, loop});
    return next_;
}

void AudioMixer::StopVoice(VoiceId id) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

// Matches by address, so it ends everything started with these parameters, one-shots included.
void AudioMixer::StopSource(const SourceParams* source) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [source](const Voice& v) { return v.source.get() == source; }),
                  voices_.end());
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    for (auto& v : voices_)
        if (v.id == id) v.loop = loop;
}

bool AudioMixer::Active(VoiceId id) const {
    return id && std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

// Overwrites out with the sum of all voices and moves them on by the same number of frames. The
// sum is clamped only at the end, so two voices at 0.7 give 1.0.
void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * kAudioChannels, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples();
        const int len = v.clip->frames();
        float g = v.gain * masterVolume;
        // A muted voice still advances, so after unmuting it is where it would have been. Volume
        // is read once per call and does not change what was mixed earlier.
        if (v.source) g *= v.source->mute ? 0.0f : v.source->volume;
        for (int i = 0; i < frames; ++i) {
            // Wrapping before the read lets a loop cross its end within one block: a 100-frame
            // clip at 90 asked for 30 frames plays 90 to 99, then 0 to 19.
            if (v.pos >= len) {
                if (!v.loop) break;
                v.pos = 0;
            }
            for (int c = 0; c < kAudioChannels; ++c) out[i * kAudioChannels + c] += s[v.pos * kAudioChannels + c] * g;
            ++v.pos;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.loop && v.pos >= v.clip->frames(); }),
                  voices_.end());
    for (size_t i = 0, n = static_cast<size_t>(frames) * kAudioChannels; i < n; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Moves voices as Mix does but never reads samples, so deferred clips are not generated just to
// keep time.
void AudioMixer::Advance(int frames) {
    if (frames <= 0) return;
    for (Voice& v : voices_) {
        const int len = v.clip->frames();
        if (v.loop && len > 0) {
            // The 64-bit sum cannot overflow. With 100 frames, 90 plus 30 lands on 20, as in Mix.
            v.pos = static_cast<int>((static_cast<int64_t>(v.pos) + frames) % len);
        } else {
            v.pos = static_cast<int>(std::min<int64_t>(len, static_cast<int64_t>(v.pos) + frames));
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.loop && v.pos >= v.clip->frames(); }),
                  voices_.end());
}

// ---- backends ----

void SilentAudioBackend::Pump(AudioMixer& mixer, double dt) {
    // The fraction of a frame is carried over, or short sounds would drift: at 100.4 frames a
    // pump, the first three advance 100, 100 and 101. A negative dt counts as zero.
    pending_ += std::max(0.0, dt) * kAudioRate;
    int frames = static_cast<int>(pending_);
    pending_ -= frames;
    mixer.Advance(frames);
}

namespace {
uint32_t OpenDevice() {
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioChannels;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    // Allowing no changes makes SDL convert to the device's own format, so have need not be looked
    // at. The result is 0 on failure.
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    // A driver named in the environment is the only one tried. initialised_ is set even if no
    // device opens, so that the destructor shuts the subsystem down.
    const char* forced = SDL_getenv("SDL_AUDIODRIVER");
    if (forced && *forced) {
        if (SDL_AudioInit(nullptr) == 0) {
            initialised_ = true;
            device_ = OpenDevice();
        }
    } else {
        // Try each driver ourselves: without a sound card, libasound prints its own
        // errors on stderr, so ALSA and sndio (over ALSA here) need /dev/snd.
        std::error_code ec;
        const bool soundCards = std::filesystem::exists("/dev/snd", ec);
        for (int i = 0; i < SDL_GetNumAudioDrivers() && !device_; ++i) {
            std::string name = SDL_GetAudioDriver(i);
            // The disk and dummy drivers would open without making a sound and end the search too
            // early.
            if (name == "disk" || name == "dummy" || ((name == "alsa" || name == "sndio") && !soundCards)) continue;
            if (SDL_AudioInit(name.c_str()) != 0) continue;
            device_ = OpenDevice();
            if (device_) {
                initialised_ = true;
            } else {
                // Shuts this driver down before the next is tried; initialised_ stays false, so
                // the destructor does not quit a second time.
                SDL_AudioQuit();
            }
        }
    }
    if (!device_) {
        const char* err = SDL_GetError();
        Debug::Log(std::string("audio: no audio device") + (err && *err ? std::string(" (") + err + ")" : "") +
                   "; sound is off");
        return;
    }
    // SDL opens devices paused, and queued sound would not play until this call.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_AudioQuit();
}

void SdlAudioBackend::Pump(AudioMixer& mixer, double dt) {
    // Voices still have to move on and finish without a device, or isPlaying would stay true for
    // good.
    if (!device_) {
        silent_.Pump(mixer, dt);
        return;
    }
    const int bytesPerFrame = static_cast<int>(sizeof(float)) * kAudioChannels;
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_)) / bytesPerFrame;
    // Tops the queue up to its target, so the device's own pace drives the mixer and dt is not
    // used. What is already queued is heard as it was mixed, even after a stop.
    int need = kTargetQueuedFrames - queued;
    if (need <= 0) return;
    buffer_.resize(static_cast<size_t>(need) * kAudioChannels);
    mixer.Mix(buffer_.data(), need);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(need * bytesPerFrame));
}

// ---- process-wide ----

namespace {
struct AudioState {
    AudioMixer mixer;
    // A backend is in place from the start, so audio calls made before the runner chooses one have
    // somewhere to go.
    std::unique_ptr<IAudioBackend> backend = std::make_unique<RecordingAudioBackend>();
};
AudioState& State() {
    static AudioState s;
    return s;
}
}  // namespace

AudioMixer& Audio::mixer() { return State().mixer; }
void Audio::UseBackend(std::unique_ptr<IAudioBackend> b) {
    // Null selects the recording backend, so backend() can always dereference. The old backend is
    // destroyed here, which closes its device.
    State().backend = b ? std::move(b) : std::make_unique<RecordingAudioBackend>();
}
IAudioBackend& Audio::backend() { return *State().backend; }
RecordingAudioBackend* Audio::recording() { return dynamic_cast<RecordingAudioBackend*>(State().backend.get()); }
void Audio::Pump(double dt) { State().backend->Pump(State().mixer, dt); }
void Audio::Record(AudioEvent e) {
    // Without an engine the event keeps the frame number it was passed with.
    if (Engine* en = Engine::Current()) e.frame = en->timeState.frameCount;
    State().backend->OnEvent(e);
}
void Audio::Reset() {
    State().mixer.Clear();
    State().mixer.masterVolume = 1.0f;
    State().backend = std::make_unique<RecordingAudioBackend>();
}

// Unscaled time keeps sounds running at normal speed when game time is slowed or stopped.
void AudioSystem::OnFrameBegin() { Audio::Pump(Time::unscaledDeltaTime()); }

// ---- source ----

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() { StopVoices(); }

void AudioSource::Awake() { Engine::Get().System<AudioSystem>(); }

void AudioSource::StopVoices() {
    Audio::mixer().StopSource(params_.get());
    main_ = 0;
}

// The parameters are shared with the voices already started, so a change reaches sounds that are
// playing.
void AudioSource::SetVolume(float v) { params_->volume = mathf::Clamp01(v); }
void AudioSource::SetMute(bool m) { params_->mute = m; }

void AudioSource::Play() {
    // Playing again restarts the main sound instead of layering it; one-shots go on.
    Audio::mixer().StopVoice(main_);
    main_ = 0;
    // The event is recorded before the checks, so the record also shows requests that made no
    // sound because the clip was missing or the source inactive.
    Audio::Record({AudioEvent::Kind::Play, gameObject() ? gameObject()->name() : "", clip ? clip->name() : "",
                   volume(), loop});
    if (!clip || !isActiveAndEnabled()) return;
    // The gain is 1 because the mixer applies the volume from params_; passing it here would count
    // it twice.
    main_ = Audio::mixer().Start(clip, params_, 1.0f, loop);
}

void AudioSource::Stop() {
    Audio::Record({AudioEvent::Kind::Stop, gameObject() ? gameObject()->name() : "", "", volume(), false});
    StopVoices();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    if (!c) return;
    Audio::Record({AudioEvent::Kind::PlayOneShot, gameObject() ? gameObject()->name() : "", c->name(),
                   volume() * volumeScale, false});
    if (!isActiveAndEnabled()) return;
    // The id is dropped, so one-shots can overlap and do not count in isPlaying, but Stop still
    // ends them through params_.
    Audio::mixer().Start(std::move(c), params_, volumeScale, false);
}

bool AudioSource::isPlaying() const {
    // Turns false once the mixer has used the clip up, which can be slightly before the queued end
    // is heard.
    return Audio::mixer().Active(main_);
}

}  // namespace engine
