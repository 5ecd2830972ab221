#pragma once
// The kit's test-scene components: the services test panel (ads, no-ads, banners,
// remote defaults, a local coin counter), single built-in test buttons, a
// preference editor, a popup toggle and a test game manager. Scenes place them;
// no game code makes them.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "sdk/KernelLoadedView.h"
#include "sdk/PlayerPrefEntries.h"
#include "sdk/Services/BasePurchaser.h"

namespace ZorvanSdk {

class ServicesTestPanel : public KernelLoadedView {
public:
    engine::ui::Text* textCoin = nullptr;
    engine::ui::Text* logText = nullptr;
    std::vector<engine::GameObject*> tabs;
    engine::GameObject* panelAds = nullptr;
    // Made after the base start: read only by the handlers.
    std::unique_ptr<PlayerPrefInt> coin;
    engine::ui::Button* noAdsButton = nullptr;
    engine::ui::Button* watchAdsButton = nullptr;
    engine::ui::Button* btnBannerShow = nullptr;
    engine::ui::Button* btnBannerHide = nullptr;
    engine::ui::Button* btnBannerSwitchNative = nullptr;
    engine::ui::Button* btnBannerSwitchAdaptive = nullptr;
    engine::ui::Button* btnShowInterstitial = nullptr;
    engine::ui::Button* btnDeleteAllPref = nullptr;
    std::vector<engine::ui::Button*> showButtons;
    engine::ui::Button* btnLogRemote = nullptr;
    engine::ui::Dropdown* dropdownRemoteKey = nullptr;

    void Start() override;
    void OnKernelLoaded() override;
    // Shows tab i and hides the others.
    void ShowTab(size_t i);
    void LogRemote();

private:
    void ShowCoin(int v);
};

enum class BuiltInFunctionTestSdk {
    FillTestAds = 0,
    EnableNoAds = 1,
    DisableNoAds = 2,
    ShowAdsIds = 3,
    ShowStatistics = 4,
    Vibrate = 5,
    AdmobInspector = 6,
    ShowInters = 7,
    LogStartLevel1000 = 8,
    OnScreenDebugLog = 9,
    OnScreenUiDebugLog = 10,
};
const char* ToString(BuiltInFunctionTestSdk f);

class BuiltInButtonTestSdk : public engine::Component {
public:
    BuiltInFunctionTestSdk Enum = BuiltInFunctionTestSdk::FillTestAds;
    int value = 0;

    void Start() override;
    // Runs the action; false (with an error line) for a number outside the table.
    static bool Run(BuiltInFunctionTestSdk action);
};

class SetPlayerPref : public engine::Component {
public:
    std::string playerPrefKey = "test_device_id";
    engine::ui::InputField* input = nullptr;
    engine::ui::Button* button = nullptr;

    void Start() override;
};

class TestPopup : public engine::Component {};

class ShowTestPopupButton : public engine::Component {
public:
    TestPopup* testPopup = nullptr;
    void Start() override;
    void Toggle();
};

class TestGameManager : public KernelLoadedView {
public:
    void OnKernelLoaded() override;
};

enum class AIState { None = 0, Idle = 1, Play = 2 };

class TestConditional : public engine::Component {
public:
    bool WanderAround = false;
    float WanderDistance = 5;
    AIState NextState = AIState::None;
    float IdleTime = 5;
};

struct StoreProductDescriptor;
struct Test {
    std::vector<std::shared_ptr<StoreProductDescriptor>> products;
};

}  // namespace ZorvanSdk
