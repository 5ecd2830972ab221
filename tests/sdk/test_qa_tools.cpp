/*
 * Drives the on-screen debugging tools without a real display: two consoles, the frame-rate
 * overlay, the test scene with its built-in actions, and the keyboard shortcuts.
 * RecordingGuiBackend stands in for the drawing layer, so a test presses a button by its label,
 * steps frames, and reads back the labels and texts that were drawn. Tests on the full scene step
 * frames until the kernel has loaded, because its services start over time. Much of the state is
 * static, such as the console instances, the stored log entries and the Firebase ready flags, so
 * several tests set the flags before they post an event.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Gui.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/UiTest.h"
#include "platform/services/DeviceInfo.h"
#include "sdk/Kernel.h"
#include "sdk/Services/Ads/AdsInstanceAdmob.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/ZorvanSdkSetup.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/Test/SdkTestScene.h"
#include "sdk/Test/ServicesTestPanel.h"
#include "sdk/Tool/FpsDebugController.h"
#include "sdk/Tool/OnScreenDebugLog.h"
#include "sdk/Tool/QaKeys.h"
#include "platform/engine/Prefs.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"
#include "sdk/tracking_module/ZorvanLogEvents.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/AnalyticsSupport.h"

using namespace ZorvanSdk;
using engine::gui::RecordingGuiBackend;

namespace {

// Installs the recording backend and a fixed portrait screen of 540 by 960. Sizes expected further
// down, such as the overlay's font, depend on that height.
class QaTest : public sdktest::SdkTest {
protected:
    RecordingGuiBackend rec;
    QaTest() {
        engine::gui::Gui::SetBackend(&rec);
        E().System<engine::ui::UiSystem>().SetScreenSize(540, 960);
    }
    // Gui holds a plain pointer to rec. It is cleared here because rec is destroyed right after
    // this body, before the base class is torn down.
    ~QaTest() override { engine::gui::Gui::SetBackend(nullptr); }
    void Frames(int n) { E().StepFrames(n); }
};

// ---- consoles ----

TEST_F(QaTest, AnalyticsConsoleKeepsTheNewest31AndEchoesToTheLogger) {
    engine::LogCapture cap;
    OnScreenDebugLog::Log("before");  // no console: dropped
    EXPECT_TRUE(OnScreenDebugLog::events().empty());
    auto* console = engine::GameObject::Create("C")->AddComponent<OnScreenDebugLog>();
    ASSERT_EQ(OnScreenDebugLog::Instance(), console);
    // Entries are kept newest first and end in a line break. After e0 to e34 the list runs from
    // e34 down to e4, which is 31 entries.
    for (int i = 0; i < 35; ++i) OnScreenDebugLog::Log("e" + std::to_string(i));
    auto& ev = OnScreenDebugLog::events();
    ASSERT_EQ(ev.size(), 31u);
    EXPECT_EQ(ev.front(), "e34\n");
    EXPECT_EQ(ev.back(), "e4\n");
    int serviceLines = 0;  // each message also goes to the logger, dropped ones too
    // Comparing with zero makes each message add at most one, even if its text is found in several
    // lines. The total of 35 shows that the console's limit does not hold back the logger.
    for (int i = 0; i < 35; ++i) serviceLines += cap.Count("Service:Zorvan e" + std::to_string(i)) > 0;
    EXPECT_EQ(serviceLines, 35);
    EXPECT_EQ(UIDebugLog::Instance(), nullptr);
    engine::GameObject::Destroy(console->gameObject());
    Frames(1);
    EXPECT_EQ(OnScreenDebugLog::Instance(), nullptr);  // a destroyed console never reads as live
}

TEST_F(QaTest, FontSizeTableAndFloors) {
    struct Case {
        float dpi;
        int scaling;
        float scale;
        int size;
    } cases[] = {{96, 100, 1, 15}, {125, 100, 0.625f, 12}, {135, 80, 0.5f, 14}};
    // The three inputs vary together: screen DPI, the console's scaling percentage and its font
    // scale. The DPI is global, so it is put back to 96 before the button checks.
    for (const Case& c : cases) {
        services::DeviceInfo::SetScreenDpi(c.dpi);
        auto* con = engine::GameObject::Create("C")->AddComponent<OnScreenDebugLogForUIDebugLog>();
        con->DpiScalingFactor = c.scaling;
        con->FontScale = c.scale;
        EXPECT_EQ(con->FontSize(), c.size) << c.dpi;
    }
    services::DeviceInfo::SetScreenDpi(96);
    auto* con = engine::GameObject::Create("D")->AddComponent<OnScreenDebugLog>();
    EXPECT_EQ(con->FontSize(), 15);
    con->SizeUp();
    EXPECT_EQ(con->FontSize(), 18);  // the scale factor is kept: only the font grows
    // Thirty presses are more than enough to reach the lower limits of both values. The font size
    // must still be at least 1 there, or the text would vanish.
    for (int i = 0; i < 30; ++i) con->SizeDown();
    EXPECT_FLOAT_EQ(con->FontScale, 0.2f);
    EXPECT_EQ(con->DpiScalingFactor, 10);
    EXPECT_GE(con->FontSize(), 1);
    // The colour cycle.
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        // The colour is recorded before each step, so the list starts with the initial 0. The
        // index wraps after 4, making a cycle of five.
        seen.push_back(con->_color);
        con->Nextcolor();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

TEST_F(QaTest, ConsolePassDrawsItsButtonsAndText) {
    auto* con = engine::GameObject::Create("C")->AddComponent<OnScreenDebugLog>();
    // ShowButton controls the small "Show" button, while IsShow controls the open console. With
    // the button turned off and the console closed, the pass draws nothing.
    con->ShowButton = false;
    Frames(1);
    EXPECT_TRUE(rec.items().empty());  // both off: nothing
    con->ShowButton = true;
    Frames(1);
    EXPECT_EQ(rec.ButtonLabels(), std::vector<std::string>{"Show"});
    rec.Press("Show");
    Frames(2);
    EXPECT_EQ(rec.ButtonLabels(),
              (std::vector<std::string>{"Clear", "Close", "Check", "Fire a test log", "Size +", "Size -", "Color"}));
    rec.Press("Check");
    Frames(2);
    ASSERT_FALSE(rec.Texts().empty());
    EXPECT_EQ(rec.Texts().back(), "FireBaseController.FireBaseRemoteReadyFalse\n");
    // "Fire a test log" leaves the saved last screen alone.
    ZorvanLogScreenView::SetLastScreen("Home");
    ZorvanAnalyticTracker::FirebaseReady = true;
    rec.Press("Fire a test log");
    Frames(2);
    EXPECT_EQ(ZorvanLogScreenView::LastScreen(), "Home");
    EXPECT_NE(rec.Texts().back().find("LogEvent: screen_view"), std::string::npos);
    rec.Press("Clear");
    Frames(2);
    EXPECT_EQ(rec.Texts().back(), "");
    rec.Press("Close");
    Frames(2);
    EXPECT_EQ(rec.ButtonLabels(), std::vector<std::string>{"Show"});
}

TEST_F(QaTest, UpwardDragScrollsOncePerFrame) {
    auto* con = engine::GameObject::Create("C")->AddComponent<OnScreenDebugLogForUIDebugLog>();
    con->IsShow = true;
    Frames(1);
    engine::Input::Inject({engine::PointerEventKind::Down, {100, 500}});
    Frames(1);
    // The pointer goes from 500 to 488, so the text scrolls by 12. The next frame has no new
    // movement, and applying the same 12 again would make the text run on while the finger is
    // still.
    engine::Input::Inject({engine::PointerEventKind::Move, {100, 488}});
    Frames(1);
    EXPECT_FLOAT_EQ(con->scrollPosition.y, 12);
    Frames(1);  // held still: no more
    EXPECT_FLOAT_EQ(con->scrollPosition.y, 12);
}

TEST_F(QaTest, LoggerConsoleShowsTheStoredEntriesAndClears) {
    auto* con = engine::GameObject::Create("C")->AddComponent<OnScreenDebugLogForUIDebugLog>();
    con->IsShow = true;
    // No UIDebugLog panel exists here, so the messages are forced and use Service, the combination
    // the store keeps in that case. They appear without a colour tag and oldest first, the reverse
    // of the other console.
    UIDebugLog::Log("one", true, LogType::Service);
    UIDebugLog::Log("two", true, LogType::Service);
    Frames(1);
    EXPECT_EQ(rec.Texts().back(), "one\ntwo");
    rec.Press("Clear");
    Frames(2);
    // Clear empties the shared store itself and not just this console's view, so other readers of
    // UIDebugLog lose the entries too.
    EXPECT_TRUE(UIDebugLog::Logs().empty());
    EXPECT_EQ(rec.Texts().back(), "");
}

TEST_F(QaTest, KernelMakesOneConsoleKeptAcrossScenes) {
    E().RegisterScene("A", [] { engine::GameObject::Create("Kernel")->AddComponent<Kernel>(); });
    E().RegisterScene("B", [] {});
    E().LoadSceneNow("A");
    Frames(1);
    ASSERT_TRUE(Kernel::kernel());
    Kernel::kernel()->AddOnScreenDebugLog();
    OnScreenDebugLog* first = OnScreenDebugLog::Instance();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsShow);
    // Closing the console first shows that the second call does two things: it reuses the existing
    // instance and opens it again.
    first->IsShow = false;
    Kernel::kernel()->AddOnScreenDebugLog();
    EXPECT_EQ(OnScreenDebugLog::Instance(), first);
    EXPECT_TRUE(first->IsShow);
    // Scene B creates nothing, so a console found after the load must be the one made in A. The
    // count of one also rules out a hidden duplicate.
    E().LoadScene("B");
    Frames(2);
    EXPECT_EQ(OnScreenDebugLog::Instance(), first);
    EXPECT_EQ(E().FindObjectsOfType<OnScreenDebugLog>(true).size(), 1u);
}

TEST_F(QaTest, PostedEventIsEchoedOnlyWhileAConsoleExists) {
    ZorvanAnalyticTracker::FirebaseReady = true;
    auto log = ZorvanLogScreenView::Make();
    log->screen_name = "Home";
    log->Post(false, 0);
    EXPECT_TRUE(OnScreenDebugLog::events().empty());
    engine::GameObject::Create("C")->AddComponent<OnScreenDebugLog>();
    auto again = ZorvanLogScreenView::Make();
    again->screen_name = "Home";
    again->Post(false, 0);
    ASSERT_EQ(OnScreenDebugLog::events().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // The rest of the line holds event details that the test leaves open.
    EXPECT_EQ(OnScreenDebugLog::events().front().rfind("LogEvent: screen_view\t ", 0), 0u);
}

// ---- frame-rate overlay ----

TEST_F(QaTest, FrameRateButtonsStepAndTheLabelReads) {
    auto* fps = engine::GameObject::Create("F")->AddComponent<FpsDebugController>();
    Frames(1);
    auto& s = E().settings();
    std::vector<int> rates;
    for (int i = 0; i < 9; ++i) {
        fps->ChangeFps();
        rates.push_back(s.targetFrameRate);
    }
    // The rates repeat every six steps: 30, 60, 90, 120, 30, -1. The value 30 is followed once by
    // 60 and once by -1, so the next step cannot be worked out from the current rate alone.
    EXPECT_EQ(rates, (std::vector<int>{120, 30, -1, 30, 60, 90, 120, 30, -1}));
    std::vector<int> vs;
    for (int i = 0; i < 4; ++i) {
        fps->ChangeVsync();
        vs.push_back(s.vSyncCount);
    }
    EXPECT_EQ(vs, (std::vector<int>{1, 2, 3, 0}));
    s.targetFrameRate = 60;
    s.vSyncCount = 1;
    services::DeviceInfo::SetRefreshRate(60);
    fps->_deltaTime = 1.0f / 60;
    EXPECT_EQ(fps->Text(), "16.7 ms (60 fps)/targetFR=60/vSyncCount=1/refresh-rate=60");
    // The frame time is smoothed. One update moves a tenth of the way from 0 to 16.7 ms, which
    // gives 1.7 ms, and the inverse of that is 600 fps.
    fps->_deltaTime = 0;
    fps->Update();  // one step from 0 with the 1/60 s frame
    EXPECT_EQ(fps->Text().substr(0, 16), "1.7 ms (600 fps)");
    Frames(1);
    // The overlay's label is expected to be the last item drawn. The pointer is null when nothing
    // was drawn, and the assertion stops the test before it is used.
    const auto* label = rec.items().empty() ? nullptr : &rec.items().back();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->kind, RecordingGuiBackend::Kind::Label);
    EXPECT_EQ(label->style.fontSize, 14);  // 960 x 1.5 / 100
    EXPECT_FLOAT_EQ(label->rect.y, 100);
}

// ---- test scene ----

// The built-in actions against an ad service and an ad network that record what reaches them.
TEST_F(QaTest, BuiltInActionsReachTheirServices) {
    // The network writes into the same list as the ad service, so one comparison shows every call
    // an action made on either side. The pointer must be set before an action runs, because the
    // overrides use it unchecked.
    struct Network : AdsInstanceStub {
        std::vector<std::string>* calls = nullptr;
        void EnableTestAds() override { calls->push_back("test ads"); }
        void ShowId() override { calls->push_back("ids"); }
        void ShowDebugger() override { calls->push_back("debugger"); }
        void ShowVideoAds() override {}
        void LoadVideoAds() override {}
        bool IsVideoAdsReady() override { return false; }
        bool IsRemoteActive() override { return true; }
        void RequestNewAds() override {}
    };
    struct Ads : AdsManager {
        std::vector<std::string> calls;
        void EnableNoAds() override { calls.push_back("no ads on"); }
        void DisableNoAds() override { calls.push_back("no ads off"); }
        bool ShowInterstitial(std::shared_ptr<ZorvanLogShowInterstitial> log, bool isOnFocus, bool conditionLevel,
                              std::function<void()> action, int index) override {
            // All arguments are folded into one line of text, so a change to any of them fails the
            // comparison. A missing log object is shown as "-" instead of being read.
            calls.push_back("interstitial " + (log ? log->placement : "-") + " focus=" + std::to_string(isOnFocus) +
                            " level=" + std::to_string(conditionLevel) + " then=" + std::to_string(bool(action)) +
                            " index=" + std::to_string(index));
            return true;
        }
    };
    // The pointer is filled in by the callback that builds the kernel object, so it is checked
    // before anything uses it.
    Ads* ads = nullptr;
    CreateKernelObject([&](engine::GameObject* root) {
        ads = engine::GameObject::Create("AdsManager", root)->AddComponent<Ads>();
    });
    ZorvanAnalyticTracker::FirebaseReady = true;
    FireBaseController::DependencyStatusAvailable = true;
    Frames(70);
    ASSERT_TRUE(ads);
    auto* network = engine::GameObject::Create("Network")->AddComponent<Network>();
    network->calls = &ads->calls;
    // The list of ready networks is replaced, not extended, so the actions can reach only the
    // recording one.
    ads->_readyAdsInstances = {network};

    using F = BuiltInFunctionTestSdk;
    struct Row {
        F action;
        std::vector<std::string> calls;
        std::string line;  // a console line it writes, "" for none checked
    };
    const std::vector<Row> rows = {
        {F::FillTestAds, {"test ads"}, ""},
        {F::EnableNoAds, {"no ads on"}, ""},
        {F::DisableNoAds, {"no ads off"}, ""},
        {F::ShowAdsIds, {"ids"}, ""},
        {F::ShowStatistics, {}, "Service:Zorvan Screen.height:"},
        {F::Vibrate, {}, ""},
        {F::AdmobInspector, {"debugger"}, ""},
        {F::ShowInters, {"interstitial test focus=0 level=1 then=0 index=0"}, ""},
        {F::LogStartLevel1000, {}, ""},
        {F::OnScreenDebugLog, {}, ""},
        {F::OnScreenUiDebugLog, {}, ""},
    };
    // The actions share one service and run in order, so the calls are cleared and a new capture
    // is opened for each row. Otherwise a row could pass on what an earlier one left behind.
    for (const Row& row : rows) {
        SCOPED_TRACE(ToString(row.action));
        ads->calls.clear();
        engine::LogCapture cap;
        EXPECT_TRUE(BuiltInButtonTestSdk::Run(row.action));
        EXPECT_EQ(ads->calls, row.calls);
        if (!row.line.empty()) EXPECT_TRUE(cap.Has(row.line));
    }
    // Of the eleven actions only LogStartLevel1000 should post this event, so a count of one also
    // shows that no other row did. The level arrives as text.
    const auto starts = testsupport::Events("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(testsupport::Param(starts[0], "level"), "1000");
    EXPECT_TRUE(OnScreenDebugLog::Instance());
    EXPECT_TRUE(OnScreenDebugLogForUIDebugLog::Instance());
    // The eleven actions take the values 0 to 10, so these are the nearest invalid values on each
    // side. Run must refuse them with a log line and a false result.
    for (int out : {-1, 11}) {
        engine::LogCapture cap;
        EXPECT_FALSE(BuiltInButtonTestSdk::Run(static_cast<F>(out)));
        EXPECT_TRUE(cap.Has("out of range"));
    }
}

TEST_F(QaTest, SdkTestSceneTabsAndBuiltInButtons) {
    BuildSdkTestScene();
    ZorvanAnalyticTracker::FirebaseReady = true;  // events reach the recorder without the start-up replay
    FireBaseController::DependencyStatusAvailable = true;
    Frames(2);
    using engine::ui::UiTest;
    ASSERT_TRUE(UiTest::Find("SdkTest/Tabs/BtnTools"));
    EXPECT_TRUE(UiTest::Find("SdkTest/Ads/NoAdsButton")->activeInHierarchy());
    // Opening Tools hides the whole Ads branch, so its buttons become inactive through their
    // parent.
    ASSERT_TRUE(UiTest::Click("SdkTest/Tabs/BtnTools"));
    Frames(1);
    EXPECT_FALSE(UiTest::Find("SdkTest/Ads")->activeInHierarchy());
    // The first click comes before the kernel object has woken and is only required to reach the
    // button. The console is checked after the second click.
    ASSERT_TRUE(UiTest::Click("SdkTest/Tools/BtnOnScreenDebugLog"));
    Frames(70);  // the kernel object wakes; the button needs it
    ASSERT_TRUE(UiTest::Click("SdkTest/Tools/BtnOnScreenDebugLog"));
    EXPECT_TRUE(OnScreenDebugLog::Instance());
    EXPECT_EQ(UiTest::TextOf("SdkTest/Tools/BtnLogStartLevel1000"), "LogStartLevel1000");
    EXPECT_FALSE(BuiltInButtonTestSdk::Run(static_cast<BuiltInFunctionTestSdk>(11)));

    // The test popup is found hidden in the scene and toggled.
    ASSERT_TRUE(UiTest::Click("SdkTest/Tools/BtnTestPopup"));
    EXPECT_TRUE(UiTest::Find("SdkTest/Tools/TestPopup")->activeSelf());
    ASSERT_TRUE(UiTest::Click("SdkTest/Tools/BtnTestPopup"));
    EXPECT_FALSE(UiTest::Find("SdkTest/Tools/TestPopup")->activeSelf());

    // The kit's rate-us dialog waits hidden and comes up over the scene.
    EXPECT_FALSE(UiTest::Find("SdkTest/RateUsDialog")->activeInHierarchy());
    ASSERT_TRUE(UiTest::Click("SdkTest/Tools/BtnRateUs"));
    Frames(1);
    EXPECT_TRUE(UiTest::Find("SdkTest/RateUsDialog/RateUs")->activeInHierarchy());
    ASSERT_TRUE(UiTest::Click("SdkTest/RateUsDialog/RateUs/BtnLater"));
    EXPECT_FALSE(UiTest::Find("SdkTest/RateUsDialog")->activeInHierarchy());

    // The test game manager's start event once the kernel is loaded (the services wait for their time-outs).
    for (int i = 0; i < 4000 && testsupport::Events("start_game").empty(); ++i) Frames(1);
    EXPECT_EQ(testsupport::Events("start_game").size(), 1u);
}

TEST_F(QaTest, QaKeysReachEachTool) {
    BuildSdkTestScene();
    QaKeys* keys = QaKeys::Install();
    // Installing twice must return the same object, since a second one would handle each key press
    // again and undo toggles such as F3.
    EXPECT_EQ(QaKeys::Install(), keys);
    Frames(70);
    // Keys sent while the hooks are held might not be handled, so the test waits for the hold to
    // end, for at most 2000 frames.
    for (int i = 0; i < 2000 && E().held(); ++i) Frames(1);  // a full-screen test ad holds the hooks
    // Both keys are sent within one frame, so each must be handled on its own instead of the first
    // one ending the check.
    engine::Input::InjectKeyDown(engine::KeyCode::F1);
    engine::Input::InjectKeyDown(engine::KeyCode::F2);
    Frames(1);
    EXPECT_TRUE(OnScreenDebugLog::Instance());
    EXPECT_TRUE(OnScreenDebugLogForUIDebugLog::Instance());
    engine::Input::InjectKeyDown(engine::KeyCode::F3);
    Frames(2);
    ASSERT_TRUE(keys->fpsOverlay());
    bool label = false;
    // The overlay is recognised by a fixed part of its text, because the numbers around it change
    // with the frame time.
    for (const std::string& t : rec.Texts()) label = label || t.find("targetFR=") != std::string::npos;
    EXPECT_TRUE(label);
    // The second press of F3 must remove the overlay, after which the accessor returns null.
    engine::Input::InjectKeyDown(engine::KeyCode::F3);
    Frames(2);
    EXPECT_FALSE(keys->fpsOverlay());
    engine::Input::InjectKeyDown(engine::KeyCode::F4);
    Frames(1);
    // Nothing to download here: the checks end at once and the overlay replaces the spinner.
    EXPECT_TRUE(engine::ui::UiTest::Find("Canvas/CloseButton"));
}

TEST_F(QaTest, RemoteKeyLineTakesTheCachedValueAndSkipsKeysWithoutAnEntry) {
    BuildSdkTestScene();
    // The loop ends when loading completes, or after 2400 frames so that a stalled start cannot
    // hang the test.
    for (int i = 0; i < 2400 && !Kernel::loadingComplete; ++i) Frames(1);
    auto* panel = E().FindObjectOfType<ServicesTestPanel>(true);
    ASSERT_TRUE(panel && panel->dropdownRemoteKey);
    ASSERT_EQ(panel->dropdownRemoteKey->options().size(), 10u);
    EXPECT_EQ(panel->dropdownRemoteKey->options()[1], "interstitial_time_gap");
    panel->dropdownRemoteKey->SetValue(1);
    {
        engine::LogCapture cap;
        panel->LogRemote();
        EXPECT_EQ(cap.Count("interstitial_time_gap: "), 1);
    }
    // The cached remote value is stored under the key name with the prefix "remote_value_".
    // Writing it directly lets the test change what LogRemote reports without a fetch.
    engine::PlayerPrefs::SetString("remote_value_interstitial_time_gap", "77");
    {
        // A new capture is opened so that the line from the first LogRemote call cannot satisfy
        // this check.
        engine::LogCapture cap;
        panel->LogRemote();
        EXPECT_TRUE(cap.Has("interstitial_time_gap: 77"));
    }
    // SetPlayerPref round trip.
    panel->ShowTab(1);
    Frames(1);  // the tab's components start when it is first shown
    auto* pref = E().FindObjectOfType<SetPlayerPref>(true);
    ASSERT_TRUE(pref);
    // The text is entered before the button is pressed, since it is the press that stores it under
    // the test device key.
    pref->input->SetText("device-42");
    pref->button->Press();
    EXPECT_EQ(engine::PlayerPrefs::GetString("test_device_id"), "device-42");
}

TEST_F(QaTest, CoinTextFollowsThePreferenceAndKeepsItsTextOverDeleteAll) {
    BuildSdkTestScene();
    for (int i = 0; i < 2400 && !Kernel::loadingComplete; ++i) Frames(1);
    auto* panel = E().FindObjectOfType<ServicesTestPanel>(true);
    ASSERT_TRUE(panel && panel->coin);
    // The amount is added to the current value, as a button would do it. Starting from 0, the
    // change event sets the label to 100.
    panel->coin->SetValue(panel->coin->Value() + 100);
    EXPECT_EQ(panel->textCoin->text(), "100");
    panel->ShowTab(1);
    panel->btnDeleteAllPref->Press();
    // The fallback of -1 tells a deleted key from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coin", -1), -1);
    EXPECT_EQ(panel->textCoin->text(), "100");  // deleting raises no change
    // After the deletion the entry must read 0 from storage, so adding 100 gives 100 again. A
    // value remembered from before would have produced 200.
    panel->coin->SetValue(panel->coin->Value() + 100);
    EXPECT_EQ(panel->textCoin->text(), "100");
}

}  // namespace
