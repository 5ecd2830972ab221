/*
 * Drives the sound, music, vibration and particle managers through the shared variables and game
 * events, then checks what the recording audio and haptics and the object pool took in. Sound,
 * music and effect managers are built on a sleeping object and woken by the test or its set-up, so
 * their fields are in place first. Time is stepped by hand on a fake clock, which lets a test look
 * into the middle of a fade or an effect's life. Audio and haptics are process-wide, so each test
 * that touches them must leave them as it found them. The effect tests reuse the audio set-up and
 * add a started effect manager.
 */
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "game/Effects/Effects.h"
#include "game/Managers/EffectManager.h"
#include "game/Managers/MusicManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/VibrationManager.h"
#include "game/Objects/Car.h"
#include "game/Utils/Helper.h"
#include "platform/engine/Pool.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Tween.h"

using namespace engine;
using namespace game;

namespace {

class FeedbackTest : public record_test::RecordTest {
protected:
    // Audio is static and outlives a fixture, so it is reset on the way in too: events left by an
    // earlier test would otherwise be counted here.
    FeedbackTest() { Audio::Reset(); }
    // Runs before the base destructor, so audio is reset while the engine and its objects still
    // exist.
    ~FeedbackTest() override { Audio::Reset(); }

    // Returned by value: a list taken earlier does not grow when more sounds play.
    static std::vector<AudioEvent> Events() { return Audio::recording()->events(); }
    // Makes one comparable line of an event: kind, clip name if there is one, volume to two
    // decimals, and the loop mark. A looping clip "run" at half volume gives "play run 0.50 loop";
    // a stop without a clip gives "stop 1.00". Tests compare these texts literally, so a change of
    // format breaks them all.
    static std::string Describe(const AudioEvent& e) {
        const char* kind = e.kind == AudioEvent::Kind::Play ? "play" : e.kind == AudioEvent::Kind::Stop ? "stop" : "shot";
        char vol[16];
        std::snprintf(vol, sizeof vol, "%.2f", e.volume);
        return std::string(kind) + (e.clip.empty() ? "" : " " + e.clip) + " " + vol + (e.loop ? " loop" : "");
    }
    static std::vector<std::string> Described() {
        std::vector<std::string> out;
        for (const AudioEvent& e : Events()) out.push_back(Describe(e));
        return out;
    }
    // The name is what an event reports, so it is how two clips of one key are told apart.
    static std::shared_ptr<AudioClip> Clip(const std::string& name) { return AudioClip::Tone(name, 440, 0.05f); }

    // Returns the manager still asleep. The caller sets any further fields and then activates the
    // object; until then the manager has not woken.
    template <typename M>
    M* Make(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);  // fields set before it wakes, as the scene does
        M* m = go->AddComponent<M>(vars.get());
        return m;
    }
};

