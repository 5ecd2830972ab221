/*
 * Drives the offline panel and the update popup through the real kit, then observes them by UI
 * path, captured log lines and the pause event. Most of the inputs are process-wide: reachability,
 * installed version, config values and the fetch status. They therefore have to be in place before
 * the kit reads them, and loops over cases call Restart() first. Build() steps no frames, so each
 * test decides how many pass before it looks.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/UiTest.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/services/ServiceSettings.h"
#include "sdk/AskScripts.h"
#include "sdk/Function/ForceUpdate.h"
#include "sdk/Kernel.h"
#include "sdk/NoInternetPanel.h"
#include "sdk/SdkOverlay.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/SharedRemoteConfigController.h"

using namespace ZorvanSdk;
using engine::GameObject;
using engine::LogCapture;
using engine::ui::UiTest;
using services::DeviceInfo;
using services::NetworkReachability;

namespace {

// Tests count this line rather than just search for it, which tells a second showing (2) from the
// first (1) and from a handler that never ran (0).
constexpr const char* kOfflineLine = "NoInternetPanel: no internet connection";

class OverlayTest : public sdktest::SdkTest {
protected:
    // The kit as the window builds it, every service counting as ready at once.
    void Build() {
        // The flags are set inside the creation callback, before any frame has been stepped, so no
        // test has to wait for a service.
        CreateKernelObject([](GameObject* root) {
            for (BaseService* s : root->GetComponentsInChildren<BaseService>(true)) s->forceInitialized = true;
            root->GetComponentInChildren<FireBaseController>(true)->waitFirstTime = false;
        });
    }
    static bool Shown(const std::string& path) {
        GameObject* go = UiTest::Find(path);
        // A path that finds nothing reads the same as a hidden object, so a false result does not
        // prove that the object exists.
        return go && go->activeInHierarchy();
    }
    static void Offline(bool off) {
        DeviceInfo::SetReachability(off ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork);
    }
};

// ---- no-internet panel ----

TEST_F(OverlayTest, OfflineAtLoadShowsThePanelAndContinueBringsItBackAfterTheGap) {
    std::vector<bool> pauses;
    // Subscribed before Build() so that the pause requested at load is recorded too.
    Kernel::NeedPauseGame().Subscribe([&](bool p) { pauses.push_back(p); });
    Offline(true);
    LogCapture log;
    Build();
    E().StepFrames(2);
    EXPECT_TRUE(Shown("SdkOverlay/NoInternetPanel"));
    EXPECT_EQ(log.Count(kOfflineLine), 1);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    // This canvas is created after the panel is up, yet the tap must still land on the panel's
    // backdrop. Click returns false when its target does not get the press.
    GameObject* game = engine::ui::CreateCanvas("Game", 10)->gameObject();
    engine::ui::CreateButton("Btn", game, "Play");
    EXPECT_FALSE(UiTest::Click("Game/Btn")) << "the backdrop takes every tap";

    // The device is still offline here. Continue closes the panel and ends the pause, but only
    // puts off the next check.
    ASSERT_TRUE(UiTest::Click("SdkOverlay/NoInternetPanel/BtnContinue"));
    EXPECT_TRUE(UiTest::Click("Game/Btn"));
    EXPECT_FALSE(Shown("SdkOverlay/NoInternetPanel"));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // Together the two steps bracket the gap: nothing at 29.5 s after the press, the panel again
    // by 30.5 s.
    E().StepSeconds(29.5);
    EXPECT_FALSE(Shown("SdkOverlay/NoInternetPanel"));
    E().StepSeconds(1);
    EXPECT_TRUE(Shown("SdkOverlay/NoInternetPanel"));
    EXPECT_EQ(log.Count(kOfflineLine), 2);
}

TEST_F(OverlayTest, ComingBackOnlineClosesThePanelWithoutAPress) {
    Offline(true);
    Build();
    E().StepFrames(2);
    ASSERT_TRUE(Shown("SdkOverlay/NoInternetPanel"));
    E().SendApplicationFocus(true);  // still offline: stays
    EXPECT_TRUE(Shown("SdkOverlay/NoInternetPanel"));

    Offline(false);
    // Pause false is the return to the foreground. No frame is stepped before the next line, so
    // the panel has to close within the event itself.
    E().SendApplicationPause(false);
    EXPECT_FALSE(Shown("SdkOverlay/NoInternetPanel"));
    // Closing this way must leave a later check scheduled, or a second loss of connection would go
    // unnoticed.
    EXPECT_TRUE(Kernel::kernel()->internetCheckPending());

    // The same through focus.
    Offline(true);
    // The check runs inside the call; the panel is expected without stepping a frame.
    Kernel::StartCheckConnectInternet();
    ASSERT_TRUE(Shown("SdkOverlay/NoInternetPanel"));
    Offline(false);
    E().SendApplicationFocus(true);
    EXPECT_FALSE(Shown("SdkOverlay/NoInternetPanel"));
}

TEST_F(OverlayTest, ADestroyedPanelIsNeverCalled) {
    GameObject* host = GameObject::Create("Host");
    auto* panel = host->AddComponent<NoInternetPanel>();
    GameObject* popup = GameObject::Create("Popup", host);
    // No overlay is built in this test, so the popup reference is filled in by hand.
    panel->popup = popup;
    E().StepFrames(1);  // started: subscribed
    GameObject::Destroy(host);
    // This frame lets the destruction finish before the event is raised. A subscription that
    // outlived the panel would then call into a dead object.
    E().StepFrames(1);
    LogCapture log;
    Kernel::OnInternetDisconnected().Raise();
    EXPECT_EQ(log.Count(kOfflineLine), 0);
}

TEST_F(OverlayTest, ConsentStubEndsAFrameLaterWithoutCallingBack) {
    auto* ask = GameObject::Create("Ask")->AddComponent<AskGDPRScript>();
    int calls = 0;
    // Both callbacks raise the same counter, so a count of 0 rules out either one.
    ask->Ask([&] { ++calls; }, [&](bool) { ++calls; });
    E().StepFrames(3);
    EXPECT_TRUE(ask->Ready());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ask->OnConsent);
}

// ---- force update ----

TEST(ForceUpdateVersions, CompareTable) {
    // An empty order means the pair could not be compared, which is different from 0 for equal
    // versions.
    struct Row {
        const char* installed;
        const char* required;
        std::optional<int> order;
    };
    // Parts compare as numbers, so 10.0 is above 9.9. A missing part ranks below a zero one, so
    // 1.2 is older than 1.2.0. The part 99999999999 is refused because it does not fit 32 bits.
    const Row rows[] = {
        {"1.9.3", "2.0", -1}, {"2.0", "2.0", 0},      {"2.0", "2.0.1", -1},    {"1.2", "1.2.0", -1},
        {"10.0", "9.9", 1},   {"1.2.3.4", "1.2.3.4", 0}, {"0.0", "0.1", -1},
        // not two to four dotted whole numbers
        {"2.0", "2", std::nullopt},          {"2.0", "2.0.0.0.1", std::nullopt}, {"2.0", "v2.0", std::nullopt},
        {"2.0", "2.-1", std::nullopt},       {"2.0", "99999999999.0", std::nullopt}, {"2.0", "", std::nullopt},
        {"2.0", "2..0", std::nullopt},       {"2.0", "2.0 ", std::nullopt},      {"x", "2.0", std::nullopt},
        {"2.0", "+2.0", std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ForceUpdate::CompareVersions(r.installed, r.required), r.order) << r.installed << " vs " << r.required;
}

class ForceUpdateTest : public OverlayTest {
protected:
    // force_update served by a successful fetch, then the kit built with its overlay.
    void BuildWith(const std::string& record, const std::string& installed = "1.9.3") {
        DeviceInfo::SetApplicationVersion(installed);
        // The ampersand makes the store link escape the identifier: park&ride has to arrive as
        // park%26ride.
        DeviceInfo::SetApplicationIdentifier("com.zorvan.park&ride");
        auto* local = services::RemoteConfig::Local();
        local->SetServerValue("force_update", record);
        Build();
        // The components start in this frame, before the fetch completes, so the check is set off
        // by the initialized event and not at start.
        E().StepFrames(1);
        Fetch();
    }
    void Fetch() {
        auto* local = services::RemoteConfig::Local();
        // The fetch needs a frame to complete, and its values are activated only after that.
        local->FetchAsync(0, {});
        E().StepFrames(1);
        local->Activate();
        // Status and ready flag are set before the event is raised, so a listener that reads them
        // sees a finished fetch.
        SharedRemoteConfigController::FetchStatus = ConfigFetchStatus::Fetched;
        FireBaseController::FireBaseRemoteReady = true;
        SharedRemoteConfigController::OnInitialized().Invoke(true);
        SharedRemoteConfigController::OnInitialized().Destroy();
    }
    // Looked up at each use, because a kit built after Restart() has its own instance.
    static ForceUpdate* FU() { return ForceUpdate::instan.get(); }
    // The version is pasted in unescaped, so it must not contain quotes. Record(true, 1, "2.0",
    // false) gives {"set":true,"interval":1,"version":"2.0","canClose":false}.
    static std::string Record(bool set, int interval, const char* version, bool canClose) {
        return std::string("{\"set\":") + (set ? "true" : "false") + ",\"interval\":" + std::to_string(interval) +
               ",\"version\":\"" + version + "\",\"canClose\":" + (canClose ? "true" : "false") + "}";
    }
};

TEST_F(ForceUpdateTest, PopupMatrixOverIntervalAndCanClose) {
    const std::string store = "https://play.google.com/store/apps/details?id=com.zorvan.park%26ride";
    // In these rows interval 0 makes the update compulsory: no close button even with canClose,
    // and the popup stays after the store opens. With interval 1 canClose decides the button, and
    // pressing update hides the popup.
    struct Row {
        int interval;
        bool canClose;
        bool closeShown;
        bool updateHides;
    };
    for (Row r : {Row{0, true, false, false}, Row{0, false, false, false}, Row{1, true, true, true},
                  Row{1, false, false, true}}) {
        SCOPED_TRACE(std::to_string(r.interval) + (r.canClose ? " canClose" : ""));
        Restart();
        BuildWith(Record(true, r.interval, "2.0", r.canClose));
        ASSERT_TRUE(FU());
        EXPECT_TRUE(Shown("SdkOverlay/ForceUpdate"));
        EXPECT_EQ(Shown("SdkOverlay/ForceUpdate/BtnClose"), r.closeShown);
        EXPECT_FALSE(FU()->updated);
        int calls = 0;
        FU()->callback = [&] { ++calls; };

        LogCapture log;
        ASSERT_TRUE(UiTest::Click("SdkOverlay/ForceUpdate/BtnUpdate"));
        // The whole list is compared, so each row must begin with no opened links; a link left
        // from the row before would fail it.
        EXPECT_EQ(DeviceInfo::OpenedUrls(), std::vector<std::string>{store});
        EXPECT_TRUE(log.Has("OpenURL: https://play.google.com/store/apps/details"));
        EXPECT_FALSE(log.Has("park"));  // the query stays off the console
        EXPECT_EQ(Shown("SdkOverlay/ForceUpdate"), !r.updateHides);
        // The callback belongs to the popup closing, not to the press. It runs once when the popup
        // hides and is then emptied; with interval 0 it is still waiting.
        EXPECT_EQ(calls, r.updateHides ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(FU()->callback), !r.updateHides);

        // Called directly because only one row shows the button. With interval 0 this raises calls
        // from 0 to 1; with interval 1 the callback has already run and calls stays at 1.
        FU()->OnCloseClick();
        EXPECT_FALSE(Shown("SdkOverlay/ForceUpdate"));
        EXPECT_EQ(calls, 1);
        FU()->OnCloseClick();
        EXPECT_EQ(calls, 1);  // cleared
    }
}

TEST_F(ForceUpdateTest, SufficientVersionSetFalseAndBadRecords) {
    // An installed version equal to the required one is enough, and only this outcome sets
    // updated.
    BuildWith(Record(true, 1, "2.0", true), "2.0");
    EXPECT_FALSE(Shown("SdkOverlay/ForceUpdate"));
    EXPECT_TRUE(FU()->updated);

    Restart();
    // 9.0 is above the installed 1.9.3, so it is the false set value alone that keeps the popup
    // away.
    BuildWith(Record(false, 1, "9.0", true));
    EXPECT_FALSE(Shown("SdkOverlay/ForceUpdate"));
    EXPECT_FALSE(FU()->updated);

    // Interval 0 would make the popup impossible to dismiss, so a record that cannot be read must
    // leave the player in the game and log exactly one line.
    for (const std::string& bad : std::vector<std::string>{"not json", "[]", R"({"set":"yes"})", Record(true, 0, "2", false),
                                  Record(true, 0, "2.0.0.0.1", false), Record(true, 0, "v2.0", false),
                                  Record(true, 0, "2.-1", false), Record(true, 0, "99999999999.0", false)}) {
        SCOPED_TRACE(bad);
        Restart();
        LogCapture log;
        BuildWith(bad);
        EXPECT_FALSE(Shown("SdkOverlay/ForceUpdate"));
        EXPECT_FALSE(FU()->updated);
        EXPECT_EQ(log.Count("ForceUpdate: "), 1);
    }
    Restart();
    LogCapture log;
    // Here the record is good and the installed version is the unreadable side; the result is
    // again no popup.
    DeviceInfo::SetApplicationVersion("dev");
    BuildWith(Record(true, 0, "2.0", false), "dev");
    EXPECT_EQ(log.Count("ForceUpdate: cannot compare"), 1);
    EXPECT_FALSE(Shown("SdkOverlay/ForceUpdate"));
}

TEST_F(ForceUpdateTest, ChecksOnceAtTheFirstSuccessfulFetchNotAtARefetch) {
    BuildWith("");  // no value at the first fetch: nothing
    EXPECT_FALSE(Shown("SdkOverlay/ForceUpdate"));
    // This record would show the popup to version 1.9.3, so its absence after the refetch means
    // that no check ran.
    services::RemoteConfig::Local()->SetServerValue("force_update", Record(true, 0, "2.0", false));
    Fetch();  // a refetch: the check does not run again
    EXPECT_FALSE(Shown("SdkOverlay/ForceUpdate"));
    FU()->CheckForceUpdate();  // by hand it does
    EXPECT_TRUE(Shown("SdkOverlay/ForceUpdate"));

    // Ready before the component starts: it checks at once.
    Restart();
    // BuildWith() is not used because it builds before it fetches, and this case needs the
    // opposite order.
    DeviceInfo::SetApplicationVersion("1.0");
    services::RemoteConfig::Local()->SetServerValue("force_update", Record(true, 0, "2.0", false));
    Fetch();
    Build();
    E().StepFrames(1);
    EXPECT_TRUE(Shown("SdkOverlay/ForceUpdate"));
}

// Query, fragment and user details are cut off. Carriage return and line feed each become a
// question mark, so one address stays on one log line.
TEST(OpenUrlLine, KeepsSchemeHostAndPathOnly) {
    EXPECT_EQ(DeviceInfo::UrlForLog("https://a.example/store/apps/details?id=x#f"), "https://a.example/store/apps/details");
    EXPECT_EQ(DeviceInfo::UrlForLog("https://user:pw@a.example/p"), "https://a.example/p");
    EXPECT_EQ(DeviceInfo::UrlForLog("https://a.example/p\r\nX"), "https://a.example/p??X");
}

}  // namespace
