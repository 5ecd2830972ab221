#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiTest.h"
#include "platform/services/StandIns.h"
#include "tests/ads/NetworkFixture.h"

using namespace services;
using engine::ui::UiTest;

namespace {

class ViewNetworkTest : public adstest::AdNetworkTest {
protected:
    ViewNetworkTest() {
        // The record of client calls is static, so calls from an earlier test could otherwise turn
        // up in this one.
        ClientCalls::Clear();
        Record(net.Banner, "banner");
        Record(net.MRec, "mrec");
        Record(net.AppOpen, "open");
    }
    void Record(AdFormatCallbacks& cb, const std::string& tag) {
        cb.OnAdLoadedEvent = [this, tag](const std::string& u, const AdInfo& i) {
            events.push_back(tag + " loaded " + u + " " + i.AdFormat);
        };
        RecordCommon(cb, tag);
        cb.OnAdRevenuePaidEvent = [this, tag](const std::string& u, const AdInfo& i) {
            // std::to_string prints six decimals, so a revenue of 0.0003 reads 0.000300 in the
            // expected lines.
            events.push_back(tag + " revenue " + u + " " + std::to_string(i.Revenue));
        };
    }
    // Longer than a load takes here, so a load started before it has succeeded or failed by its
    // end.
    void Wait() { engine.StepSeconds(2.05, 0.1); }
    engine::ui::RectTransform* Rect(const std::string& unit, bool mrec) {
        engine::GameObject* go = net.viewObject(unit, mrec);
        return go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
    }
};

TEST_F(ViewNetworkTest, BannerStaysHiddenUntilShownAndPaysOneImpressionPerLoad) {
    net.CreateBanner("b1", AdViewPosition::BottomCenter);
    engine.StepFrames(1);
    ASSERT_NE(UiTest::Find("AdBanners/Banner"), nullptr);
    EXPECT_FALSE(net.bannerVisible("b1"));
    Wait();
    EXPECT_EQ(events, (std::vector<std::string>{"banner loaded b1 BANNER"}));
    EXPECT_FALSE(net.bannerVisible("b1"));  // loaded, still hidden

    net.ShowBanner("b1");
    engine.StepFrames(1);
    EXPECT_TRUE(net.bannerVisible("b1"));
    // Revenue comes with the first visible show and not with the load, which had only written its
    // loaded line.
    EXPECT_EQ(events.back(), "banner revenue b1 0.000300");
    EXPECT_EQ(UiTest::TextOf("AdBanners/Banner/Label"), "Ad");
    EXPECT_EQ(UiTest::TextOf("AdBanners/Banner/Network"), "Desktop");

    net.HideBanner("b1");
    EXPECT_FALSE(net.bannerVisible("b1"));
    net.ShowBanner("b1");
    engine.StepFrames(1);
    EXPECT_EQ(events.size(), 2u);  // the same load pays once

    net.DestroyBanner("b1");
    engine.StepFrames(1);
    EXPECT_EQ(UiTest::Find("AdBanners/Banner"), nullptr);
    EXPECT_FALSE(net.bannerVisible("b1"));
    net.ShowBanner("b1");  // nothing created: harmless
}

TEST_F(ViewNetworkTest, BannerShownBeforeItLoadsAppearsWithTheLoad) {
    net.CreateBanner("b1", AdViewPosition::BottomCenter);
    net.ShowBanner("b1");
    engine.StepFrames(1);
    EXPECT_FALSE(net.bannerVisible("b1"));  // never an empty strip
    Wait();
    // The early ShowBanner is remembered, so the load alone makes the strip appear and no second
    // call is needed.
    EXPECT_TRUE(net.bannerVisible("b1"));
    engine.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"banner loaded b1 BANNER", "banner revenue b1 0.000300"}));
}

TEST_F(ViewNetworkTest, BannerLayoutAndPlace) {
    net.CreateBanner("b1", AdViewPosition::BottomCenter);
    // Heights are in reference units, two to a pixel on this 540 px wide screen. 150 units make 75
    // px, so the centre lies 37.5 px above the lower edge, at y 922.5.
    EXPECT_DOUBLE_EQ(net.GetBannerLayout("b1").height, 150);
    Wait();
    net.ShowBanner("b1");
    engine.StepFrames(1);
    engine::Vec2 centre;
    ASSERT_TRUE(UiTest::ScreenCenter("AdBanners/Banner", centre));
    EXPECT_NEAR(centre.x, 270, 1);
    EXPECT_NEAR(centre.y, 960 - 37.5, 1);  // a 75 px strip on the bottom edge
    EXPECT_NEAR(Rect("b1", false)->height(), 150, 0.01);

    net.Script("b2").bannerHeight = 120;
    EXPECT_DOUBLE_EQ(net.GetBannerLayout("b2").height, 120);
}

TEST_F(ViewNetworkTest, BannerClickCountsAClick) {
    net.CreateBanner("b1", AdViewPosition::BottomCenter);
    Wait();
    net.ShowBanner("b1");
    engine.StepFrames(1);
    // Drops the loaded and revenue lines, so the comparison below also shows that a click does not
    // pay a second time.
    events.clear();
    EXPECT_TRUE(UiTest::Click("AdBanners/Banner"));
    engine.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"banner clicked b1"}));
}