TEST_F(FeedbackTest, SoundKeysTakeTheFirstRowAndMissingKeysPlayNothing) {
    auto table = std::make_shared<AudioClipRefsSO>();
    // Two rows share Car_Hit and the Win row has no clip, so duplicates and empty rows are both
    // covered.
    table->keySounds = {{KeySound::Car_Hit, Clip("first")}, {KeySound::Car_Hit, Clip("second")},
                        {KeySound::Car_Run, Clip("run")}, {KeySound::Win, nullptr}};
    SoundManager* sm = Make<SoundManager>("SoundManager");
    sm->audioClipRefsSO = table;
    // The table has to be set before this wake. Tests that set none hear clips named after their
    // keys instead.
    sm->gameObject()->SetActive(true);

    struct Row {
        KeySound key;
        bool loop;
        float mult;
        std::vector<std::string> heard;
    };
    // The multiplier shows up as the volume, 0.5 giving 0.50. The loop flag changes the kind of
    // playback: a looping sound is played on the source, the others are one-shots.
    const Row rows[] = {
        {KeySound::Car_Hit, false, 1, {"shot first 1.00"}},
        {KeySound::Car_Run, false, 0.5f, {"shot run 0.50"}},
        {KeySound::Car_Run, true, 0.5f, {"play run 0.50 loop"}},
        {KeySound::Coin_Cash, false, 1, {}},  // no row
        {KeySound::Win, false, 1, {}},        // a row without a clip
        {KeySound::None, false, 1, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(EnumName(r.key));
        // Without this, each row would also be compared with the sounds of the rows before it.
        Audio::recording()->ClearEvents();
        sm->PlaySound(r.key, r.loop, r.mult);
        EXPECT_EQ(Described(), r.heard);
    }
}

TEST_F(FeedbackTest, SoundVolumeScalesEffectsAndZeroPlaysNothing) {
    SoundManager* sm = Make<SoundManager>("SoundManager");
    sm->gameObject()->SetActive(true);
    vars->soundVolume = 0;
    sm->PlaySound(KeySound::Car_Hit);
    sm->PlaySound(KeySound::Car_Run, true, 1);
    // nullptr cannot become a KeySound, so this call takes a different overload from the two
    // above.
    sm->PlaySound(nullptr, false, 1);  // not even the stop
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(sm->audioSource->isPlaying());

    vars->soundVolume = 1;
    sm->PlaySound(KeySound::Car_Run, true, 1);
    EXPECT_TRUE(sm->audioSource->isPlaying());
    // With the volume up, the same null call does stop the running loop.
    sm->PlaySound(nullptr, false, 1);
    EXPECT_FALSE(sm->audioSource->isPlaying());
    // The events were not cleared since the start, so this list also shows that the three calls at
    // volume 0 left nothing behind.
    EXPECT_EQ(Described(), (std::vector<std::string>{"play Car_Run 1.00 loop", "stop 1.00"}));
}

TEST_F(FeedbackTest, EveryShippedSoundAndTheMusicHaveAClip) {
    auto table = AudioClipRefsSO::Generated();
    for (const auto& m : EnumTable<KeySound>::Members()) {
        if (m.value == KeySound::None) continue;
        auto clip = table->GetSound(m.value);
        // ASSERT, because the next lines dereference the clip; the streamed name tells which key
        // failed.
        ASSERT_NE(clip, nullptr) << m.name;
        EXPECT_EQ(clip->name(), m.name);
        // An effect must last between 0.03 and 1 second and the music more than 2, so an empty
        // clip or a music-length effect is caught.
        EXPECT_GT(clip->length(), 0.03f) << m.name;
        EXPECT_LT(clip->length(), 1.0f) << m.name;
    }
    auto music = table->GetMusic(KeyMusic::BGM_Ingame);
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->length(), 2.0f);
    EXPECT_EQ(table->GetMusic(KeyMusic::None), nullptr);
}

TEST_F(FeedbackTest, LevelMusicStartsSilentAndFadesUpInUnscaledTime) {
    MusicManager* mm = Make<MusicManager>("MusicManager");
    mm->gameObject()->SetActive(true);
    // Gives the manager its first frame, and with it Start, before the event is raised.
    E().StepFrames(1);
    // At time scale 0 scaled time stands still, so a fade that ran on it would stay at volume 0.
    Time::SetTimeScale(0);  // the level-start popup pauses the level
    vars->OnStartLevel.Raise();
    EXPECT_EQ(Described(), (std::vector<std::string>{"play BGM_Ingame 0.00 loop"}));
    // A quarter second in, the fade must be under way but not done. The wide bounds leave the
    // curve free; 0.3 s later, at 0.55 s in all, the volume must be exactly at its target.
    E().StepSeconds(0.25, 0.05);
    EXPECT_GT(mm->audioSource->volume(), 0.1f);
    EXPECT_LT(mm->audioSource->volume(), 0.85f);
    E().StepSeconds(0.3, 0.05);
    EXPECT_FLOAT_EQ(mm->audioSource->volume(), 0.9f);
    EXPECT_TRUE(mm->audioSource->isPlaying());
}

