/*
 * Follows the amount of a shown ad from the revenue call to its three outcomes: Firebase
 * impression events, an AppsFlyer revenue record and a lifetime sum in the preferences. The
 * fixture's recorder collects what the two clients receive, and the tests read it back by event
 * name and client. In the fixture tests Kernel() comes first, since it installs the services and
 * settles whether analytics is ready. The milestone tests hand level and interstitial events
 * straight to the milestone logic, whose memory lives in the preferences and so outlasts a restart
 * of the engine.
 */
#include "tests/analytics/AnalyticsFixture.h"

#include <cmath>

#include "platform/services/StandIns.h"
#include "sdk/Kernel.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/tracking_module/LogParameter.h"
#include "sdk/tracking_module/ZorvanLogCreator.h"
#include "sdk/tracking_module/ZorvanLogRecursive.h"

using namespace ZorvanSdk;
using namespace analytics_test;

namespace {

class RevenueTest : public AnalyticsTest {
protected:
    void Kernel(bool ready = true) { testsupport::InstallKernel(/*withAds=*/false, ready); }
    static float Ltv() { return engine::PlayerPrefs::GetFloat("zv_ltv_iaa", 0); }
};

TEST(NetworkNames, TableAndDefaults) {
    // The network text is tried against the table first; the platform decides only when the text
    // is empty or matches no row. The AppLovin adapter class therefore yields applovinmax although
    // its platform is googleadmob, while "Desktop" falls back to its platform.
    struct Case {
        const char* network;
        AdsPlatform platform;
        const char* expected;
    } cases[] = {
        {"Google AdMob", AdsPlatform::applovinmax, "admob"},
        {"Google Ad Manager", AdsPlatform::applovinmax, "admob"},  // the blanks keep row 1 away
        {"GoogleAdManager", AdsPlatform::applovinmax, "googleadmanager"},
        {"com.applovin.mediation.adapters.AppLovinMediationAdapter", AdsPlatform::googleadmob, "applovinmax"},
        {"Meta Audience Network", AdsPlatform::applovinmax, "facebook"},
        {"Mintegral", AdsPlatform::applovinmax, "mintegral"},
        {"Unity Ads", AdsPlatform::applovinmax, "unity"},
        {"", AdsPlatform::googleadmob, "admob"},
        {"", AdsPlatform::ironsource, "ironsource"},
        {"Desktop", AdsPlatform::applovinmax, "applovinmax"},  // no row matches
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZorvanTrackingHelper::GetNetworkName(c.network, c.platform), c.expected) << c.network;
    EXPECT_EQ(ZorvanTrackingHelper::mediationDict().size(), 29u);
    engine::LogCapture cap;
    // Platform values outside the enum are answered with an empty name or with -1, and reported in
    // the log, so callers have to cope with both results.
    EXPECT_EQ(ZorvanTrackingHelper::GetDefault(static_cast<AdsPlatform>(7)), "");
    EXPECT_EQ(ZorvanTrackingHelper::GetNetworkName("", static_cast<AdsPlatform>(-1)), "");
    EXPECT_EQ(ZorvanAnalyticTracker::GetNetworkType(static_cast<AdsPlatform>(7)), -1);
    EXPECT_TRUE(cap.Has("out of range"));
    EXPECT_EQ(ZorvanAnalyticTracker::GetNetworkType(AdsPlatform::applovinmax), 3);
    EXPECT_EQ(ZorvanAnalyticTracker::GetNetworkType(AdsPlatform::googleadmob), 1);
    EXPECT_EQ(ZorvanAnalyticTracker::GetNetworkType(AdsPlatform::ironsource), 2);
}

TEST_F(RevenueTest, PaidImpressionGoesThreeWays) {
    Kernel();
    // valuemicros is the amount times 1,000,000, so 0.0025 gives 2500. value passes through float
    // before it is widened, so its expected text is that of 0.0025f as a double, not a plain
    // 0.0025.
    ZorvanAnalyticTracker::LogRevenue(AdsPlatform::applovinmax, "AppLovin", 0.0025, "exact", AdTypeLog::rewarded,
                                      "fid", "winx2");
    for (const char* name : {"paid_ad_impression", "ad_impression"}) {
        auto events = Events(name);
        ASSERT_EQ(events.size(), 1u) << name;
        EXPECT_EQ(Typed(events[0]),
                  (std::vector<std::string>{"valuemicros:double:2500", "value:double:" +
                                                engine::numbers::FloatToString(static_cast<double>(0.0025f)),
                                            "currency:text:USD", "precision:text:exact", "ad_format:text:rewarded",
                                            "fb_instance_id:text:fid", "ad_placement:text:winx2",
                                            "ad_source:text:applovinmax", "ad_platform:text:applovinmax"}))
            << name;
    }
    auto af = Events("ad_revenue", "appsflyer");
    ASSERT_EQ(af.size(), 1u);
    // mediation_network=3 is the number GetNetworkType gives for applovinmax. The ad format fills
    // both ad_type and ad_unit, and the placement fills both placement and segment.
    EXPECT_EQ(ParamTexts(af[0]),
              (std::vector<std::string>{"monetization_network=applovinmax", "mediation_network=3", "currency=USD",
                                        "revenue=0.0025", "af_quantity=1", "ad_type=rewarded", "ad_unit=rewarded",
                                        "placement=winx2", "segment=winx2"}));
    EXPECT_FLOAT_EQ(Ltv(), 0.0025f);
    auto props = Trail();
    EXPECT_NE(std::find(props.begin(), props.end(), "firebase:@zv_ltv_iaa=0.0025"), props.end());
}

TEST_F(RevenueTest, TinyRevenuesAddUpAndTheUserPropertyWaitsForARealMove) {
    Kernel();
    const size_t from = Recorder().Records().size();
    for (int i = 0; i < 1000; ++i)
        ZorvanAnalyticTracker::LogRevenue(AdsPlatform::applovinmax, "", 0.00005, "exact", AdTypeLog::interstitial,
                                          "", "win");
    // 1000 times 0.00005 is 0.05; the tolerance leaves room for float rounding over a thousand
    // additions. Amounts too small to trigger a property update must still enter the sum.
    EXPECT_NEAR(Ltv(), 0.05f, 1e-4f);
    int sent = 0;
    for (const auto& t : Trail(from)) sent += t.rfind("firebase:@zv_ltv_iaa=", 0) == 0;
    EXPECT_GT(sent, 100);
    EXPECT_LT(sent, 1000);  // not one per revenue
}

TEST_F(RevenueTest, BeforeAnalyticsOnlyAttributionAndTheLifetimeValueAndBadAmountsDropped) {
    Kernel(/*ready=*/false);
    // Unlike a posted event, revenue logged before analytics is ready is not kept for a replay:
    // its Firebase impressions are lost, while attribution and the lifetime value go ahead.
    ZorvanAnalyticTracker::LogRevenue(AdsPlatform::applovinmax, "", 0.01, "exact", AdTypeLog::banner, "", "banner");
    EXPECT_TRUE(Events("paid_ad_impression").empty());
    EXPECT_EQ(Events("ad_revenue", "appsflyer").size(), 1u);
    EXPECT_FLOAT_EQ(Ltv(), 0.01f);
    EXPECT_EQ(Queued(), 0u) << "not queued";
    engine::LogCapture cap;
    // The refusal has to come before the sum, because a NaN or an infinity added to the stored
    // float could not be undone by later amounts.
    for (double bad : {-0.01, std::nan(""), static_cast<double>(INFINITY)})
        ZorvanAnalyticTracker::LogRevenue(AdsPlatform::applovinmax, "", bad, "exact", AdTypeLog::banner, "", "b");
    EXPECT_EQ(cap.Count("is not a valid amount"), 3);
    EXPECT_EQ(Events("ad_revenue", "appsflyer").size(), 1u);
    EXPECT_FLOAT_EQ(Ltv(), 0.01f);
}

TEST_F(RevenueTest, FirebaseServiceRevenueIsGuardedAndPicksThePlacement) {
    Kernel(/*ready=*/true);
    auto* fb = ZorvanSdk::Kernel::Resolve<FireBaseController>();
    ASSERT_NE(fb, nullptr);
    ZorvanAnalyticTracker::InterstitialLogName = "win";
    ZorvanAnalyticTracker::RewardedLogPlacement = "winx2";
    // interstitial and app_open share InterstitialLogName, rewarded takes RewardedLogPlacement,
    // banner uses its own name, and mrec ends up with an empty placement.
    struct Case { const char* type; const char* placement; } cases[] = {
        {"interstitial", "win"}, {"app_open", "win"}, {"banner", "banner"}, {"rewarded", "winx2"}, {"mrec", ""}};
    for (const auto& c : cases) {
        Recorder().Clear();
        fb->LogFirebaseRevenue(AdsPlatform::applovinmax, "", 0.001, "exact", c.type, "USD");
        auto e = Events("paid_ad_impression");
        ASSERT_EQ(e.size(), 1u) << c.type;
        EXPECT_EQ(Param(e[0], "ad_placement"), c.placement) << c.type;
    }
    // The controller's own dependency flag is enough to stop the event.
    FireBaseController::DependencyStatusAvailable = false;
    Recorder().Clear();
    fb->LogFirebaseRevenue(AdsPlatform::applovinmax, "", 0.001, "exact", "banner", "USD");
    EXPECT_TRUE(Events("paid_ad_impression").empty());
}

TEST_F(RevenueTest, DefaultEventsTakeTheParameterSourceAndConvertRewritesBools) {
    Kernel();
    FireBaseController::DependencyStatusAvailable = true;
    auto* fb = ZorvanSdk::Kernel::Resolve<FireBaseController>();
    // The level and mode set here are what the default events below pick up; their callers pass
    // neither.
    fb->SetUserLevel(12, "classic");
    auto inter = ZorvanLogCreator::CreateDefaultLogInterstitial(ParameterValue::ad_break);
    EXPECT_EQ(inter->placement, "ad_break");
    EXPECT_EQ(inter->level, 12);
    EXPECT_EQ(inter->mode, "classic");
    std::vector<LogParameter> extra{LogParameter("flag", true)};
    // This LogParameter writes a bool as "True", while the converted one writes "true".
    // CreateDefaultLogRewarded applies the same change to its extra list, as flag=true at the end
    // shows.
    EXPECT_EQ(testsupport::ValueText(extra[0].Param()), "True");
    ZorvanParams converted = ZorvanLogCreator::Convert(extra);
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(testsupport::ValueText(converted[0].Param()), "true");
    auto video = ZorvanLogCreator::CreateDefaultLogRewarded("winx2", "currency", "coin", &extra);
    video->Post();
    auto e = Events("video_rewarded");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(Param(e[0], "level"), "12");
    EXPECT_EQ(Param(e[0], "flag"), "true");
}

class MilestoneTest : public RevenueTest {
protected:
    // Hands the event to the milestone logic without posting it, so the level start itself is not
    // recorded and Sent() lists only what the milestones produce.
    static void Start(int level, const std::string& mode = "classic") {
        auto e = ZorvanLogLevelStart::Make();
        e->level = level;
        e->mode = mode;
        ZorvanLogRecursive::Log(*e);
    }
    static void Inter() { ZorvanLogRecursive::Log(*ZorvanLogShowInterstitial::Make()); }
    static std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& r : Recorder().Records())
            if (r.client == "firebase" && r.kind == services::AnalyticsRecord::Kind::Event) out.push_back(r.name);
        return out;
    }
};

