/*
 * Checks the kit's Kernel from creation to loading and after, on a fake clock. A test builds a
 * kernel object with its own services as children; creation fills the registry and databases,
 * stepping frames then lets the readiness wait, the Register calls and the periodic checks run,
 * and the results are read from the log, the recorded analytics events and the preferences. Most
 * of the state is static, in Kernel, the controllers, Analytics and DeviceInfo, so the fixture
 * resets the kit around each test. Restart() stands for a new process: the engine and kit state
 * are new and only the preferences carry over.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceInfo.h"
#include "sdk/Kernel.h"
#include "sdk/KernelLoadedView.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/AppFlyerController.h"
#include "sdk/Services/BasePurchaser.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/SharedRemoteConfigController.h"

using namespace ZorvanSdk;
using engine::GameObject;
using engine::LogCapture;
using engine::Time;
using services::Analytics;
using services::AnalyticsParam;
using services::DeviceInfo;

namespace {

// Holds up loading: the kernel waits for it until a test calls SetInitialized(true) or the
// time-out passes.
struct NeverReady : BaseService {
    ENGINE_TYPE_TAG(NeverReady, BaseService, "Tests.NeverReady")
public:
    NeverReady() { forceInitialized = false; }
    int registers = 0;
    void Register() override { ++registers; }
};

// Leaves forceInitialized as BaseService sets it, which counts as ready, so this one never delays
// loading and only counts Register calls.
struct CountingService : BaseService {
    ENGINE_TYPE_TAG(CountingService, BaseService, "Tests.CountingService")
public:
    int registers = 0;
    void Register() override { ++registers; }
};

// Adds nothing but a type. It is registered under the key of BasePurchaser, unlike MaxAds, which
// gets a key of its own; the registry tests depend on that contrast.
struct ShopService : BasePurchaser {
    ENGINE_TYPE_TAG(ShopService, BasePurchaser, "Tests.ShopService")
};

struct MaxAds : AdsManager {
    ENGINE_TYPE_TAG(MaxAds, AdsManager, "Tests.MaxAds")
};

// The base method has to run as well, since the class is there to be tested and not replaced; the
// counter then shows whether a view was told twice.
struct LoadedView : KernelLoadedView {
    int calls = 0;
    void OnKernelLoaded() override {
        KernelLoadedView::OnKernelLoaded();
        ++calls;
    }
};

// Both a component, so it can sit on an object handed to the kernel, and a source of the level and
// mode that event senders add. Its values differ from the defaults, 0 and "classic", so a test can
// tell which source was used.
struct FixedRetriever : engine::Component, ILogParameterValueRetriever {
    int LevelDisplay() const override { return 12; }
    std::string Mode() const override { return "hard"; }
};

// Puts the service on a child object of its own under the kernel's root, where the kernel looks
// for its services.
template <typename T>
T* AddService(GameObject* root, const std::string& name) {
    return GameObject::Create(name, root)->AddComponent<T>();
}

class KernelTest : public sdktest::SdkTest {
protected:
    // The kernel's own rules: the kit's services that wait for their clients (or, on a
    // first launch, for remote configuration) count as ready.
    Kernel* Build(const std::function<void(GameObject*)>& add = {}) {
        // The order inside the callback matters. The kit's own children are forced ready first,
        // inactive ones included, and only then are the test's services added, so a NeverReady
        // keeps its false flag. Adding first would force it ready too and the kernel would load at
        // once.
        return CreateKernelObject([&](GameObject* root) {
                   for (BaseService* s : root->GetComponentsInChildren<BaseService>(true)) s->forceInitialized = true;
                   root->GetComponentInChildren<FireBaseController>(true)->waitFirstTime = false;
                   if (add) add(root);
               })
            ->GetComponent<Kernel>();
    }
    // Needs a recorder to be in place, as the pointer is not checked. Records start empty again
    // after Restart(), so a test sees only those of the current process.
    static services::RecordingAnalytics& Rec() { return *Analytics::Recorder(); }
};

// ---- readiness ----

TEST_F(KernelTest, NeverReadyServiceIsNamedFrom15sAndTimesOutAt30s) {
    // Without this the Firebase client counts as not ready and its events are logged as refused
    // instead of recorded, so "service_not_ready" could not be found below.
    FireBaseController::DependencyStatusAvailable = true;
    NeverReady* slow = nullptr;
    Kernel* kernel = Build([&](GameObject* root) { slow = AddService<NeverReady>(root, "Slow"); });
    LogCapture cap;
    const std::string line = "Service:Zorvan Tests.NeverReady is not ready NeverReady";
    std::vector<double> namedAt;
    double loadedAt = -1;
    // 1920 frames are 32 s at 60 frames a second, a little over the time-out of 30 s; the loop
    // ends early once the kernel has loaded.
    for (int f = 0; f < 60 * 32 && loadedAt < 0; ++f) {
        // One time is stored per new line, not per frame, so a frame that writes the line twice
        // gives two equal entries.
        E().StepFrames(1);
        while (static_cast<int>(namedAt.size()) < cap.Count(line)) namedAt.push_back(Time::time());
        if (cap.Has("Service:Zorvan Kernel loaded!")) loadedAt = Time::time();
        // Stops just short of 30 s, so rounding in the summed frame times can't make the check
        // fail in the frame of the time-out itself.
        if (Time::time() < 29.9) {
            ASSERT_FALSE(Kernel::IsReady());
        }
    }
    // The service is named at 15 s and every 5 s after that. The line comes twice at 30 s, which
    // is why that time is listed twice.
    const double nominal[] = {15, 20, 25, 30, 30};
    ASSERT_EQ(namedAt.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_GE(namedAt[i], nominal[i]);
        EXPECT_LT(namedAt[i], nominal[i] + 0.5);
    }
    // Giving up and loading happen in the same frame; there is no further wait after the last
    // line.
    EXPECT_EQ(loadedAt, namedAt.back());
    EXPECT_TRUE(Kernel::IsReady());
    EXPECT_TRUE(kernel->timedOut());
    // A service that never became ready is still registered, once, when the kernel goes on without
    // it.
    EXPECT_EQ(slow->registers, 1);

    // Order at the time-out: the error, the ready line, then "Kernel loaded!".
    std::vector<std::string> tail;
    // Other lines are skipped but the order is kept, so comparing the whole list checks both the
    // order and that each line came once.
    for (const auto& l : cap.Lines())
        if (l.text == "time out CheckService ready" || l.text == "[zorvan check iron source] - Kernel is ready!!" ||
            l.text == "Service:Zorvan Kernel loaded!")
            tail.push_back(l.text);
    EXPECT_EQ(tail, (std::vector<std::string>{"time out CheckService ready", "[zorvan check iron source] - Kernel is ready!!",
                                              "Service:Zorvan Kernel loaded!"}));
    auto events = Rec().Events("service_not_ready");
    ASSERT_EQ(events.size(), 1u);
    // The event carries the short type name. The object itself is called "Slow", which appears
    // neither here nor in the log line.
    EXPECT_EQ(events[0].params, (std::vector<AnalyticsParam>{{"name", std::string("NeverReady")}}));
}

TEST_F(KernelTest, TimeScaleZeroFreezesRegisterAndTimeOut) {
    NeverReady* slow = nullptr;
    Build([&](GameObject* root) { slow = AddService<NeverReady>(root, "Slow"); });
    E().StepFrames(1);
    Time::SetTimeScale(0);
    LogCapture cap;
    // 60 s of real frames, twice the time-out, pass while scaled time stands still, so no naming,
    // no Register and no time-out may happen.
    E().StepSeconds(60);
    EXPECT_FALSE(cap.Has("is not ready"));
    EXPECT_FALSE(Kernel::IsReady());
    EXPECT_EQ(slow->registers, 0);

    Time::SetTimeScale(1);
    // The wait picks up where it stood; the frozen minute doesn't count and a full 30 s of scaled
    // time is still needed.
    E().StepSeconds(31);
    EXPECT_TRUE(Kernel::IsReady());
    EXPECT_EQ(slow->registers, 1);
}

// Loading and Register are separate steps: with no service to wait for, the kernel loads in frame
// 1, while Register calls follow later, within about a second. Code that runs on the loaded event
// therefore can't rely on services having been registered.
TEST_F(KernelTest, AllForcedReadyLoadsOnTheFirstFrameBeforeRegister) {
    LoadedView* early = GameObject::Create("EarlyView")->AddComponent<LoadedView>();
    int raised = 0;
    // Subscribed before a kernel exists; the event belongs to the class, so early listeners are
    // not lost when one is created.
    Kernel::KernelLoaded().Action.Subscribe([&] { ++raised; });
    CountingService* svc = nullptr;
    Build([&](GameObject* root) { svc = AddService<CountingService>(root, "Svc"); });
    EXPECT_TRUE(svc->Initialized());
    LogCapture cap;

    E().StepFrames(1);
    EXPECT_TRUE(Kernel::IsReady());
    EXPECT_EQ(cap.Count("Service:Zorvan Kernel loaded!"), 1);
    EXPECT_EQ(raised, 1);
    E().StepFrames(1);  // a waiting view checks once per frame
    EXPECT_EQ(svc->registers, 0);
    EXPECT_EQ(early->calls, 1);
    EXPECT_TRUE(Kernel::KernelLoaded().Action.Empty());  // one-shot

    E().StepSeconds(1.0);
    EXPECT_EQ(svc->registers, 1);
    // Time enough for a second Register or a second loaded event to show, if either were repeated.
    E().StepSeconds(5);
    EXPECT_EQ(svc->registers, 1);
    EXPECT_EQ(cap.Count("Kernel loaded!"), 1);
    EXPECT_EQ(early->calls, 1);

    // The one-shot event has passed, so a view made now must find out for itself that the kernel
    // is ready.
    LoadedView* late = GameObject::Create("LateView")->AddComponent<LoadedView>();
    E().StepFrames(1);
    EXPECT_EQ(late->calls, 1);
}

TEST_F(KernelTest, ViewWaitingForAServiceGetsItsCallOnTheLoadFrame) {
    NeverReady* slow = nullptr;
    Build([&](GameObject* root) { slow = AddService<NeverReady>(root, "Slow"); });
    LoadedView* view = GameObject::Create("View")->AddComponent<LoadedView>();
    E().StepSeconds(3);
    EXPECT_EQ(view->calls, 0);
    // After 3 s, long before the first naming at 15 s, so this load comes from readiness and not
    // from the time-out.
    slow->SetInitialized(true);
    // Two frames leave room for the kernel to see the change and for the view to see the kernel,
    // in whichever order they update.
    E().StepFrames(2);
    EXPECT_TRUE(Kernel::IsReady());
    EXPECT_EQ(view->calls, 1);
    E().StepFrames(10);
    EXPECT_EQ(view->calls, 1);
}

// ---- registry ----

TEST_F(KernelTest, ResolveByOwnKeyByNamedBaseAndThroughTheBaseChain) {
    ShopService* shop = nullptr;
    MaxAds* ads = nullptr;
    CountingService* plain = nullptr;
    {
        LogCapture cap;
        Build([&](GameObject* root) {
            shop = AddService<ShopService>(root, "Shop");
            ads = AddService<MaxAds>(root, "Ads");
            plain = AddService<CountingService>(root, "Plain");
        });
        EXPECT_TRUE(cap.Has("ZorvanSdk.BasePurchaser"));  // each key is written when registered
    }
    // The kit's three controllers come first, then the test's services in the order they were
    // added. Shop appears as BasePurchaser and not as its own type.
    std::vector<std::string> keys;
    for (const auto& e : Kernel::Services()) keys.push_back(e.key->fullName);
    EXPECT_EQ(keys, (std::vector<std::string>{"ZorvanSdk.FireBaseController", "ZorvanSdk.AppFlyerController",
                                              "ZorvanSdk.FacebookController", "ZorvanSdk.BasePurchaser", "Tests.MaxAds",
                                              "Tests.CountingService"}));

    // A new capture, since the first one holds the lines written during registration; the check
    // for silence below must see only the lookups.
    LogCapture cap;
    EXPECT_EQ(Kernel::Resolve<BasePurchaser>(), shop);     // the key it names
    EXPECT_EQ(Kernel::Resolve<ShopService>(), shop);       // no such key: its base key is found
    EXPECT_EQ(Kernel::Resolve<MaxAds>(), ads);
    EXPECT_EQ(Kernel::Resolve<AdsManager>(), nullptr);     // the key MaxAds is no base of AdsManager
    EXPECT_EQ(Kernel::Resolve<CountingService>(), plain);
    EXPECT_NE(Kernel::Resolve<AppFlyerController>(), nullptr);  // one of the kit's own children
    EXPECT_EQ(Kernel::ResolveDirty<NeverReady>(), nullptr);
    EXPECT_TRUE(cap.Lines().empty());  // misses are silent
}

// A lookup starts at the key of the requested type and climbs through its bases, not down to
// derived types. MaxAds has no key here, so its base AdsManager is found; that object is no
// MaxAds, so the result is null.
TEST_F(KernelTest, ResolveDirtyStopsAtTheFirstMatchingKeyEvenIfItIsNoT) {
    AdsManager* ads = nullptr;
    Build([&](GameObject* root) { ads = AddService<AdsManager>(root, "Ads"); });
    EXPECT_EQ(Kernel::Resolve<AdsManager>(), ads);
    EXPECT_EQ(Kernel::Resolve<MaxAds>(), nullptr);
}

TEST_F(KernelTest, TwoServicesUnderOneKeyStopTheCreation) {
    LogCapture cap;
    // The key comes from the type, so different object names don't help. The second service is
    // refused with an error in the log, and creation ends there with the first one still
    // registered.
    Build([&](GameObject* root) {
        AddService<CountingService>(root, "A");
        AddService<CountingService>(root, "B");
    });
    EXPECT_TRUE(cap.Has("An item with the same key has already been added. Key: Tests.CountingService"));
    EXPECT_EQ(Kernel::Services().size(), 4u);  // the kit's three and the first A
    // Ample time: with its services forced ready, a kernel that was created in full loads in its
    // first frame.
    E().StepSeconds(2);
    EXPECT_FALSE(Kernel::IsReady());  // the readiness wait never started
}

// ---- databases ----

struct GameTable : ConfigurationAsset {
    ENGINE_TYPE_TAG(GameTable, ConfigurationAsset, "Tests.GameTable")
public:
    // Tells the two tables apart in the test: 5 in the built-in one, 99 in the served copy.
    int coins = 0;
};

struct GameTableOverride : BaseRemoteDatabaseScript {
    std::shared_ptr<ConfigurationAsset> origin, copy;
    int registers = 0, loads = 0;
    bool serveCopy = false;
    const engine::TypeTag& GetDatabaseType() const override { return GameTable::StaticType(); }
    std::shared_ptr<ConfigurationAsset> GetDatabase() const override { return copy; }
    void Clear() override { copy.reset(); }
    // Counts the attempt even if nothing is served, so a test can see that the kernel asked.
    void LoadRemote() override {
        ++loads;
        if (!serveCopy) return;
        auto t = std::make_shared<GameTable>();
        t->coins = 99;
        copy = t;
    }
    void Register(std::shared_ptr<ConfigurationAsset> o) override {
        ++registers;
        origin = o;
    }
};

TEST_F(KernelTest, DatabasesResolveToTheOverrideWhenOneExists) {
    auto table = std::make_shared<GameTable>();
    table->coins = 5;
    GameTableOverride* over = GameObject::Create("Override")->AddComponent<GameTableOverride>();
    Kernel* kernel = Build([&](GameObject* root) {
        // The Kernel component is already on the root when the callback runs, so its lists can be
        // filled before creation goes on to read them.
        Kernel* k = root->GetComponent<Kernel>();
        k->databases = {table};
        k->remoteDatabases = {over};
    });
    EXPECT_EQ(over->registers, 1);
    EXPECT_EQ(over->origin, table);
    // The override is registered but has no copy yet, so the very object passed in is returned,
    // not a duplicate.
    EXPECT_EQ(Kernel::GetDatabase<GameTable>(), table.get());
    EXPECT_EQ(kernel->FindDatabase<GameTable>(), table.get());
    EXPECT_EQ(Kernel::GetDatabase<DefaultRemoteDatabase>(), nullptr);

    // The first successful fetch registers the overrides again.
    over->serveCopy = true;
    SharedRemoteConfigController::OnInitialized().Invoke(true);
    // One load took place at creation, while serveCopy was false, and one was set off by the
    // fetch; only the second produced a copy.
    EXPECT_EQ(over->loads, 2);
    GameTable* served = Kernel::GetDatabase<GameTable>();
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->coins, 99);
}

// ---- launch count and device memory ----

TEST_F(KernelTest, LaunchCountAddsOnePerCreation) {
    Build();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ZORVAN_APP_OPEN_COUNT"), 1);
    Restart();
    Build();
    // The static count was reset with the process, so 2 can only come from the stored 1 plus this
    // launch.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ZORVAN_APP_OPEN_COUNT"), 2);
    EXPECT_EQ(Kernel::appOpenCount().Value(), 2);
}

// ram is the memory in whole thousands of MB, rounded down: 2999 gives 2 and 16384 gives 16. The
// segment follows from it: below 3 low_end, 3 and 4 mid_range_low, 5 and 6 mid_range_high, from 7
// high_end. The rows sit on both sides of each limit.
TEST_F(KernelTest, MemorySegmentTable) {
    struct Row {
        int mb, ram;
        DeviceSegment segment;
    };
    for (Row r : {Row{0, 0, DeviceSegment::low_end}, Row{2999, 2, DeviceSegment::low_end},
                  Row{3000, 3, DeviceSegment::mid_range_low}, Row{4999, 4, DeviceSegment::mid_range_low},
                  Row{5000, 5, DeviceSegment::mid_range_high}, Row{6999, 6, DeviceSegment::mid_range_high},
                  Row{7000, 7, DeviceSegment::high_end}, Row{16384, 16, DeviceSegment::high_end}}) {
        // Starts at a value no row expects, so a call that failed to write would show even in the
        // row for 0 MB.
        int ram = -1;
        EXPECT_EQ(Kernel::SegmentForMemory(r.mb, &ram), r.segment) << r.mb;
        EXPECT_EQ(ram, r.ram) << r.mb;
    }
    // The kernel measures the device when it starts.
    DeviceInfo::SetSystemMemoryMB(3000);
    // Creation alone leaves the segment at low_end; the first frame measures 3000 MB and turns it
    // into ram 3 and mid_range_low. Code that reads the segment before that frame gets the start
    // value.
    Build();
    EXPECT_EQ(Kernel::segment, DeviceSegment::low_end);
    E().StepFrames(1);
    EXPECT_EQ(Kernel::ram, 3);
    EXPECT_EQ(Kernel::segment, DeviceSegment::mid_range_low);
}

TEST_F(KernelTest, MemoryUserPropertiesGoOutOncePerInstallOnASuccessfulFetch) {
    // Keeps only user properties, because loading and fetching may record ordinary events as well.
    auto userProps = [] {
        std::vector<std::string> out;
        for (const auto& r : Rec().Records())
            if (r.kind == services::AnalyticsRecord::Kind::UserProperty) out.push_back(r.name + "=" + r.value);
        return out;
    };
    FireBaseController::DependencyStatusAvailable = true;
    Build();
    E().StepFrames(1);
    EXPECT_TRUE(userProps().empty());  // this process's fetch failed: no event

    Restart();
    FireBaseController::DependencyStatusAvailable = true;
    DeviceInfo::SetSystemMemoryMB(7000);
    Build();
    E().StepFrames(1);
    // Plays the part of a successful fetch. The frame before it is needed so that the memory has
    // been measured by the time the properties are sent.
    SharedRemoteConfigController::OnInitialized().Invoke(true);
    EXPECT_EQ(userProps(), (std::vector<std::string>{"system_memory=7", "device_segment=high_end"}));

    Restart();
    FireBaseController::DependencyStatusAvailable = true;
    Build();
    E().StepFrames(1);
    // The fetch succeeds again, yet nothing goes out: that the properties were sent is remembered
    // in the preferences, which Restart() keeps.
    SharedRemoteConfigController::OnInitialized().Invoke(true);
    EXPECT_TRUE(userProps().empty());
}

// ---- frame-rate statistic ----

TEST_F(KernelTest, FrameRateStatisticEvery18000FramesOnceLoaded) {
    FireBaseController::DependencyStatusAvailable = true;
    Build();
    // One frame short of the 18000 at which the statistic is due, so the single frame after it
    // must be the one that sends it.
    E().StepFrames(17999, 1.0 / 61);
    EXPECT_TRUE(Rec().Events("statistics").empty());
    E().StepFrames(1, 1.0 / 61);
    auto events = Rec().Events("statistics");
    ASSERT_EQ(events.size(), 1u);
    // The rate is sent as text, not as a number, and the comparison is strict about the type.
    EXPECT_EQ(events[0].params, (std::vector<AnalyticsParam>{{"fps_value", std::string("60")}}));
}

TEST_F(KernelTest, FrameRateStatisticNeedsLoadingAndAFrameTime) {
    FireBaseController::DependencyStatusAvailable = true;
    Build([](GameObject* root) { AddService<NeverReady>(root, "Slow"); });
    // Both the time-out and the wait run on scaled time, so the kernel stays unloaded for all
    // 18000 frames and the statistic has nothing to report.
    Time::SetTimeScale(0);  // never loads
    E().StepFrames(18000);
    EXPECT_TRUE(Rec().Events("statistics").empty());

    Restart();
    FireBaseController::DependencyStatusAvailable = true;
    Build();
    // This kernel does load, so only the frame time is at issue: a rate is one over it, which has
    // no value at 0.
    E().StepFrames(18000, 0.0);  // a zero frame time measures nothing
    EXPECT_TRUE(Rec().Events("statistics").empty());
}

// ---- internet watch ----

TEST_F(KernelTest, InternetWatchRaisesDisconnectedAtTheNextCheckAndStops) {
    int lost = 0;
    Kernel::OnInternetDisconnected().Subscribe([&] { ++lost; });
    Kernel* kernel = Build();
    E().StepFrames(1);  // loaded: first check, network present
    EXPECT_TRUE(kernel->internetCheckPending());
    DeviceInfo::SetReachability(services::NetworkReachability::NotReachable);
    // Half a second before the next check is due, so the loss is not noticed yet: the watch asks
    // at intervals of 30 s and not when the network changes.
    E().StepSeconds(29.5);
    EXPECT_EQ(lost, 0);
    E().StepSeconds(1);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(kernel->internetCheckPending());
    // Three more gaps. The watch ended with the notice, so a lost connection is reported once and
    // not at each check.
    E().StepSeconds(90);
    EXPECT_EQ(lost, 1);

    DeviceInfo::SetReachability(services::NetworkReachability::ReachableViaCarrierDataNetwork);
    // The watch doesn't resume by itself when the network returns; this call starts it again.
    Kernel::StartCheckConnectInternet();
    EXPECT_TRUE(kernel->internetCheckPending());
}

TEST_F(KernelTest, InternetGapComesFromRemoteConfiguration) {
    // The value cached at the last fetch beats the kit's default of 30 s.
    engine::PlayerPrefs::SetInt("remote_value_check_internet_time_gap", 10);
    int lost = 0;
    Kernel::OnInternetDisconnected().Subscribe([&] { ++lost; });
    Build();
    E().StepFrames(1);
    DeviceInfo::SetReachability(services::NetworkReachability::NotReachable);
    // Past a gap of 10 s but far below the default of 30 s, so the notice proves which value was
    // used.
    E().StepSeconds(10.5);
    EXPECT_EQ(lost, 1);

    Restart();
    // Written before Build(), so the value is in place when loading starts the watch.
    engine::PlayerPrefs::SetInt("remote_value_check_internet_time_gap", 0);
    Kernel* kernel = Build();
    E().StepFrames(1);
    EXPECT_FALSE(kernel->internetCheckPending());  // a gap of 0 stops the watch
}

// ---- help centre and event senders ----

TEST_F(KernelTest, HelpCentreUrlEncodesEachQueryValue) {
    DeviceInfo::SetApplicationIdentifier("com.zorvan.curbside");
    DeviceInfo::SetApplicationVersion("1.2 beta");
    AppFlyerController::SetCustomerUserId("1704067200000-a&b=c");
    Kernel::helpCenterBaseUrl = "https://help.example/support";
    Build();
    // The controller is created by Build(), so its ids can only be set afterwards.
    auto* fb = Kernel::Resolve<FireBaseController>();
    fb->AnalyticsInstanceId = "x y";
    fb->FirebaseInstanceId = "f/1?";
    Kernel::OpenHelpAndSupport();
    ASSERT_EQ(DeviceInfo::OpenedUrls().size(), 1u);
    EXPECT_EQ(DeviceInfo::OpenedUrls()[0],
              "https://help.example/support/home?bundle_id=com.zorvan.curbside&platform=android"
              "&user_id=1704067200000-a%26b%3Dc&fb_analytics_instance_id=x%20y&fb_instance_id=f%2F1%3F"
              "&af_user_id=" + AppFlyerController::GetUserId() + "&membership=free&app_version=1.2%20beta");
}

TEST_F(KernelTest, HelpCentreReportsAPayingUser) {
    // Stored before the kernel is built, so the purchaser finds an earlier purchase, as it would
    // after a restart.
    engine::PlayerPrefs::SetString("item_purchased", "7");
    Build([](GameObject* root) { AddService<ShopService>(root, "Shop"); });
    // The "&" on both sides makes sure that the whole value is "paid" and not just its beginning.
    EXPECT_NE(Kernel::HelpAndSupportUrl().find("&membership=paid&"), std::string::npos);
}

TEST_F(KernelTest, InterstitialSenderBuildsBothClientsLists) {
    FireBaseController::DependencyStatusAvailable = true;
    GameObject* source = GameObject::Create("Source");
    source->AddComponent<FixedRetriever>();
    // Hands over the object and not the component; the kernel finds the retriever on it.
    Build([&](GameObject* root) { root->GetComponent<Kernel>()->parameterValueRetriever = source; });
    // One call feeds two clients: Firebase gets one event with the values, AppsFlyer gets the same
    // name without values and then "af_ad_view" with them.
    Kernel::LogInterstitial("win", {LogParameter("screen", "Home")});

    auto fb = Rec().Events("show_interstitial");
    ASSERT_EQ(fb.size(), 2u);  // Firebase first, then the AppsFlyer one without values
    EXPECT_EQ(fb[0].client, "firebase");
    // The caller's own parameters come first, then placement, level and mode. The level stays a
    // number here.
    EXPECT_EQ(fb[0].params, (std::vector<AnalyticsParam>{{"screen", std::string("Home")},
                                                        {"placement", std::string("win")},
                                                        {"level", int64_t{12}},
                                                        {"mode", std::string("hard")}}));
    EXPECT_EQ(fb[1].client, "appsflyer");
    EXPECT_TRUE(fb[1].params.empty());
    auto view = Rec().Events("af_ad_view");
    ASSERT_EQ(view.size(), 1u);
    // The attribution values keep the order they were added in.
    EXPECT_EQ(view[0].params, (std::vector<AnalyticsParam>{{"screen", std::string("Home")},
                                                          {"placement", std::string("win")},
                                                          {"level", std::string("12")},
                                                          {"mode", std::string("hard")},
                                                          {"af_adrev_ad_type", std::string("show_interstitial")}}));
}

// DependencyStatusAvailable is left unset, so Firebase is not ready in this test. Senders must
// then log a refusal and carry on, not fail.
TEST_F(KernelTest, DefaultRetrieverAndGuardedCallsBeforeFirebaseIsReady) {
    LogCapture cap;
    Build();
    EXPECT_TRUE(cap.Has("current game doesn't have CustomParameterRetriever'"));
    EXPECT_EQ(Kernel::ParameterValueRetriever()->LevelDisplay(), 0);
    EXPECT_EQ(Kernel::ParameterValueRetriever()->Mode(), "classic");

    Kernel::LogFirebase(EventNameEnum::app_loading);
    Kernel::LogFinishTutorial(-1);
    // One refusal for each of the two calls above, as the tutorial sender also tries Firebase.
    EXPECT_EQ(cap.Count("Firebase Not ready to log event 0"), 2);
    EXPECT_TRUE(cap.Has("LogFinishTutorial"));
    // The tutorial event goes to both clients and they are guarded separately, so the missing
    // Firebase doesn't hold back the other half. The size is asserted first because the next line
    // reads element 0.
    ASSERT_EQ(Rec().Records().size(), 1u);  // only the attribution half went out
    EXPECT_EQ(Rec().Records()[0].name, "finish_tutorial");
}

}  // namespace
