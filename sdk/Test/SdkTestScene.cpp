/*
 * Builds the SDK test screen purely in code. A kernel object comes first, then a canvas whose root
 * carries ServicesTestPanel; widgets are created on a tab and, where the panel drives them, stored
 * in its fields. Three tabs lie on the same spot, each with its own two-column grid of numbered
 * cells. The panel is told to show the first tab only when everything is in place.
 */
#include "sdk/Test/SdkTestScene.h"

#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Test/ServicesTestPanel.h"
#include "sdk/Tool/FpsDebugController.h"
#include "sdk/Tool/UIDebugLogPanel.h"
#include "sdk/Ultilities/ZorvanSdkUltilities.h"
#include "sdk/ZorvanSdkSetup.h"

namespace ZorvanSdk {

using namespace engine::ui;

namespace {
constexpr int kCanvasOrder = 10;
// With buttons 500 wide, centres at -265 and 265 leave a gap of 30; the row step of 110 leaves 20
// between buttons 90 high.
constexpr float kColumnX[2] = {-265, 265};
constexpr float kRowTop = 640, kRowStep = 110;
constexpr engine::Vec2 kButtonSize{500, 90};
const engine::Color kButtonColor(0.22f, 0.42f, 0.78f, 1);

RectTransform* R(engine::GameObject* go) { return go->GetComponent<RectTransform>(); }

// Grid cells of a tab: two columns, top down.
engine::Vec2 Cell(int i) { return {kColumnX[i % 2], kRowTop - kRowStep * static_cast<float>(i / 2)}; }

Button* AddButton(engine::GameObject* parent, const std::string& name, const std::string& label, int cell) {
    Button* b = CreateButton(name, parent, label, "button", kButtonColor);
    // Cells count left to right, then down: cell 5 is column 5 % 2 = 1, row 5 / 2 = 2, so it lies
    // at x = 265, y = 640 - 220 = 420 from the tab's centre.
    Place(R(b->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, Cell(cell), kButtonSize);
    if (auto* t = b->gameObject()->GetComponentInChildren<Text>(true)) t->SetFontSize(30);
    return b;
}

void AddBuiltIn(engine::GameObject* tab, BuiltInFunctionTestSdk action, int cell) {
    const std::string member = ToString(action);
    Button* b = AddButton(tab, "Btn" + member, member, cell);
    b->gameObject()->AddComponent<BuiltInButtonTestSdk>()->Enum = action;
}

engine::GameObject* Tab(engine::GameObject* root, const std::string& name) {
    engine::GameObject* tab = CreateUIObject(name, root);
    // Each tab gets the same rectangle, so they overlap and only one is meant to show at a time. A
    // height of 1500 holds rows 0 to 12 (row 12 is centred at -680), that is cells 0 to 25.
    Place(R(tab), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {1080, 1500});
    return tab;
}

InputField* AddInput(engine::GameObject* parent, const std::string& name, int cell) {
    Image* box = CreateImage(name, parent, "pill");
    Place(R(box->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, Cell(cell), kButtonSize);
    auto* in = box->gameObject()->AddComponent<InputField>();
    in->textComponent = CreateText("Text", box->gameObject(), "", 30, engine::Color(0.1f, 0.1f, 0.1f, 1));
    return in;
}
}  // namespace

engine::GameObject* BuildSdkTestScene() {
    // Comes before any component of the scene, so that one which resolves services on creation has
    // a kernel to ask.
    CreateKernelObject();

    Canvas* canvas = CreateCanvas("SdkTest", kCanvasOrder);
    engine::GameObject* root = canvas->gameObject();
    // Created first among the canvas's children, so later ones draw over it.
    Image* bg = CreateImage("Background", root, "", engine::Color(0.16f, 0.18f, 0.24f, 1));
    Place(R(bg->gameObject()), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Anchors at opposite corners with a zero size delta stretch the image over the whole canvas.
    // The delta is measured from the anchors, so it is set after them.
    R(bg->gameObject())->SetAnchors({0, 0}, {1, 1});
    R(bg->gameObject())->SetSizeDelta({0, 0});

    auto* panel = root->AddComponent<ServicesTestPanel>();
    root->AddComponent<TestGameManager>();
    panel->textCoin = CreateText("TextCoin", root, "0", 44, engine::Color(1, 0.85f, 0.2f, 1));
    Place(R(panel->textCoin->gameObject()), {0.5f, 1}, {0.5f, 1}, {0, -30}, {600, 70});

    engine::GameObject* tabs = CreateUIObject("Tabs", root);
    Place(R(tabs), {0.5f, 1}, {0.5f, 1}, {0, -110}, {1080, 100});
    const char* tabNames[3] = {"Ads", "Remote", "Tools"};
    for (int i = 0; i < 3; ++i) {
        Button* b = CreateButton(std::string("Btn") + tabNames[i], tabs, tabNames[i], "button", engine::Color(0.85f, 0.45f, 0.2f, 1));
        Place(R(b->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {-350.0f + 350.0f * i, 0}, {320, 90});
        // Pushed in the order Ads, Remote, Tools, which the tabs below repeat, so that an index
        // names the same tab in both lists.
        panel->showButtons.push_back(b);
    }

    // ---- Ads ----
    engine::GameObject* ads = Tab(root, "Ads");
    panel->tabs.push_back(ads);
    panel->panelAds = ads;
    int c = 0;
    panel->noAdsButton = AddButton(ads, "NoAdsButton", "No ads", c++);
    panel->watchAdsButton = AddButton(ads, "WatchAdsButton", "Watch video +100", c++);
    panel->btnBannerShow = AddButton(ads, "BtnBannerShow", "Banner show", c++);
    panel->btnBannerHide = AddButton(ads, "BtnBannerHide", "Banner hide", c++);
    panel->btnBannerSwitchNative = AddButton(ads, "BtnBannerSwitchNative", "Banner native", c++);
    panel->btnBannerSwitchAdaptive = AddButton(ads, "BtnBannerSwitchAdaptive", "Banner adaptive", c++);
    panel->btnShowInterstitial = AddButton(ads, "BtnShowInterstitial", "Interstitial", c++);
    // Cells 0 to 6 are taken by now, so these six fill 7 to 12. A button inserted above moves all
    // later ones.
    for (BuiltInFunctionTestSdk f : {BuiltInFunctionTestSdk::FillTestAds, BuiltInFunctionTestSdk::EnableNoAds,
                                     BuiltInFunctionTestSdk::DisableNoAds, BuiltInFunctionTestSdk::ShowAdsIds,
                                     BuiltInFunctionTestSdk::AdmobInspector, BuiltInFunctionTestSdk::ShowInters})
        AddBuiltIn(ads, f, c++);

    // ---- Remote ----
    engine::GameObject* remote = Tab(root, "Remote");
    panel->tabs.push_back(remote);
    Image* ddBox = CreateImage("DropdownRemoteKey", remote, "pill");
    // Spans both columns (500 + 30 + 500 = 1030) in row 0, so the cells used below start at 2.
    Place(R(ddBox->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kRowTop}, {1030, 90});
    panel->dropdownRemoteKey = ddBox->gameObject()->AddComponent<Dropdown>();
    panel->dropdownRemoteKey->captionText = CreateText("Label", ddBox->gameObject(), "", 30, engine::Color(0.1f, 0.1f, 0.1f, 1));
    panel->btnLogRemote = AddButton(remote, "BtnLogRemote", "Log remote default", 2);
    auto* pref = remote->AddComponent<SetPlayerPref>();
    pref->input = AddInput(remote, "PrefInput", 4);
    // The label reads playerPrefKey from the component, so the component has to exist first. Cells
    // 4 and 5 put input and button side by side.
    pref->button = AddButton(remote, "BtnSavePref", "Save " + pref->playerPrefKey, 5);
    panel->btnDeleteAllPref = AddButton(remote, "BtnDeleteAllPref", "Delete all prefs", 6);

    // ---- Tools ----
    engine::GameObject* tools = Tab(root, "Tools");
    panel->tabs.push_back(tools);
    c = 0;
    for (BuiltInFunctionTestSdk f : {BuiltInFunctionTestSdk::ShowStatistics, BuiltInFunctionTestSdk::Vibrate,
                                     BuiltInFunctionTestSdk::LogStartLevel1000, BuiltInFunctionTestSdk::OnScreenDebugLog,
                                     BuiltInFunctionTestSdk::OnScreenUiDebugLog})
        AddBuiltIn(tools, f, c++);
    AddButton(tools, "BtnSdkInspector", "SDK inspector", c++)->onClick.AddListener([] { Kernel::ShowSdkInfo(); });
    // The kit's own rate-us dialog, made below over everything else of the scene.
    AddButton(tools, "BtnRateUs", "Rate us", c++)->onClick.AddListener([] {
        // Looked up on the click, since the dialog is built only at the end of this function;
        // without one the click does nothing.
        if (ZorvanSdkUltilities::SdkRateUs* rate = ZorvanSdkUltilities::SdkRateUs::Instance.get()) rate->ShowRateUs();
    });
    Button* popupButton = AddButton(tools, "BtnTestPopup", "Test popup", c++);
    popupButton->gameObject()->AddComponent<ShowTestPopupButton>();
    auto* fps = tools->AddComponent<FpsDebugController>();
    fps->changeFpsButton = AddButton(tools, "BtnChangeFps", "fps", c++);
    fps->changeVSyncButton = AddButton(tools, "BtnChangeVsync", "vsync", c++);
    BuildUIDebugLogPanel(tools, {LogType::Service, LogType::Ads},
                         {engine::Color(0.4f, 1, 0.4f, 1), engine::Color(1, 0.8f, 0.3f, 1)}, 500);
    // Added to the tab after the buttons and the log panel, so it draws over them.
    Image* popup = CreateImage("TestPopup", tools, "", engine::Color(0.9f, 0.9f, 0.95f, 1));
    Place(R(popup->gameObject()), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 400});
    CreateText("Text", popup->gameObject(), "Test popup", 40, engine::Color(0.1f, 0.1f, 0.1f, 1));
    popup->gameObject()->AddComponent<TestPopup>();
    popup->gameObject()->SetActive(false);

    // Parented to the root, not to a tab, so it does not depend on which tab is open.
    ZorvanSdkUltilities::BuildRateUsDialog(root);  // hidden until asked for

    // Called last, because the panel's fields and its tab and button lists are complete only now.
    panel->ShowTab(0);
    return root;
}

}  // namespace ZorvanSdk
