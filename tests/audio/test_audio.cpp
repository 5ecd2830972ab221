/*
 * Runs the mixer, clips, sources, the SDL backend and the haptics sink and checks what comes out
 * as plain numbers. Mixer tests pull float samples straight out of Mix, while source tests step an
 * Engine on a FakeClock and read the recorded events and the shared mixer. The recording, the
 * mixer, the time scale and the haptics sink are global, so a test that touches them puts them
 * back when it is done. Clips of one constant value keep the expected sums easy to work out by
 * hand.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Haptics.h"

using namespace engine;

namespace {

// A frame holds one sample per channel, so the vector has frames * kAudioChannels floats. The cast
// comes first so that the product is worked out in size_t.
std::shared_ptr<AudioClip> Constant(const std::string& name, float value, int frames) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(frames) * kAudioChannels, value));
}

std::vector<float> Mix(AudioMixer& m, int frames) {
    // The buffer starts at 99, far outside the clamped range, so any sample that Mix adds to or
    // leaves unwritten shows up. Silence has to be written as 0 as well.
    std::vector<float> out(static_cast<size_t>(frames) * kAudioChannels, 99.0f);
    m.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, SumsVoicesAppliesGainsAndClamps) {
    struct Case {
        const char* name;
        std::vector<float> voices;  // constant sample per voice
        float gain, sourceVolume, master;
        bool mute;
        float expect;
    };
    // Voices are summed first and then held to -1..1: 0.7 + 0.7 = 1.4 comes out as 1. The three
    // gains multiply, so 0.8 * 0.5 * 0.5 * 0.5 = 0.1.
    const Case cases[] = {
        {"single", {0.25f}, 1, 1, 1, false, 0.25f},
        {"sum", {0.25f, 0.5f}, 1, 1, 1, false, 0.75f},
        {"clamped high", {0.7f, 0.7f}, 1, 1, 1, false, 1.0f},
        {"clamped low", {-0.8f, -0.6f}, 1, 1, 1, false, -1.0f},
        {"gains multiply", {0.8f}, 0.5f, 0.5f, 0.5f, false, 0.1f},
        {"muted", {0.8f, 0.3f}, 1, 1, 1, true, 0.0f},
    };
    for (const auto& c : cases) {
        // A new mixer per case, so that no voice of an earlier case is still sounding.
        AudioMixer m;
        m.masterVolume = c.master;
        auto src = std::make_shared<SourceParams>();
        src->volume = c.sourceVolume;
        src->mute = c.mute;
        // 100 frames outlast the 10 that are mixed, so no voice ends inside the samples being
        // compared.
        for (float v : c.voices) m.Start(Constant("c", v, 100), src, c.gain, false);
        std::vector<float> out = Mix(m, 10);
        for (float s : out) ASSERT_NEAR(s, c.expect, 1e-6f) << c.name;
    }
}

TEST(AudioMixer, VoicesEndLoopAndStop) {
    AudioMixer m;
    auto src = std::make_shared<SourceParams>();
    auto once = m.Start(Constant("once", 0.5f, 4), src, 1, false);
    // Null parameters are allowed: the voice then plays at its own gain, and belongs to no source.
    auto looped = m.Start(Constant("loop", 0.25f, 3), nullptr, 1, true);
    // Output is interleaved, so frame f starts at f * kAudioChannels. Frame 3 is the last of the
    // four-frame clip and the first of the loop's second round: 0.5 + 0.25 = 0.75.
    std::vector<float> out = Mix(m, 6);
    // Frames 0-3 carry both; 4-5 only the loop, which wrapped.
    EXPECT_FLOAT_EQ(out[3 * kAudioChannels], 0.75f);
    EXPECT_FLOAT_EQ(out[5 * kAudioChannels], 0.25f);
    EXPECT_FALSE(m.Active(once));
    EXPECT_TRUE(m.Active(looped));

    m.StopVoice(looped);
    EXPECT_EQ(m.activeVoices(), 0);
    // With no voice left, Mix must still overwrite the whole buffer with zeros.
    for (float s : Mix(m, 4)) EXPECT_EQ(s, 0.0f);

    // Stopping a source ends all of its voices, nobody else's.
    m.Start(Constant("a", 0.1f, 50), src, 1, false);
    m.Start(Constant("b", 0.1f, 50), src, 1, false);
    // Started without a source, so StopSource(src.get()) must not match it.
    auto other = m.Start(Constant("c", 0.1f, 50), nullptr, 1, false);
    m.StopSource(src.get());
    EXPECT_EQ(m.activeVoices(), 1);
    EXPECT_TRUE(m.Active(other));
    // 0 is the id for "no voice": a null clip and a clip without samples both give it instead of
    // starting something.
    EXPECT_EQ(m.Start(nullptr, src, 1, false), 0u);
    EXPECT_EQ(m.Start(AudioClip::FromSamples("empty", {}), src, 1, false), 0u);
}

TEST(AudioClip, GeneratedClipsHaveTheirLengthAndStayInRange) {
    auto tone = AudioClip::Tone("beep", 440, 0.25f, 0.5f);
    auto sq = AudioClip::Tone("sq", 300, 0.1f, 0.4f, AudioClip::Wave::Square);
    auto sweep = AudioClip::Sweep("honk", 500, 300, 0.2f);
    auto noise = AudioClip::Noise("hit", 0.1f, 0.3f, 7);
    EXPECT_EQ(tone->frames(), kAudioRate / 4);
    EXPECT_NEAR(tone->length(), 0.25f, 1e-4f);
    // The lower bound catches a clip that came out silent. The upper one is the largest amplitude
    // asked for here, the tone's 0.5, plus room for rounding.
    for (const auto& c : {tone, sq, sweep, noise}) {
        float peak = 0;
        for (float s : c->samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f) << c->name();
        EXPECT_LE(peak, 0.5f + 1e-6f) << c->name();
        EXPECT_EQ(c->samples().front(), 0.0f) << c->name();  // faded in: no click
    }
    // Seed 7 again under another name: the samples must match exactly, so they depend on the seed
    // and not on the name.
    EXPECT_EQ(AudioClip::Noise("a", 0.1f, 0.3f, 7)->samples(), noise->samples());  // seeded
}

// A clip knows its frame count from its duration alone. The samples are made when something reads
// or mixes them, and generated() tells whether that has happened.
TEST(AudioClip, GeneratedClipsAreMadeWhenFirstHeard) {
    auto tone = AudioClip::Tone("beep", 440, 0.25f);
    auto sweep = AudioClip::Sweep("honk", 500, 300, 0.1f);
    EXPECT_FALSE(tone->generated());
    EXPECT_EQ(tone->frames(), kAudioRate / 4);  // known without the samples
    EXPECT_EQ(sweep->frames(), kAudioRate / 10);

    // Nobody listens headless: the voice runs its length and ends, nothing is made.
    {
        Engine engine{std::make_unique<FakeClock>()};
        Audio::Reset();
        AudioSource* src = GameObject::Create("Sound")->AddComponent<AudioSource>();
        src->clip = tone;
        src->Play();
        // 0.2 s is inside the 0.25 s clip; the next 0.1 s brings it to 0.3 s and past the end.
        engine.StepSeconds(0.2);
        EXPECT_TRUE(src->isPlaying());
        engine.StepSeconds(0.1);
        EXPECT_FALSE(src->isPlaying());
        Audio::Reset();
    }
    EXPECT_FALSE(tone->generated());

    // Mixing makes them, once, the same as reading them.
    AudioMixer m;
    m.Start(tone, nullptr, 1, false);
    // The clip has to be at least these 2000 frames long, since the loop below indexes its samples
    // by the size of the mixed buffer.
    std::vector<float> out = Mix(m, 2000);
    EXPECT_TRUE(tone->generated());
    // A second clip with the same parameters, so the mixed output is compared with samples that
    // were not made by the mixing itself.
    auto fresh = AudioClip::Tone("again", 440, 0.25f);
    const std::vector<float>& s = fresh->samples();
    ASSERT_EQ(tone->samples().size(), s.size());
    for (size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], s[i]) << i;

    // A generator that yields the wrong length is held to the length it promised.
    auto shortOne = AudioClip::Deferred("short", 100, [] { return std::vector<float>(50, 0.5f); });
    auto longOne = AudioClip::Deferred("long", 10, [] { return std::vector<float>(500, 0.5f); });
    // Lengths are promised in frames and checked in samples, at two per frame: 100 frames are 200
    // samples. The generator gave 50, so samples 0 to 49 are its own and the rest are zeros. The
    // long one is cut from 500 samples to 10 * 2 = 20.
    EXPECT_EQ(shortOne->samples().size(), 200u);
    EXPECT_EQ(shortOne->samples()[49], 0.5f);
    EXPECT_EQ(shortOne->samples()[50], 0.0f);
    EXPECT_EQ(longOne->samples().size(), 20u);
}

// Mixer a renders every step while b only advances. They must agree on which voices are left and
// on what they play next.
TEST(AudioMixer, AdvancingMovesVoicesOnAsMixingWould) {
    AudioMixer a, b;
    for (AudioMixer* m : {&a, &b}) {
        m->Start(Constant("once", 0.1f, 300), nullptr, 1, false);
        m->Start(Constant("loop", 0.2f, 250), nullptr, 1, true);
    }
    // The steps put the 300-frame voice's end inside the third one (264 frames played, then 49
    // more), and the last step is longer than the whole 250-frame loop.
    const int steps[] = {100, 150, 49, 1, 400};
    for (int n : steps) {
        Mix(a, n);
        b.Advance(n);
        EXPECT_EQ(a.activeVoices(), b.activeVoices()) << n;
        // Mixing 7 frames moves both mixers on alike, so they stay in step for the next n. The
        // totals after each pass are 107, 264, 320, 328 and 735 frames.
        EXPECT_EQ(Mix(a, 7), Mix(b, 7)) << "after " << n;  // the same positions
    }
    EXPECT_EQ(b.activeVoices(), 1);  // the loop
}

TEST(AudioClip, WavLoadsConvertedOrFailsWithALogLine) {
    // 8-bit mono at 22050 Hz, 0.1 s: becomes float stereo at the mixer rate.
    auto path = std::filesystem::temp_directory_path() / "curbside_test.wav";
    {
        // One byte per sample, so n is both the sample count and the size of the data chunk: 2205
        // / 22050 = 0.1 s.
        const int n = 2205;
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Both helpers write the value in the machine's own byte order, which is the order WAV
        // uses on a little-endian host.
        auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
        auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
        std::fwrite("RIFF", 1, 4, f);
        // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for
        // the data chunk's header, then the n samples.
        u32(36 + n);
        std::fwrite("WAVEfmt ", 1, 8, f);
        // The format chunk in order: 16 bytes long, PCM, one channel, sample rate, bytes per
        // second, bytes per frame, bits per sample. At one byte per frame the two rates are equal.
        u32(16), u16(1), u16(1), u32(22050), u32(22050), u16(1), u16(8);
        std::fwrite("data", 1, 4, f);
        u32(n);
        // 8-bit WAV samples are unsigned with silence at 128, so 200 and 56 form a square wave of
        // 72 either side of it.
        for (int i = 0; i < n; ++i) std::fputc(i % 50 < 25 ? 200 : 56, f);
        std::fclose(f);
    }
    auto clip = AudioClip::LoadWav(path.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "curbside_test.wav");
    // The tolerance leaves room for the resampler to give a few frames more or less.
    EXPECT_NEAR(clip->length(), 0.1f, 0.005f);
    std::filesystem::remove(path);

    // Capturing starts after the good load, so the line found below comes from the failing one.
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/x.wav"), nullptr);
    EXPECT_TRUE(log.Has("audio: cannot load /nonexistent/x.wav"));
}

// Two sources in a running engine. The engine is declared first because members are built in order
// and the GameObjects are created right after it. Both sources exist before SetUp resets the audio
// state, and the raw pointers do not own them.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { Audio::Reset(); }
    void TearDown() override { Audio::Reset(); }
    // Goes through Audio::recording() on each call rather than keeping a reference from before the
    // reset.
    const std::vector<AudioEvent>& Events() { return Audio::recording()->events(); }

    Engine engine{std::make_unique<FakeClock>()};
    AudioSource* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    AudioSource* sfx = GameObject::Create("Sound")->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, RecordsCallsAndRunsInRealTime) {
    auto bgm = AudioClip::Tone("bgm", 220, 1.0f);
    auto coin = AudioClip::Tone("coin", 880, 0.1f);
    music->clip = bgm;
    music->loop = true;
    music->SetVolume(0.9f);
    music->Play();
    sfx->SetVolume(0.5f);
    sfx->PlayOneShot(coin, 0.5f);
    sfx->PlayOneShot(nullptr);  // nothing

    // A null one-shot leaves no event, so there are two and not three. ASSERT, because the lines
    // below index the list.
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0].kind, AudioEvent::Kind::Play);
    EXPECT_EQ(Events()[0].source, "Music");
    EXPECT_EQ(Events()[0].clip, "bgm");
    EXPECT_TRUE(Events()[0].loop);
    EXPECT_FLOAT_EQ(Events()[0].volume, 0.9f);
    EXPECT_EQ(Events()[1].kind, AudioEvent::Kind::PlayOneShot);
    // A one-shot is recorded at the source's volume times its own scale: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(Events()[1].volume, 0.25f);
    EXPECT_EQ(Audio::mixer().activeVoices(), 2);

    // Audio runs on real time: a paused game does not hold sounds back.
    Time::SetTimeScale(0);
    engine.StepSeconds(0.2);
    EXPECT_EQ(Audio::mixer().activeVoices(), 1);  // the one-shot is over
    // Twice the length of the one-second clip, so only looping can keep it playing.
    engine.StepSeconds(2.0);
    EXPECT_TRUE(music->isPlaying());  // looping
    // The time scale is global and would otherwise stay at 0 for the tests that follow.
    Time::SetTimeScale(1);

    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Events().back().kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(Events().back().frame, Time::frameCount());
}

TEST_F(AudioSourceTest, PlayEndsReplacesAndStopsOneShots) {
    auto clip = AudioClip::Tone("run", 300, 0.1f);
    sfx->clip = clip;
    sfx->Play();
    EXPECT_TRUE(sfx->isPlaying());
    engine.StepSeconds(0.05);
    sfx->Play();  // restarts; one voice, not two
    EXPECT_EQ(Audio::mixer().activeVoices(), 1);
    // Counted from the restart, 0.12 s is past the 0.1 s clip.
    engine.StepSeconds(0.12);
    EXPECT_FALSE(sfx->isPlaying());

    sfx->PlayOneShot(clip);
    sfx->PlayOneShot(clip);
    EXPECT_FALSE(sfx->isPlaying());  // one-shots are not "the" clip
    // Stop ends the one-shots too, although isPlaying() does not count them.
    sfx->Stop();
    EXPECT_EQ(Audio::mixer().activeVoices(), 0);

    sfx->clip = nullptr;
    sfx->Play();  // records the call, plays nothing
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_EQ(Events().back().clip, "");
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyToWhatIsPlaying) {
    sfx->clip = Constant("c", 0.5f, kAudioRate);
    sfx->loop = true;
    sfx->Play();
    // Eight floats for the four frames mixed below. Mixing by hand, without stepping the engine,
    // shows that a setter reaches a voice that has already started: 0.5 * 0.5 = 0.25.
    std::vector<float> out(8);
    sfx->SetVolume(0.5f);
    Audio::mixer().Mix(out.data(), 4);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    sfx->SetMute(true);
    Audio::mixer().Mix(out.data(), 4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_TRUE(sfx->isPlaying());  // muted, still playing
    // The setter holds the volume to 1 at most, so 3 is stored as 1.
    sfx->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(sfx->volume(), 1.0f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceSilencesIt) {
    auto clip = AudioClip::Tone("loop", 200, 0.5f);
    sfx->clip = clip;
    sfx->loop = true;
    sfx->Play();
    music->clip = clip;
    music->Play();
    sfx->gameObject()->SetActive(false);
    EXPECT_FALSE(sfx->isPlaying());
    sfx->PlayOneShot(clip);  // recorded, but an inactive source is silent
    // The one voice left is the music's; the disabled source lost its own at once, without a frame
    // step.
    EXPECT_EQ(Audio::mixer().activeVoices(), 1);
    GameObject::Destroy(music->gameObject());
    // The destruction is given one frame to take effect. That is far less than the 0.5 s clip, so
    // the voice cannot simply have run out.
    engine.StepFrames(1);
    EXPECT_EQ(Audio::mixer().activeVoices(), 0);
}

TEST(SdlAudio, WithoutADeviceItIsSilentAndQuiet) {
    // Must be set before the backend is constructed, since SDL picks its driver from this variable
    // when it opens audio.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        // The block ends the backend while the variable is still set and the log is still
        // captured, so anything it logged on closing would count below.
        SdlAudioBackend backend;
        EXPECT_FALSE(backend.open());
        AudioMixer m;
        auto id = m.Start(Constant("c", 0.5f, kAudioRate / 10), nullptr, 1, false);
        // 0.05 s leaves half of the 0.1 s clip; another 0.06 s makes 0.11 s and ends it.
        backend.Pump(m, 0.05);
        EXPECT_TRUE(m.Active(id));
        backend.Pump(m, 0.06);  // time still passes for the clip
        EXPECT_FALSE(m.Active(id));
    }
    unsetenv("SDL_AUDIODRIVER");
    // One line for the whole life of the backend: neither Pump call may repeat the complaint.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Has("audio: no audio device"));
}

// ---- haptics ----

TEST(Haptics, RecordsPatternsAndCheckedVibrations) {
    auto sink = std::make_unique<services::RecordingHaptics>();
    // Use takes ownership of the sink, so a plain pointer is kept to read the calls back.
    auto* rec = sink.get();
    services::Haptics::Use(std::move(sink));
    services::Haptics::Play(services::HapticPattern::MediumImpact);
    services::Haptics::Play(services::HapticPattern::Failure);
    services::Haptics::Vibrate(40, 128);
    services::Haptics::Vibrate(30, 999);  // clamped
    services::Haptics::Vibrate(20);       // device default
    services::Haptics::Vibrate(0, 100);   // dropped
    services::Haptics::Vibrate(-5, 100);  // dropped

    const auto& c = rec->calls();
    // Seven calls were made and the two with a duration of 0 or less were dropped, which puts the
    // clamped one at index 3 and the default one at index 4.
    ASSERT_EQ(c.size(), 5u);
    EXPECT_TRUE(c[0].isPattern);
    EXPECT_STREQ(services::HapticPatternName(c[0].pattern), "MediumImpact");
    EXPECT_STREQ(services::HapticPatternName(c[1].pattern), "Failure");
    EXPECT_FALSE(c[2].isPattern);
    EXPECT_EQ(c[2].milliseconds, 40);
    EXPECT_EQ(c[2].amplitude, 128);
    EXPECT_EQ(c[3].amplitude, 255);
    EXPECT_EQ(c[4].amplitude, services::Haptics::kDefaultAmplitude);

    // The recorder is given up here, so rec and c must not be read after this line.
    services::Haptics::Use(nullptr);  // back to the desktop's no-op sink
    EXPECT_NE(dynamic_cast<services::NoopHaptics*>(&services::Haptics::sink()), nullptr);
    services::Haptics::Play(services::HapticPattern::Failure);
}

}  // namespace