TEST_F(ViewNetworkTest, FailedAndRecreatedLoads) {
    // One entry is used per load: the first creation fails, the second succeeds.
    net.Script("b1").loads = {false, true};
    net.CreateBanner("b1", AdViewPosition::BottomCenter);
    Wait();
    EXPECT_EQ(events, (std::vector<std::string>{"banner load failed b1"}));
    net.CreateBanner("b1", AdViewPosition::BottomCenter);  // a request re-creates the view
    Wait();
    EXPECT_EQ(events.back(), "banner loaded b1 BANNER");
    EXPECT_EQ(net.createCalls("b1"), 2);
    // A view destroyed while loading reports nothing.
    net.CreateMRec("m1", AdViewPosition::Centered);
    net.DestroyMRec("m1");
    // Cleared after the destroy and before the wait, so a late callback from the abandoned load
    // would be seen.
    events.clear();
    Wait();
    EXPECT_TRUE(events.empty());
}

TEST_F(ViewNetworkTest, MRecAtANamedPositionOrAtAPoint) {
    net.CreateMRec("m1", AdViewPosition::BottomCenter);
    Wait();
    EXPECT_FALSE(net.mrecVisible("m1"));
    net.ShowMRec("m1");
    engine.StepFrames(1);
    EXPECT_TRUE(net.mrecVisible("m1"));
    EXPECT_EQ(events, (std::vector<std::string>{"mrec loaded m1 MREC", "mrec revenue m1 0.000300"}));
    engine::Vec2 c;
    ASSERT_TRUE(UiTest::ScreenCenter("AdBanners/MRec", c));
    EXPECT_NEAR(c.x, 270, 1);
    EXPECT_NEAR(c.y, 960 - 125, 1);  // 300 x 250 px on the bottom edge
    net.HideMRec("m1");
    EXPECT_FALSE(net.mrecVisible("m1"));
    // Both MRECs are found under the same path, so the first is removed before the second is
    // measured.
    net.DestroyMRec("m1");

    net.CreateMRec("m2", 100, 200);  // from the top left, in reference units
    Wait();
    net.ShowMRec("m2");
    engine.StepFrames(1);
    ASSERT_TRUE(UiTest::ScreenCenter("AdBanners/MRec", c));
    // Two reference units make one pixel, so the corner is at (50, 100). Half of 300 x 250 px adds
    // (150, 125), which puts the centre at (200, 225).
    EXPECT_NEAR(c.x, (100 + 300) / 2.0, 1);
    EXPECT_NEAR(c.y, (200 + 250) / 2.0, 1);
}

TEST_F(ViewNetworkTest, AppOpenIsAFullScreenCard) {
    net.autoClose = true;
    net.LoadAppOpenAd("o1");
    Wait();
    EXPECT_TRUE(net.IsAppOpenAdReady("o1"));
    // Readiness is kept per format: the same unit is not ready as an interstitial.
    EXPECT_FALSE(net.IsInterstitialReady("o1"));
    net.ShowAppOpenAd("o1");
    engine.StepFrames(1);
    EXPECT_TRUE(engine.held());
    EXPECT_EQ(UiTest::TextOf("AdCard/Info"), "App open - Desktop");
    engine.StepSeconds(3.3, 0.1);
    // With autoClose set the card goes away by itself, so no click is needed before the hidden
    // line appears.
    engine.StepFrames(2);
    EXPECT_FALSE(net.cardShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"open loaded o1 APPOPEN", "open displayed o1", "open revenue o1 0.004000",
                                                "open hidden o1"}));
    net.ShowAppOpenAd("o1");  // a show needs a new load
    engine.StepFrames(1);
    EXPECT_EQ(events.back(), "open display failed o1");
}

TEST_F(ViewNetworkTest, ConsentAndSetUpCallsAreRecorded) {
    AdsSettings s;
    s.consent = true;
    net.Configure(s);
    EXPECT_TRUE(net.HasUserConsent());
    net.SetHasUserConsent(false);
    EXPECT_FALSE(net.HasUserConsent());
    net.SetUserId("player-123");
    net.SetTestDeviceAdvertisingIdentifiers({"a", "b"});
    net.ShowMediationDebugger();
    std::vector<std::string> calls;
    for (const ClientCall& c : ClientCalls::Of("max")) {
        std::string line = c.call;
        for (const auto& a : c.args) line += " " + a;
        calls.push_back(line);
    }
    // Configure changed the consent but left no entry here. The user id is recorded only as "set"
    // and the device list only as its length, 2, so neither value appears in the record.
    EXPECT_EQ(calls, (std::vector<std::string>{"SetHasUserConsent false", "SetUserId set",
                                               "SetTestDeviceAdvertisingIdentifiers 2", "ShowMediationDebugger"}));
    // A JSON true turns consent on, while the text "yes" is read as false.
    EXPECT_FALSE(ParseAdsSettings(nlohmann::json::parse(R"({"consent": "yes"})")).consent);
    EXPECT_TRUE(ParseAdsSettings(nlohmann::json::parse(R"({"consent": true})")).consent);
}

}  // namespace