// A level is used up by the first mode that starts it: hard takes level 1, so the classic start of
// level 1 sends nothing.
TEST_F(MilestoneTest, LevelStartsOncePerInstallationSharedByAllModes) {
    Kernel();
    Start(4);
    Start(4);
    Start(1, "hard");
    Start(1, "classic");
    Start(12);  // not listed
    EXPECT_EQ(Sent(), (std::vector<std::string>{"classic_start_level_0004", "hard_start_level_0001"}));
    EXPECT_EQ(Events("classic_start_level_0004", "appsflyer").size(), 1u);
    // A restart: the preferences stay.
    engine_.reset();
    // Runs between the old engine and the new one to drop what was held in memory, so that only
    // the preferences can still hold back level 4.
    ResetProcessState();
    engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
    Kernel();
    Start(4);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MilestoneTest, InterstitialCountsAndARemoteList) {
    Kernel();
    // The count runs from 1 to 4, and the default list matches 1 and 4 but not 2 and 3.
    for (int i = 0; i < 4; ++i) Inter();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"show_interstitial_times_0001", "show_interstitial_times_0004"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("count_interstitial_showed"), 4);
    ZorvanLogRecursive::LogPaidAd();  // the default list {0} never matches
    EXPECT_EQ(Sent().size(), 2u);

    Recorder().Clear();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString("count_interstitial_showed", "x");  // unreadable: 0
    engine::PlayerPrefs::SetString("log_interstitial_ads_start_array", "2,2");
    // Starting from 0, the three calls count 1, 2 and 3. Only 2 is listed, and listing it twice
    // still gives a single event.
    Inter();
    Inter();
    Inter();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"show_interstitial_times_0002"}));
}

}  // namespace
