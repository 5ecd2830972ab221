/*
 * Wires the test scene's buttons to the kit's services and shows the outcome as log lines, coin
 * text or tab visibility. The panel is set up in two stages: Start binds what can wait for a
 * press, and OnKernelLoaded binds the ad and purchase controls that look at loaded services. Click
 * handlers look the ads manager up again at each press instead of keeping a pointer, and a missing
 * one turns the press into a no-op. Coin rewards go through one preference entry whose change
 * event redraws the counter. The smaller components below do not depend on the panel.
 */
#include "sdk/Test/ServicesTestPanel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/DeviceInfo.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/RemoteConfigKey.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/Test/TestingSettings.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"
#include "sdk/tracking_module/ZorvanLogCreator.h"
#include "sdk/tracking_module/ZorvanLogLevel.h"

namespace ZorvanSdk {

namespace {
void ServiceLine(const std::string& line) { UIDebugLog::Log(line, false, LogType::Service); }

// Resolved afresh at each call and possibly null, so callers test the result before use.
AdsManager* Ads() { return Kernel::Resolve<AdsManager>(); }

}  // namespace

// ---- services test panel ----

void ServicesTestPanel::ShowCoin(int v) {
    if (textCoin) textCoin->SetText(std::to_string(v));
}

// The base start comes first; then the coin entry is made, subscribed and drawn once by hand, so
// the counter shows the stored value before any change arrives. Each widget used here may be null
// and then just loses its function.
void ServicesTestPanel::Start() {
    KernelLoadedView::Start();
    coin = std::make_unique<PlayerPrefInt>("coin");
    coin->OnChanged.Subscribe([this](int v) { ShowCoin(v); }, this);
    ShowCoin(coin->Value());
    if (dropdownRemoteKey) {
        std::vector<std::string> options;
        // The option's position is the key's number: LogRemote casts the selected index straight
        // back to RemoteConfigKey. Option 3 must stay key 3, so sorting or skipping entries here
        // would log another key's default.
        for (int i = 0; i < 10; ++i) options.push_back(ToString(static_cast<RemoteConfigKey>(i)));
        dropdownRemoteKey->ClearOptions();
        dropdownRemoteKey->AddOptions(options);
    }
    if (btnLogRemote) btnLogRemote->onClick.AddListener([this] { LogRemote(); });
    // Buttons and tabs pair by position. The index is copied into the handler because the loop
    // variable is gone by the time of a click.
    for (size_t i = 0; i < showButtons.size(); ++i)
        if (showButtons[i]) showButtons[i]->onClick.AddListener([this, i] { ShowTab(i); });
    if (noAdsButton)
        noAdsButton->onClick.AddListener([] {
            if (AdsManager* ads = Ads()) ads->EnableNoAds();
        });
}

// With three tabs, i = 1 gives off, on, off. An index past the end matches no tab and hides them
// all.
void ServicesTestPanel::ShowTab(size_t i) {
    for (size_t k = 0; k < tabs.size(); ++k)
        if (tabs[k]) tabs[k]->SetActive(k == i);
}

// Goes from the dropdown to the controller to the key's default entry, and leaves without a log
// line as soon as one of them is missing.
void ServicesTestPanel::LogRemote() {
    if (!dropdownRemoteKey) return;
    const std::string key = dropdownRemoteKey->selectedText();
    FireBaseController* fb = Kernel::Resolve<FireBaseController>();
    RemoteConfigController* remote = fb ? fb->remoteConfigController.get() : nullptr;
    if (!remote) return;
    const BaseRemoteConfigDefault* entry = remote->GetDefault(static_cast<RemoteConfigKey>(dropdownRemoteKey->value()), false);
    if (!entry) return;
    ServiceLine(key + ": " + entry->GetDefaultString(true));
}

// Meant to run once per panel: listeners are added, not replaced, so a second run would make one
// press act twice.
void ServicesTestPanel::OnKernelLoaded() {
    KernelLoadedView::OnKernelLoaded();
    AdsManager* ads = Ads();
    if (watchAdsButton) {
        // Without an ads manager the button stays disabled; otherwise it starts from the current
        // readiness and then follows the loaded callback.
        watchAdsButton->SetInteractable(ads && ads->IsVideoAdsReady());
        // The callback may fire after the button is destroyed, so it holds a weak reference and
        // does nothing once the button is gone.
        if (ads) ads->AddOnVideoLoaded([b = engine::WeakRef<engine::ui::Button>(watchAdsButton)](bool loaded) {
            if (auto* button = b.get()) button->SetInteractable(loaded);
        });
        watchAdsButton->onClick.AddListener([this] {
            AdsManager* a = Ads();
            if (!a) return;
            a->ShowVideoAds(
                [this] {
                    // Handed to ShowVideoAds rather than run at the press, so opening the ad does
                    // not itself pay out. A balance of 250 becomes 350.
                    if (coin) coin->SetValue(coin->Value() + 100);
                },
                ZorvanLogVideoRewarded::Make());
        });
    }
    // One shared guard for the banner and interstitial buttons: a null button is skipped now and a
    // null ads manager is caught at the press, so each fn can take a reference.
    auto bind = [](engine::ui::Button* b, std::function<void(AdsManager&)> fn) {
        if (!b) return;
        b->onClick.AddListener([fn = std::move(fn)] {
            if (AdsManager* a = Ads()) fn(*a);
        });
    };
    bind(btnBannerShow, [](AdsManager& a) { a.ShowBanner(); });
    bind(btnBannerHide, [](AdsManager& a) { a.HideBanner(); });
    bind(btnBannerSwitchNative, [](AdsManager& a) { a.SwitchBanner(true); });
    bind(btnBannerSwitchAdaptive, [](AdsManager& a) { a.SwitchBanner(false); });
    bind(btnShowInterstitial, [](AdsManager& a) {
        a.ShowInterstitial(ZorvanLogCreator::CreateDefaultLogInterstitial("test"), false, false, [] { engine::Debug::Log("Next game"); }, 0);
    });
    if (btnDeleteAllPref)
        btnDeleteAllPref->onClick.AddListener([] {
            // DeleteAll clears stored preferences; the banner switch lives in static memory, so it
            // is put back by hand.
            engine::PlayerPrefs::DeleteAll();
            TestingSettings::TurnOffBanner = false;
        });
    if (BasePurchaser* shop = Kernel::Resolve<BasePurchaser>())
        shop->onInAppPurchased.Action.Subscribe(
            [this](int key) {
                if (key == 1 && coin) coin->SetValue(coin->Value() + 100);
            },
            this);
}

// ---- built-in buttons ----

const char* ToString(BuiltInFunctionTestSdk f) {
    // Without a default label, compilers that check enum switches can report an enumerator left
    // out here. A number outside the table drops through to the empty string.
    switch (f) {
        case BuiltInFunctionTestSdk::FillTestAds: return "FillTestAds";
        case BuiltInFunctionTestSdk::EnableNoAds: return "EnableNoAds";
        case BuiltInFunctionTestSdk::DisableNoAds: return "DisableNoAds";
        case BuiltInFunctionTestSdk::ShowAdsIds: return "ShowAdsIds";
        case BuiltInFunctionTestSdk::ShowStatistics: return "ShowStatistics";
        case BuiltInFunctionTestSdk::Vibrate: return "Vibrate";
        case BuiltInFunctionTestSdk::AdmobInspector: return "AdmobInspector";
        case BuiltInFunctionTestSdk::ShowInters: return "ShowInters";
        case BuiltInFunctionTestSdk::LogStartLevel1000: return "LogStartLevel1000";
        case BuiltInFunctionTestSdk::OnScreenDebugLog: return "OnScreenDebugLog";
        case BuiltInFunctionTestSdk::OnScreenUiDebugLog: return "OnScreenUiDebugLog";
    }
    return "";
}

void BuiltInButtonTestSdk::Start() {
    // Enum is read at the press, so a change made after Start still takes effect.
    if (auto* b = GetComponent<engine::ui::Button>()) b->onClick.AddListener([this] { Run(Enum); });
}

// The result tells whether the number is known, not whether the action had an effect: EnableNoAds
// returns true even with no ads manager.
bool BuiltInButtonTestSdk::Run(BuiltInFunctionTestSdk action) {
    AdsManager* ads = Ads();
    switch (action) {
        case BuiltInFunctionTestSdk::FillTestAds:
            if (ads) ads->EnableTestAdsThenClearAds();
            return true;
        case BuiltInFunctionTestSdk::EnableNoAds:
            if (ads) ads->EnableNoAds();
            return true;
        case BuiltInFunctionTestSdk::DisableNoAds:
            if (ads) ads->DisableNoAds();
            return true;
        case BuiltInFunctionTestSdk::ShowAdsIds:
            if (ads) ads->ShowAdsIds();
            return true;
        case BuiltInFunctionTestSdk::ShowStatistics:
            ServiceLine("refreshRate:" + std::to_string(services::DeviceInfo::RefreshRate()));
            ServiceLine("Screen.safeArea.height:" + std::to_string(services::DeviceInfo::SafeAreaHeight()));
            ServiceLine("Screen.height:" + std::to_string(services::DeviceInfo::ScreenHeight()));
            return true;
        case BuiltInFunctionTestSdk::Vibrate: return true;
        case BuiltInFunctionTestSdk::AdmobInspector:
            if (ads) ads->ShowDebugInspector();
            return true;
        case BuiltInFunctionTestSdk::ShowInters:
            if (ads) ads->ShowInterstitial(ZorvanLogCreator::CreateDefaultLogInterstitial("test"), false, true, nullptr, 0);
            return true;
        case BuiltInFunctionTestSdk::LogStartLevel1000: {
            auto log = ZorvanLogLevelStart::Make();
            log->level = 1000;
            log->setUserProperty = true;
            log->Post(false, 0);
            return true;
        }
        case BuiltInFunctionTestSdk::OnScreenDebugLog:
            if (Kernel* k = Kernel::kernel()) k->AddOnScreenDebugLog();
            return true;
        case BuiltInFunctionTestSdk::OnScreenUiDebugLog:
            if (Kernel* k = Kernel::kernel()) k->AddOnScreenDebugLog2();
            return true;
    }
    // Reached by a number cast into the enum without a matching case, such as 11.
    engine::Debug::LogError("BuiltInButtonTestSdk: action " + std::to_string(static_cast<int>(action)) + " is out of range");
    return false;
}

// ---- preference editor, popup toggle, game manager ----

void SetPlayerPref::Start() {
    // A key with no stored value shows as empty text. Filling the field without notifying keeps
    // its change handlers quiet; storing waits for the button.
    if (input) input->SetTextWithoutNotify(engine::PlayerPrefs::GetString(playerPrefKey, ""));
    if (button)
        button->onClick.AddListener([this] {
            if (input) engine::PlayerPrefs::SetString(playerPrefKey, input->text());
        });
}

void ShowTestPopupButton::Start() {
    if (auto* b = GetComponent<engine::ui::Button>()) b->onClick.AddListener([this] { Toggle(); });
}

void ShowTestPopupButton::Toggle() {
    // Looked up on first need and kept, so later presses skip the search. If none is found, the
    // press does nothing and the next one searches again.
    if (!testPopup) testPopup = engine::Engine::Get().FindObjectOfType<TestPopup>(true);
    if (!testPopup) return;
    engine::GameObject* go = testPopup->gameObject();
    go->SetActive(!go->activeSelf());
}

void TestGameManager::OnKernelLoaded() {
    KernelLoadedView::OnKernelLoaded();
    // The two services are resolved separately, so a missing ads manager does not hold back the
    // start event.
    if (AdsManager* ads = Ads()) ads->CheckShowBanner();
    if (FireBaseController* fb = Kernel::Resolve<FireBaseController>()) fb->LogEvent(std::string("start_game"));
}

}  // namespace ZorvanSdk