TEST_F(FeedbackTest, SwitchingMusicOffStopsAndOnRestartsFromSilence) {
    MusicManager* mm = Make<MusicManager>("MusicManager");
    mm->gameObject()->SetActive(true);
    E().StepFrames(1);
    vars->OnStartLevel.Raise();
    E().StepSeconds(1.0);
    // Assigning the variable is enough: the music stops within the assignment, with no frame
    // stepped before the check.
    vars->musicVolume = 0;
    EXPECT_FALSE(mm->audioSource->isPlaying());
    vars->OnStartLevel.Raise();  // a level start while off plays nothing
    mm->FadeVolume(1, 0.5f, 0);  // nor fades
    E().StepSeconds(1.0);
    // Leaves only what the switch back on causes in the list.
    Audio::recording()->ClearEvents();
    // The music comes back without another level start, again from volume 0 and with a fade.
    vars->musicVolume = 1;
    EXPECT_EQ(Described(), (std::vector<std::string>{"play BGM_Ingame 0.00 loop"}));
    E().StepSeconds(0.6);
    EXPECT_FLOAT_EQ(mm->audioSource->volume(), 0.9f);
}

TEST_F(FeedbackTest, ANewFadeReplacesTheRunningOneAndMissingMusicPlaysNothing) {
    MusicManager* mm = Make<MusicManager>("MusicManager");
    mm->gameObject()->SetActive(true);
    E().StepFrames(1);
    mm->FadeVolume(0.2f, 0.5f, 0);  // no clip yet: nothing to fade
    EXPECT_FALSE(Tweens::IsTweening(mm->audioSource));
    vars->OnStartLevel.Raise();
    E().StepSeconds(0.2);
    // Half a second of waiting and one second of fading end 1.5 s after this call; the steps below
    // add up to 1.6 s.
    mm->FadeVolume(0.3f, 1.0f, 0.5f);  // a popup lowers the music
    E().StepSeconds(0.5);
    // Left alone, the level fade would have reached 0.9 by now, 0.7 s after the level start. A
    // lower volume shows that the new call ended it at once and not when its own wait was over.
    const float held = mm->audioSource->volume();  // the first fade no longer pulls it up
    EXPECT_LT(held, 0.9f);
    E().StepSeconds(0.1);
    EXPECT_LE(mm->audioSource->volume(), held);
    E().StepSeconds(1.0);
    EXPECT_FLOAT_EQ(mm->audioSource->volume(), 0.3f);

    Audio::recording()->ClearEvents();
    // Asking for no music stops the current one, and the stop event carries the volume the source
    // had then.
    mm->PlayMusic(KeyMusic::None, true, 1);
    EXPECT_EQ(Described(), (std::vector<std::string>{"stop 0.30"}));
}

TEST_F(FeedbackTest, VibrationFollowsTheSwitch) {
    auto sink = std::make_unique<services::RecordingHaptics>();
    // Taken before the move, since Haptics owns the sink afterwards.
    services::RecordingHaptics* rec = sink.get();
    services::Haptics::Use(std::move(sink));
    VibrationManager* vm = GameObject::Create("VibrationManager")->AddComponent<VibrationManager>(vars.get());
    vars->isVibrate = true;
    vm->Vibrate(services::HapticPattern::MediumImpact);
    vm->Vibrate(40, 128);
    vars->isVibrate = false;
    vm->Vibrate(services::HapticPattern::Failure);
    vm->Vibrate(40, 128);
    vars->isVibrate = true;
    vm->Vibrate(services::HapticPattern::Failure);
    // Five calls were made and the two with the switch off must leave no trace. ASSERT guards the
    // indexing below.
    ASSERT_EQ(rec->calls().size(), 3u);
    EXPECT_EQ(rec->calls()[0].pattern, services::HapticPattern::MediumImpact);
    // The timed call is told from a pattern by this flag.
    EXPECT_FALSE(rec->calls()[1].isPattern);
    EXPECT_EQ(rec->calls()[1].milliseconds, 40);
    EXPECT_EQ(rec->calls()[2].pattern, services::HapticPattern::Failure);

    // A manager given no variables has no switch to read; it must stay quiet and not crash, so the
    // count stays at three.
    VibrationManager* unwired = GameObject::Create("Loose")->AddComponent<VibrationManager>();
    unwired->Vibrate(services::HapticPattern::MediumImpact);
    EXPECT_EQ(rec->calls().size(), 3u);
    // Takes the sink out of the process-wide Haptics; `rec` must not be used after this.
    services::Haptics::Use(nullptr);
}

