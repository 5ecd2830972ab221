/*
 * Drives a simulated ad network through engine time stepped by hand and checks what it reports
 * through its callbacks. The fixture turns the callbacks of both ad formats into strings in one
 * shared events list, so a test can compare order as well as content. The usual path is to load,
 * step past the load delay, clear the list, show, step a frame or more and compare. The last test
 * needs no network: it checks how ads settings are read from JSON, bad values included.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/ui/UiTest.h"
#include "tests/ads/NetworkFixture.h"

using namespace services;
using engine::ui::UiTest;

namespace {

// Both formats write to the same list, so the tag alone tells an interstitial event from a
// rewarded one for the same unit. The handlers capture this, so none may be called once the
// fixture is gone.
class NetworkTest : public adstest::AdNetworkTest {
protected:
    NetworkTest() {
        Record(net.Interstitial, "inter");
        Record(net.Rewarded, "rw");
    }
    // The handlers copy tag because the parameter refers to a temporary string that dies when the
    // constructor's call returns; captured by reference, it would dangle by the time an event
    // arrives.
    void Record(AdFormatCallbacks& cb, const std::string& tag) {
        cb.OnAdLoadedEvent = [this, tag](const std::string& u, const AdInfo&) { events.push_back(tag + " loaded " + u); };
        RecordCommon(cb, tag);
        cb.OnAdRevenuePaidEvent = [this, tag](const std::string& u, const AdInfo& i) {
            // std::to_string prints six decimals, so a revenue of 0.004 is expected as 0.004000.
            events.push_back(tag + " revenue " + u + " " + i.NetworkName + " " + std::to_string(i.Revenue));
        };
        cb.OnAdReceivedRewardEvent = [this, tag](const std::string& u, const AdReward&, const AdInfo&) {
            events.push_back(tag + " reward " + u);
        };
    }
    void LoadNow(bool rewarded, const std::string& unit) {
        rewarded ? net.LoadRewardedAd(unit) : net.LoadInterstitial(unit);
        // The default load delay is 2 s, so this leaves a little slack. The load's own event is in
        // the list on return, which is why tests that compare from the show onwards clear it
        // first.
        engine.StepSeconds(2.05, 0.1);
    }
};

TEST_F(NetworkTest, StartedEventComesOnceAFrameAfterInitialize) {
    int started = 0;
    net.OnSdkInitializedEvent = [&] { ++started; };
    net.SetSdkKey("k");
    net.InitializeSdk();
    // Two calls before the first frame must still give one event, and it may not come from inside
    // the call.
    net.InitializeSdk();
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(net.IsInitialized());
    engine.StepFrames(1);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(net.IsInitialized());
    net.InitializeSdk();
    engine.StepFrames(3);
    EXPECT_EQ(started, 1);
}

TEST_F(NetworkTest, LoadTakesItsRealDelayAndReadyLastsUntilShown) {
    net.LoadInterstitial("i1");
    engine.Step();
    // 1.9 s stays short of the 2 s delay and the 0.2 s below crosses it, so the load has to finish
    // while the time scale is 0.
    engine.StepSeconds(1.9, 0.1);
    EXPECT_FALSE(net.IsInterstitialReady("i1"));
    EXPECT_TRUE(events.empty());
    engine::Time::SetTimeScale(0);  // real time, not the game's
    engine.StepSeconds(0.2, 0.1);
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(net.IsInterstitialReady("i1"));
    EXPECT_FALSE(net.IsRewardedAdReady("i1"));  // formats are apart
    EXPECT_EQ(events, (std::vector<std::string>{"inter loaded i1"}));
    net.ShowInterstitial("i1", "win");
    EXPECT_FALSE(net.IsInterstitialReady("i1"));  // a new load per show
    EXPECT_TRUE(net.cardShowing());
    EXPECT_TRUE(engine.held());
}

TEST_F(NetworkTest, InterstitialCardClosesAfterItsCountdown) {
    net.Script("i1").clicks = 1;
    LoadNow(false, "i1");
    events.clear();
    net.ShowInterstitial("i1");
    engine.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"inter displayed i1", "inter revenue i1 Desktop 0.004000",
                                                "inter clicked i1"}));
    ASSERT_NE(UiTest::Find("AdCard"), nullptr);
    EXPECT_EQ(UiTest::TextOf("AdCard/Title"), "Ad");
    EXPECT_EQ(UiTest::TextOf("AdCard/Info"), "Interstitial - Desktop");
    EXPECT_EQ(UiTest::TextOf("AdCard/Countdown"), "Close in 3 s");
    EXPECT_FALSE(UiTest::Click("AdCard/BtnClose"));  // not closable yet
    // The open card holds the engine, so its countdown must go on during the hold; otherwise the
    // close button would never become usable.
    engine.StepSeconds(3.0, 0.1);
    EXPECT_TRUE(UiTest::Click("AdCard/BtnClose"));
    EXPECT_FALSE(net.cardShowing());
    EXPECT_FALSE(engine.held());
    // The card state and the hold end within the click itself, while the hidden event and the
    // removal of the object are checked after these frames.
    engine.StepFrames(2);
    EXPECT_EQ(events.back(), "inter hidden i1");
    EXPECT_EQ(UiTest::Find("AdCard"), nullptr);
}

TEST_F(NetworkTest, RewardedGrantsBeforeHiddenAndNotWhenClosedEarly) {
    net.autoClose = true;
    LoadNow(true, "r1");
    events.clear();
    net.ShowRewardedAd("r1");
    engine.StepSeconds(1.0, 0.1);
    EXPECT_EQ(UiTest::TextOf("AdCard/Countdown"), "Reward in 4 s");
    // 1.0 + 4.3 = 5.3 s, past the rewarded length of 5 s, so the card has earned the reward and
    // closed by itself.
    engine.StepSeconds(4.3, 0.1);
    EXPECT_FALSE(net.cardShowing());  // closed itself
    engine.StepFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"rw displayed r1", "rw revenue r1 Desktop 0.012000", "rw reward r1",
                                                "rw hidden r1"}));

    net.autoClose = false;
    // The first show used up the ad for r1, so the second needs a load of its own.
    LoadNow(true, "r1");
    events.clear();
    net.ShowRewardedAd("r1");
    engine.StepSeconds(1.0, 0.1);
    EXPECT_TRUE(UiTest::Click("AdCard/BtnClose"));  // closable from the start
    engine.StepFrames(2);
    // Closed after 1 s of 5: the revenue is still paid, as it comes with the display, but the
    // reward is not.
    EXPECT_EQ(events, (std::vector<std::string>{"rw displayed r1", "rw revenue r1 Desktop 0.012000", "rw hidden r1"}));
}

TEST_F(NetworkTest, CardTakesEveryPointerEvent) {
    LoadNow(false, "i1");
    net.ShowInterstitial("i1");
    engine.StepFrames(1);
    // The point is near a corner of the screen, so the hit shows that the backdrop reaches beyond
    // the card's texts and button.
    EXPECT_EQ(UiTest::PathOf(ui.RaycastTop({10, 10})), "AdCard/Backdrop");
}

TEST_F(NetworkTest, ScriptedOutcomes) {
    struct Case {
        const char* name;
        bool load, display;
        std::vector<std::string> expect;
    } cases[] = {
        {"load fails", false, true, {"inter load failed u", "inter display failed u"}},
        {"display fails", true, false, {"inter loaded u", "inter display failed u"}},
    };
    for (const auto& c : cases) {
        events.clear();
        // Each list scripts one outcome for the next load or show. When the load fails there is
        // nothing to show, so the display fails too, although displays holds true.
        net.Script("u").loads = {c.load};
        net.Script("u").displays = {c.display};
        LoadNow(false, "u");
        net.ShowInterstitial("u");
        EXPECT_FALSE(net.cardShowing()) << c.name;
        engine.StepFrames(1);
        EXPECT_EQ(events, c.expect) << c.name;
        EXPECT_FALSE(engine.held()) << c.name;
    }
    events.clear();
    // The lists are not refilled: the second case spent its false display, so this show succeeds.
    // Index 2 is the revenue, after loaded and displayed.
    net.Script("u").revenue = 0.5;
    net.Script("u").networkName = "Nowhere";
    LoadNow(false, "u");
    net.ShowInterstitial("u");
    engine.StepFrames(1);
    EXPECT_EQ(events.at(2), "inter revenue u Nowhere 0.500000");
}

TEST_F(NetworkTest, FillDrawsFromTheNetworksOwnGenerator) {
    AdsSettings s;
    s.fill = 0.5;
    // With no delay, the single frame below is enough for each load to report.
    s.loadDelay = 0;
    net.Configure(s);
    auto run = [&](uint32_t seed) {
        net.Seed(seed);
        engine::Random::Seed(7);
        std::string outcomes;
        for (int i = 0; i < 40; ++i) {
            events.clear();
            net.LoadInterstitial("f");
            engine.StepFrames(1);
            outcomes += events.at(0) == "inter loaded f" ? '1' : '0';
            // A filled ad is shown and closed again, so the next round starts with neither a ready
            // ad nor an open card.
            if (net.IsInterstitialReady("f")) {
                net.ShowInterstitial("f");
                net.CloseCard();
                engine.StepFrames(1);
            }
        }
        // The global generator must still be at the start of seed 7. A single draw from it during
        // the 40 loads would shift the sequence and make the two values differ.
        EXPECT_EQ(engine::Random::Global().Range(0, 1000000), engine::Random(7).Range(0, 1000000));
        return outcomes;
    };
    std::string a = run(11), b = run(11);
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find('0'), std::string::npos);
    EXPECT_NE(a.find('1'), std::string::npos);
}

TEST(AdsSettingsTest, ParsesAndMendsBadValues) {
    engine::Debug::BeginCapture();
    AdsSettings d = ParseAdsSettings(nlohmann::json());
    EXPECT_DOUBLE_EQ(d.fill, 1);
    EXPECT_DOUBLE_EQ(d.loadDelay, 2);
    EXPECT_DOUBLE_EQ(d.interstitialLength, 3);
    EXPECT_DOUBLE_EQ(d.rewardedLength, 5);
    EXPECT_DOUBLE_EQ(d.interstitialRevenue, 0.004);
    EXPECT_DOUBLE_EQ(d.rewardedRevenue, 0.012);
    EXPECT_DOUBLE_EQ(d.countDownFirstTime, 30);
    EXPECT_TRUE(d.sdkKey.empty());

    auto s = ParseAdsSettings(nlohmann::json::parse(R"({"fill": 1.5, "loadDelay": -1, "rewardedLength": "x",
        "display": "sideways", "interstitialLength": 4, "rewardedId": "r", "networkName": "N"})"));
    // Numbers out of range go to the nearest limit: -1 becomes 0, not the default delay of 2. A
    // value of the wrong type or an unknown word falls back to the default, as with the length of
    // 5.
    EXPECT_DOUBLE_EQ(s.fill, 1);
    EXPECT_DOUBLE_EQ(s.loadDelay, 0);
    EXPECT_DOUBLE_EQ(s.rewardedLength, 5);
    EXPECT_EQ(s.display, AdDisplayResult::Shown);
    EXPECT_DOUBLE_EQ(s.interstitialLength, 4);
    EXPECT_EQ(s.rewardedId, "r");
    EXPECT_EQ(s.networkName, "N");
    EXPECT_DOUBLE_EQ(ParseAdsSettings(nlohmann::json::parse(R"({"fill": -0.2})")).fill, 0);
    EXPECT_EQ(ParseAdsSettings(nlohmann::json::parse(R"({"display": "failed"})")).display, AdDisplayResult::Failed);
    auto lines = engine::Debug::EndCapture();
    int warnings = 0;
    for (const auto& l : lines)
        if (l.text.find("ads settings:") != std::string::npos) ++warnings;
    // Four come from the large object (fill, loadDelay, rewardedLength, display) and one from the
    // fill of -0.2. The null JSON and the valid "failed" add none.
    EXPECT_EQ(warnings, 5);
}

}  // namespace
