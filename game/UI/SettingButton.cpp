/*
 * Turns a tap on a settings button into a tracking event and a flip of a shared variable, then
 * redraws from that variable. The base class wires the tap and switches the look; the subclasses
 * supply the flip, the redraw and the event name. BindSettingPrefs ties the same variables to
 * stored preferences, so the buttons do no saving themselves.
 */
#include "game/UI/SettingButton.h"

#include <algorithm>
#include <cmath>

#include "game/Managers/DataManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/UI/ToggleScript.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/ui/Selectable.h"

namespace game {

void SettingButton::Awake() {
    // wired_ keeps a repeated Awake from adding a second listener, which would flip the setting
    // twice per tap.
    if (!button || wired_) return;
    wired_ = true;
    button->onClick.AddListener([this] {
        // Tracking goes first because it reads the state before the flip: music at 1 reports
        // music_off, then becomes 0.
        Tracking();
        DoToggle();
    });
}

void SettingButton::OnEnable() { UpdateVisual(); }

void SettingButton::Show(bool on) {
    if (offObj) offObj->SetActive(!on);
    if (toggle) toggle->OnChanged(on);
}

int SettingButton::SavedLevel() {
    DataManager* data = DataManager::Instance();
    return data ? data->playerData.saveLevelData.currentLevel : 1;
}

void MusicButton::DoToggle() {
    // The old level is not remembered: 0.4 goes to 0, and the next tap gives 1.
    if (volume) *volume = volume->Value() > 0 ? 0.0f : 1.0f;
    UpdateVisual();
}
void MusicButton::UpdateVisual() { Show(volume && volume->Value() > 0); }
void MusicButton::Tracking() {
    const bool on = volume && volume->Value() > 0;
    ZorvanTracking::ClickIcon(on ? "music_off" : "music_on", SavedLevel(), "ingame", "settings");
}

void SoundButton::DoToggle() {
    if (volume) *volume = volume->Value() > 0 ? 0.0f : 1.0f;
    UpdateVisual();
}
void SoundButton::UpdateVisual() { Show(volume && volume->Value() > 0); }
void SoundButton::Tracking() {
    const bool on = volume && volume->Value() > 0;
    ZorvanTracking::ClickIcon(on ? "sound_off" : "sound_on", SavedLevel(), "ingame", "settings");
}

void VibrateButton::DoToggle() {
    if (isOn) *isOn = !isOn->Value();
    UpdateVisual();
}
void VibrateButton::UpdateVisual() { Show(isOn && isOn->Value()); }
void VibrateButton::Tracking() {
    const bool on = isOn && isOn->Value();
    ZorvanTracking::ClickIcon(on ? "vibrate_off" : "vibrate_on", SavedLevel(), "ingame", "settings");
}

namespace {

float StoredVolume(const char* key) {
    if (!engine::PlayerPrefs::HasKey(key)) return 1.0f;
    const float v = engine::PlayerPrefs::GetFloat(key, 1.0f);
    if (!std::isfinite(v) || v < 0.0f || v > 1.0f) {
        // NaN and infinities become full volume, as std::clamp cannot repair NaN; a stored 1.7
        // becomes 1 and -0.2 becomes 0.
        const float clamped = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
        engine::Debug::LogWarning(std::string("Settings: stored ") + key + " out of 0..1; using " + std::to_string(clamped));
        return clamped;
    }
    return v;
}

}  // namespace

void BindSettingPrefs(GameVariables& vars, engine::SubscriptionOwner* owner) {
    // Loading comes before subscribing, so the loaded values are not written straight back.
    vars.musicVolume = StoredVolume("MusicVolume");
    vars.soundVolume = StoredVolume("SoundVolume");
    vars.isVibrate = engine::PlayerPrefs::GetInt("Vibrate", 1) != 0;
    vars.musicVolume.Subscribe([](const float& v) { engine::PlayerPrefs::SetFloat("MusicVolume", v); }, owner);
    vars.soundVolume.Subscribe([](const float& v) { engine::PlayerPrefs::SetFloat("SoundVolume", v); }, owner);
    vars.isVibrate.Subscribe([](const bool& v) { engine::PlayerPrefs::SetInt("Vibrate", v ? 1 : 0); }, owner);
}

}  // namespace game