class EffectTest : public FeedbackTest {
protected:
    EffectManager* effects = nullptr;
    void SetUp() override {
        effects = Make<EffectManager>("EffectManager");
        effects->gameObject()->SetActive(true);
        // One frame, so the manager has started before a test raises an event.
        E().StepFrames(1);
    }
    // Pooled objects out in play.
    static int Out(const std::string& templ) {
        // Counts by object name, which for a pooled effect is its template name. Parked objects
        // are not found by this search, so the count falls to 0 once they are back in the pool.
        int n = 0;
        for (auto* e : Engine::Get().FindObjectsOfType<ParticleEmitter>())
            if (e->gameObject()->name() == templ) ++n;
        return n;
    }
};

TEST_F(EffectTest, BurstsPlayWhereAskedAndGoBackToThePool) {
    struct Row {
        std::function<void(EffectManager&, Vec3)> show;
        const char* templ;
    };
    const Row rows[] = {
        {[](EffectManager& m, Vec3 p) { m.ShowClickCarEffect(p); }, fx::kClickCar},
        {[](EffectManager& m, Vec3 p) { m.ShowCarImpactEffect(p); }, fx::kCarImpact},
        {[](EffectManager& m, Vec3 p) { m.ShowCarDisappearEffect(p); }, fx::kCarDisappear},
        {[](EffectManager& m, Vec3 p) { m.ShowCarAppearEffect(p); }, fx::kCarAppear},
        {[](EffectManager& m, Vec3 p) { m.ShowCoinEffect(p); }, fx::kCoin},
        {[](EffectManager& m, Vec3 p) { m.ShowCoinRcvEffect(p); }, fx::kCoinRcv},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.templ);
        r.show(*effects, {1.5f, -2, -2});
        r.show(*effects, {3, 1, 1});
        ASSERT_EQ(Out(r.templ), 2);
        // The first emitter found is the one shown first, at x 1.5; this needs the earlier rows'
        // emitters to be parked.
        auto emitters = E().FindObjectsOfType<ParticleEmitter>();
        EXPECT_EQ(emitters.front()->transform().position().x, 1.5f);
        EXPECT_EQ(emitters.front()->gameObject()->parent(), nullptr);  // not the manager's child
        // Longer than any burst in the table runs.
        E().StepSeconds(1.5);
        EXPECT_EQ(Out(r.templ), 0);
        EXPECT_EQ(ObjectPool::Get().ParkedCount(r.templ), 2);
        r.show(*effects, {0, 0, 0});  // reused, not rebuilt
        // Two were parked and one is taken out again, which leaves 1; building a new object would
        // leave 2.
        EXPECT_EQ(ObjectPool::Get().ParkedCount(r.templ), 1);
        // Lets the reused burst end too, or the next row would find it as its first emitter.
        E().StepSeconds(1.5);
    }
}

TEST_F(EffectTest, ShuffleEffectStandsAtItsTemplatePlace) {
    // The place comes from the template settings and the rotation from the build function, so the
    // checks show that showing the effect keeps both.
    Templates::Global().Register("Test/Shuffle",
                                 [](GameObject* parent) {
                                     GameObject* go = GameObject::Create("Test/Shuffle", parent);
                                     go->transform().SetLocalRotation(30);
                                     go->AddComponent<ParticleEmitter>()->playOnEnable = true;
                                     go->AddComponent<ReturnWhenStopped>();
                                     return go;
                                 },
                                 TemplateSettings().Set("posX", 2.0).Set("posY", -1.0).Set("posZ", -1.0));
    effects->shuffleCarEffect = "Test/Shuffle";
    effects->ShowShuffleCarEffect();
    ParticleEmitter* e = E().FindObjectOfType<ParticleEmitter>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->transform().position().x, 2.0f);
    EXPECT_EQ(e->transform().position().y, -1.0f);
    // The rotation gets a tolerance; 2 and -1 are exact in a float and are compared directly.
    EXPECT_NEAR(e->transform().rotation(), 30.0f, 1e-4);
}

