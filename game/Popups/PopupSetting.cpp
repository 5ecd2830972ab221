/*
 * Runs the settings popup and the policy popup it leads to. The settings popup binds its three
 * switches to the shared variables in OnSetup and refreshes them on each push, when it also picks
 * the button that fits the game state. Its policy, home and rate actions share leaving_, so the
 * first tap wins until the next push. Both popups are built in code and registered as templates at
 * the end.
 */
#include "game/Popups/PopupSetting.h"

#include "game/Managers/CheatManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/UI/SettingButton.h"
#include "game/UI/ToggleScript.h"
#include "platform/engine/Pool.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/ServiceSettings.h"
#include "sdk/SdkExtensions.h"

namespace game {

namespace {

using namespace engine::ui;

// A switch row: the caption on the left, the round button on the right with an "off" slash.
template <typename B>
B* SwitchRow(engine::GameObject* panel, const std::string& name, const std::string& caption, const std::string& icon,
             float y) {
    // y is measured from the panel's top edge, so more negative means lower. The rows at -230,
    // -400 and -570 lie 170 apart, which leaves 30 between buttons 140 high.
    const Palette& pal = UiTheme::palette();
    Text* text = CreateText(name + "Label", panel, caption, UiTheme::type().title, pal.text, TextAnchor::MiddleLeft);
    Place(text->rectTransform(), {0.5f, 1.0f}, {0.0f, 0.5f}, {-340, y}, {400, 120});
    text->SetRaycastTarget(false);
    Button* button = CreateButton(name, panel, "", "circle", pal.secondary);
    Place(GetRect(button->gameObject()), {0.5f, 1.0f}, {0.5f, 0.5f}, {250, y}, {140, 140});
    Image* img = CreateImage("Icon", button->gameObject(), icon, pal.textLight);
    Place(img->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
    // The icon and the slash ignore touches, so a tap on them reaches the button beneath.
    img->SetRaycastTarget(false);
    Image* off = CreateImage("Off", button->gameObject(), "", pal.danger);
    Place(off->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 16});
    // Turns the thin 130 by 16 bar into a diagonal slash across the button.
    off->gameObject()->transform().SetLocalRotation(45);
    off->SetRaycastTarget(false);
    auto* look = button->gameObject()->AddComponent<ToggleScriptSetImage>();
    look->image = button->gameObject()->GetComponent<Image>();
    // Both sprites are the same circle, so the button keeps its shape in either state.
    look->SetSprite("circle", "circle");
    B* b = button->gameObject()->AddComponent<B>();
    b->button = button;
    b->offObj = off->gameObject();
    b->toggle = look;
    // Called last, when button, offObj and toggle are filled in; before that they would not be
    // there for it to use.
    b->Awake();
    return b;
}

}  // namespace

std::string PopupSetting::StoreUrl() {
    // The application identifier is percent-encoded so that reserved characters in it cannot break
    // the query; an "&", for one, would become "%26".
    return services::Services::Settings().storeHost + "/store/apps/details?id=" +
           ZorvanSdk::SdkExtenstions::PercentEncode(services::DeviceInfo::ApplicationIdentifier());
}

void PopupSetting::Build() {
    const Palette& pal = UiTheme::palette();
    engine::GameObject* panel = BuildLook({880, 1240}, "Settings", true);
    music = SwitchRow<MusicButton>(panel, "BtnMusic", "Music", "music", -230);
    sound = SwitchRow<SoundButton>(panel, "BtnSound", "Sound", "sound", -400);
    vibrate = SwitchRow<VibrateButton>(panel, "BtnVibrate", "Vibration", "vibrate", -570);

    goHomeBtn = CreateButton("BtnGoHome", panel, "Home", "button", pal.accent);
    // Home and Rate Us take the same spot on the panel. OnPush shows one and hides the other by
    // game state, so they do not overlap in use.
    Place(GetRect(goHomeBtn->gameObject()), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 380}, {520, 140});
    rateBtn = CreateButton("BtnRate", panel, "Rate Us", "button", pal.primary);
    Place(GetRect(rateBtn->gameObject()), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 380}, {520, 140});
    policyBtn = CreateButton("BtnPolicy", panel, "Privacy Policy", "button", pal.secondary);
    Place(GetRect(policyBtn->gameObject()), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 210}, {520, 140});
    // The hidden panel's tap area: the version line at the foot of the panel.
    cheatBtn = CreateButton("BtnCheat", panel, "", "square", engine::Color(0, 0, 0, 0));
    Place(GetRect(cheatBtn->gameObject()), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 70}, {400, 80});
    // The area is transparent and should not react visibly to a tap, so the press tint is off.
    cheatBtn->colorTint = false;
    Text* version = CreateText("Version", cheatBtn->gameObject(), "Curbside", UiTheme::type().small, pal.textDim);
    GetRect(version->gameObject())->Stretch();
    // Lets taps on the label through to the button that holds it.
    version->SetRaycastTarget(false);
}

void PopupSetting::OnSetup() {
    PopupBase::OnSetup();
    if (!vars)
        if (PopupManager* m = Manager()) vars = m->vars();
    // Names the place for the tracking calls. Without vars, or in a state other than Ingame, it is
    // "home".
    screen = vars && vars->gameState.Value() == GameState::Ingame ? "ingame" : "home";
    // The switches get pointers into the shared variables rather than copies, so they work on the
    // same values as the rest of the game. This has to happen before the first UpdateVisual in
    // OnPush.
    if (vars) {
        if (music) music->volume = &vars->musicVolume;
        if (sound) sound->volume = &vars->soundVolume;
        if (vibrate) vibrate->isOn = &vars->isVibrate;
    }
    // The cheat manager is looked up at each tap, so it need not exist when the popup is set up.
    if (cheatBtn) cheatBtn->onClick.AddListener([] {
        if (CheatManager* cheat = CheatManager::Instance()) cheat->OnClick();
    });
    if (policyBtn) policyBtn->onClick.AddListener([this] { OnPolicy(); });
    if (goHomeBtn) goHomeBtn->onClick.AddListener([this] { OnGoHome(); });
    if (rateBtn) rateBtn->onClick.AddListener([this] { OnRate(); });
}

