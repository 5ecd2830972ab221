/*
 * Looks up audio clips by key and supplies a ready table whose sounds are computed rather than
 * loaded. Generated fills that table from single tones, sweeps and noise, joined by Chain one
 * after the other or mixed by Layer. Both helpers work out the length at once but leave the
 * samples for later, so setting up the table stays cheap. A joined clip holds shared pointers to
 * its parts and reads their samples when its own are made.
 */
#include "game/SO/AudioClipRefsSO.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

std::shared_ptr<const engine::AudioClip> AudioClipRefsSO::GetSound(KeySound key) const {
    // The first entry with the key wins, so a later duplicate would never be played. A key without
    // an entry gives null, which callers must expect.
    for (const Sound& s : keySounds)
        if (s.eSound == key) return s.audioClip;
    return nullptr;
}

std::shared_ptr<const engine::AudioClip> AudioClipRefsSO::GetMusic(KeyMusic key) const {
    for (const Music& m : keyMusics)
        if (m.key == key) return m.audioClip;
    return nullptr;
}

namespace {

using engine::AudioClip;
using Clip = std::shared_ptr<AudioClip>;
using Wave = AudioClip::Wave;

// Equal temperament from A4 = 440 Hz, in semitones.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// One clip after the other. Like the parts, made when first played.
Clip Chain(const std::string& name, const std::vector<Clip>& parts) {
    // The length is needed up front, and asking for frames() doesn't touch the samples.
    int frames = 0;
    for (const Clip& c : parts) frames += c->frames();
    return AudioClip::Deferred(name, frames, [parts] {
        std::vector<float> out;
        for (const Clip& c : parts) out.insert(out.end(), c->samples().begin(), c->samples().end());
        return out;
    });
}

// Both at once; the longer one sets the length.
Clip Layer(const std::string& name, const Clip& a, const Clip& b) {
    return AudioClip::Deferred(name, std::max(a->frames(), b->frames()), [a, b] {
        // Filled with zeros, so past the end of the shorter clip the longer one sounds alone.
        std::vector<float> out(std::max(a->samples().size(), b->samples().size()), 0.0f);
        for (size_t i = 0; i < a->samples().size(); ++i) out[i] += a->samples()[i];
        for (size_t i = 0; i < b->samples().size(); ++i) out[i] += b->samples()[i];
        // Two loud parts can add up beyond full scale: 0.7 + 0.6 = 1.3 is cut to 1.
        for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
        return out;
    });
}

// Plays the notes in turn, each lasting the given number of seconds. Coin_Cash with {19, 24} at
// 0.07 gives about 1318.5 Hz, then 1760 Hz, 0.14 s in all.
Clip Arpeggio(const std::string& name, const std::vector<int>& notes, float each, float amp, Wave wave) {
    std::vector<Clip> parts;
    for (int n : notes) parts.push_back(AudioClip::Tone(name, Note(n), each, amp, wave));
    return Chain(name, parts);
}

// A two-bar tune over a bass line that loops without a seam: every note fades in
// and out by itself and both lines have the same length.
Clip LevelMusic() {
    // 32 melody notes of 0.2 s and 8 bass notes of 0.8 s both make 6.4 s. Keep four melody notes
    // to each bass note when changing the tune, or one line falls silent before the loop comes
    // round.
    const float step = 0.2f;
    const std::vector<int> melody = {3, 7, 10, 7, 12, 10, 7, 5, 3, 5, 7, 10, 8, 7, 5, 3,
                                     0, 3, 7, 3, 8, 7, 5, 3, 2, 3, 5, 7, 5, 3, 2, 3};
    const std::vector<int> bass = {-21, -21, -14, -14, -16, -16, -14, -14};
    std::vector<Clip> top, low;
    for (int n : melody) top.push_back(AudioClip::Tone("m", Note(n), step, 0.16f, Wave::Triangle));
    for (int n : bass) low.push_back(AudioClip::Tone("b", Note(n), step * 4, 0.22f, Wave::Sine));
    return Layer("BGM_Ingame", Chain("m", top), Chain("b", low));
}

}  // namespace

std::shared_ptr<const AudioClipRefsSO> AudioClipRefsSO::Generated() {
    // Built on the first call and shared by all later ones; C++ runs the initialiser of a local
    // static once, even when threads race to it. Callers get it as const, so none can change it
    // for the others.
    static const std::shared_ptr<const AudioClipRefsSO> table = [] {
        auto t = std::make_shared<AudioClipRefsSO>();
        auto add = [&](KeySound k, Clip c) { t->keySounds.push_back({k, std::move(c)}); };
        using K = KeySound;
        // The noise lasts 0.12 s and the tone 0.1 s, so the hit ends on 0.02 s of noise alone.
        add(K::Car_Hit, Layer("Car_Hit", AudioClip::Noise("Car_Hit", 0.12f, 0.3f, 7),
                              AudioClip::Tone("Car_Hit", 110, 0.1f, 0.3f, Wave::Square)));
        add(K::Car_Run, AudioClip::Sweep("Car_Run", 180, 340, 0.35f, 0.25f));
        add(K::Guest_Enter, AudioClip::Tone("Guest_Enter", Note(12), 0.07f, 0.3f));
        add(K::Coin_Cash, Arpeggio("Coin_Cash", {19, 24}, 0.07f, 0.3f, Wave::Sine));
        add(K::Win, Arpeggio("Win", {3, 7, 10, 15}, 0.12f, 0.35f, Wave::Triangle));
        add(K::Lose, Arpeggio("Lose", {-2, -5, -9, -14}, 0.18f, 0.35f, Wave::Triangle));
        add(K::Btn_Close, AudioClip::Tone("Btn_Close", 520, 0.05f, 0.3f, Wave::Triangle));
        add(K::Btn_Open, AudioClip::Tone("Btn_Open", 700, 0.05f, 0.3f, Wave::Triangle));
        add(K::Booster_SortingGuest, AudioClip::Sweep("Booster_SortingGuest", 400, 900, 0.25f, 0.3f));
        add(K::Booster_ShuffleCar, Arpeggio("Booster_ShuffleCar", {3, 10, 5, 12, 7, 15}, 0.05f, 0.3f, Wave::Square));
        add(K::Booster_Magnet, AudioClip::Sweep("Booster_Magnet", 900, 300, 0.3f, 0.3f));
        add(K::Booster_Vip_Click, AudioClip::Tone("Booster_Vip_Click", 1000, 0.06f, 0.2f, Wave::Square));
        add(K::Booster_Vip, AudioClip::Sweep("Booster_Vip", 300, 1200, 0.3f, 0.3f));
        add(K::Booster_Receive, Arpeggio("Booster_Receive", {7, 12, 16}, 0.08f, 0.3f, Wave::Sine));
        add(K::Coin_Receive, AudioClip::Tone("Coin_Receive", 1500, 0.05f, 0.25f));
        add(K::Buy_Iap, Arpeggio("Buy_Iap", {3, 10, 15, 22}, 0.1f, 0.3f, Wave::Triangle));
        // The one music entry; GetMusic on this table returns null for any other key.
        t->keyMusics.push_back({KeyMusic::BGM_Ingame, LevelMusic()});
        return t;
    }();
    return table;
}

}  // namespace game