TEST_F(EffectTest, EmojiBubblesAreTakenBackAtTheNextLevelStart) {
    // The picture is drawn at random. The seed makes a run repeatable, while the check accepts any
    // name of the right set.
    engine::Random::Seed(3);
    for (int i = 0; i < 6; ++i) effects->ShowEmoji({float(i), 0, 0}, i % 2 == 0);
    std::vector<std::string> names;
    // Unlike bursts, bubbles are children of the manager. They are listed in the order shown, so
    // index i belongs to call i: even ones from the waiting set, odd ones from the sitting set.
    for (const auto& c : effects->gameObject()->children())
        if (c->activeSelf()) names.push_back(c->name());
    ASSERT_EQ(names.size(), 6u);
    for (size_t i = 0; i < names.size(); ++i) {
        const auto& set = i % 2 == 0 ? fx::EmojiWait() : fx::EmojiSit();
        EXPECT_NE(std::find(set.begin(), set.end(), names[i]), set.end()) << names[i];
    }
    // Well inside a bubble's own life, so it is the level start that takes them back and not their
    // timer.
    E().StepSeconds(0.5);
    vars->OnStartLevel.Raise();
    EXPECT_TRUE(E().FindObjectsOfType<TimedEffect>().empty());
}

TEST_F(EffectTest, EmojiBubblePopsInAndLeavesByItself) {
    effects->ShowEmoji({0, 1, 1}, true);
    TimedEffect* bubble = E().FindObjectOfType<TimedEffect>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->transform().localScale().x, 0.0f);
    // Half a second covers the pop-in from scale 0 to 1.
    E().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 1.0f);
    // 1.7 s after it was shown, the bubble must have left with nobody calling for it.
    E().StepSeconds(1.2);
    EXPECT_EQ(E().FindObjectOfType<TimedEffect>(), nullptr);
    // Reused at the next show, from scale 0 again.
    effects->ShowEmoji({0, 1, 1}, true);
    TimedEffect* again = E().FindObjectOfType<TimedEffect>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->transform().localScale().x, 0.0f);
}

TEST_F(EffectTest, EveryLeavingCarGivesOneCoinSoundAndOneCoinBurstAtTheCar) {
    SoundManager* sm = Make<SoundManager>("SoundManager");
    sm->gameObject()->SetActive(true);
    E().StepFrames(1);
    GameObject* carObject = GameObject::Create("Car");
    carObject->transform().SetPosition({2, 3, 3});
    Car* car = carObject->AddComponent<Car>();
    Audio::recording()->ClearEvents();
    // The same car is raised twice on purpose: each raise counts, and nothing is merged per car.
    Car::OnMoveAway.Raise(car);
    Car::OnMoveAway.Raise(car);
    EXPECT_EQ(Described(), (std::vector<std::string>{"shot Coin_Cash 1.00", "shot Coin_Cash 1.00"}));
    ASSERT_EQ(Out(fx::kCoin), 2);
    EXPECT_EQ(E().FindObjectOfType<ReturnWhenStopped>()->transform().position().x, 2.0f);

    // Gone managers stop listening.
    GameObject::Destroy(sm->gameObject());
    GameObject::Destroy(effects->gameObject());
    // Destroying is completed by the frame step, so the event may only be raised after it.
    E().StepFrames(1);
    Audio::recording()->ClearEvents();
    Car::OnMoveAway.Raise(car);
    EXPECT_TRUE(Events().empty());
    // The event is static and outlives this engine; a subscription left here would call a dead
    // manager in a later test.
    EXPECT_EQ(Car::OnMoveAway.Count(), 0u);
}

TEST_F(EffectTest, EffectSpritesAreRegistered) {
    // Sprites are looked up by text, so a missing name shows only at run time. EXPECT lists all
    // the missing ones in one run.
    for (const char* s : {"fx_emoji_happy", "fx_emoji_love", "fx_emoji_angry", "fx_emoji_bored"})
        EXPECT_TRUE(SpriteLibrary::Get().Has(s)) << s;
}

}  // namespace