void PopupSetting::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    // The template keeps this popup cached, so the flag from the last exit must be cleared or the
    // three buttons would stay dead.
    leaving_ = false;
    ZorvanTracking::LogShowUI("user", currentLevel->Value(), "settings", screen, "settings", "open");
    // Without vars the state is None, which matches neither branch and leaves both buttons as they
    // were.
    const GameState state = vars ? vars->gameState.Value() : GameState::None;
    if (state == GameState::Home) {
        if (rateBtn) rateBtn->gameObject()->SetActive(true);
        if (goHomeBtn) goHomeBtn->gameObject()->SetActive(false);
    } else if (state == GameState::Ingame) {
        if (rateBtn) rateBtn->gameObject()->SetActive(false);
        if (goHomeBtn) goHomeBtn->gameObject()->SetActive(true);
    }
    // The values may have changed since the popup was last shown, so each switch is redrawn from
    // its variable.
    for (SettingButton* b : std::initializer_list<SettingButton*>{music, sound, vibrate})
        if (b) b->UpdateVisual();
}

void PopupSetting::OnPop() {
    PopFinished();
    ZorvanTracking::LogShowUI("user", currentLevel->Value(), "settings", "ingame", "settings", "close");
}

// Replaces the settings popup with the policy popup rather than stacking one on the other.
void PopupSetting::OnPolicy() {
    if (leaving_) return;
    leaving_ = true;
    ZorvanTracking::ClickIcon("policy", currentLevel->Value(), screen, "settings");
    // Fetched before Dismiss, so that the push below does not depend on this popup after it has
    // closed.
    PopupManager* pm = Manager();
    Dismiss();
    if (pm) pm->QueuePush(PopupConfig::PopupPolicy);
}

// Leaves for home after an interstitial. leaving_ is set before the ad is requested, so further
// taps during it do nothing.
void PopupSetting::OnGoHome() {
    if (leaving_) return;
    leaving_ = true;
    engine::WeakRef<PopupSetting> self(this);
    ZorvanTracking::ShowInterstitial(
        currentLevel->Value(), screen, "settings",
        [self] {
            // The popup may have been destroyed while the ad ran; the state is then left alone.
            PopupSetting* p = self.get();
            if (!p) return;
            // Copied out before Dismiss so that the state change, which comes last, does not read
            // a member of a closed popup.
            GameVariables* v = p->vars;
            p->Dismiss();
            if (v) v->gameState = GameState::Home;
        },
        0);
}

// Opens the store page outside the game first, then closes the popup.
void PopupSetting::OnRate() {
    if (leaving_) return;
    leaving_ = true;
    services::DeviceInfo::OpenURL(StoreUrl());
    Dismiss();
}

// ---- policy ----

void PopupPolicy::Build() {
    const Palette& pal = UiTheme::palette();
    engine::GameObject* panel = BuildLook({860, 900}, "Privacy Policy", true);
    Text* text = CreateText("Info", panel,
                            "We keep your progress on this device and send anonymous play statistics to improve the "
                            "game. The full policy is on our website.",
                            UiTheme::type().body, pal.text, TextAnchor::MiddleCenter);
    Place(text->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {720, 420});
    text->SetRaycastTarget(false);
    openBtn = CreateButton("BtnOpen", panel, "Read the policy", "button", pal.secondary);
    Place(GetRect(openBtn->gameObject()), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 140}, {560, 140});
}

void PopupPolicy::OnSetup() {
    PopupBase::OnSetup();
    if (openBtn)
        openBtn->onClick.AddListener([] {
            // Read at tap time, so the address in the settings at that moment is used. When it is
            // empty the button does nothing.
            const std::string& url = services::Services::Settings().policyUrl;
            if (!url.empty()) services::DeviceInfo::OpenURL(url);
        });
}

void PopupPolicy::OnPush(const Data* data) {
    PopupBase::OnPush(data);
    ZorvanTracking::LogShowUI("user", currentLevel->Value(), "policy", "ingame", "settings", "open");
}

void PopupPolicy::OnPop() {
    PopFinished();
    ZorvanTracking::LogShowUI("user", currentLevel->Value(), "policy", "ingame", "settings", "close");
}

void RegisterSettingPopups(engine::Templates& templates, const std::string& folder) {
    // An empty folder registers the bare prefab names; any other is joined to them with a slash.
    const std::string dir = folder.empty() ? "" : folder + "/";
    templates.Register(
        dir + PopupConfig::PopupSetting.defaultPrefabName(),
        [](engine::GameObject* parent) {
            engine::GameObject* go = CreateUIObject("PopupSetting", parent);
            go->AddComponent<PopupSetting>()->Build();
            return go;
        },
        engine::TemplateSettings{}.Set("showEffect", true).Set("keepCached", true));
    // Unlike the settings popup, this one does not ask to be kept cached.
    templates.Register(
        dir + PopupConfig::PopupPolicy.defaultPrefabName(),
        [](engine::GameObject* parent) {
            engine::GameObject* go = CreateUIObject("PopupPolicy", parent);
            go->AddComponent<PopupPolicy>()->Build();
            return go;
        },
        engine::TemplateSettings{}.Set("showEffect", true));
}

}  // namespace game
