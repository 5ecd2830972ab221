// The event catalogue: each class's name and parameters in order, and the side effects
// some of them have when they are sent.
#include <functional>

#include "platform/engine/Prefs.h"
#include "platform/services/RemoteConfigClient.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"
#include "sdk/tracking_module/ZorvanLogEvents.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace analytics_test {
namespace {

using namespace ZorvanSdk;
using engine::PlayerPrefs;
using Strings = std::vector<std::string>;

class CatalogueTest : public AnalyticsTest {
protected:
    // Runs after the base constructor's reset, so the flag stays up and a Post is recorded at once
    // instead of being queued.
    CatalogueTest() { Ready(); }
};

// Fills the shared fields and hands back the same object under its own type, so a row can go on to
// set fields of that class. INT_MIN marks an unset phase, which is left out of the event, while a
// phase of 0 is sent. A level of -1 is left out as well, as the tutorial_complete row shows.
template <typename T>
std::shared_ptr<T> Basic(std::shared_ptr<T> log, int level = 7, int phase = INT_MIN) {
    log->level = level;
    log->phase = phase;
    return log;
}

TEST_F(CatalogueTest, EveryClassListsItsParametersInOrder) {
    // The make functions are called inside the loop, after the clock has been stepped, so the logs
    // are not created while the table is being built. The event text is used twice: against
    // EventName() and to find the record.
    struct Row {
        std::string event;
        std::function<std::shared_ptr<BaseZorvanAnalyticLog>()> make;
        Strings params;
    };
    // The head shared by many events: the level, sent as a text, and the default mode. Rows that
    // spell out their whole list do so because their event has no mode, or has a phase in between.
    const Strings m7 = {"level:text:7", "mode:text:classic"};
    // Takes both lists by value, so m7 itself is never extended.
    auto with = [](Strings head, Strings tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Row rows[] = {
        {"use_booster",
         [] {
             // Phase 0 is given on purpose: it must appear as "phase:int:0" between the level and
             // the mode.
             auto l = Basic(ZorvanLogUseBooster::Make(), 7, 0);
             l->name = "magnet", l->placement = "ingame", l->location = "ingame", l->screen = "ingame";
             return l;
         },
         {"level:text:7", "phase:int:0", "mode:text:classic", "name:text:magnet", "placement:text:ingame",
          "location:text:ingame", "screen:text:ingame"}},
        {"post_score",
         [] {
             // The level and mode appear twice, first from the shared head, then from the event
             // itself, where the level is an int. The whole list is compared, so both copies have
             // to stay.
             auto l = Basic(ZorvanLogPostScore::Make());
             l->score = 120;
             return l;
         },
         with(m7, {"score:int:120", "level:int:7", "mode:text:classic"})},
        {"app_spent_time",
         [] {
             // Two classes send app_spent_time. This one has no mode and sends time_msec as a
             // double; the next has the mode and sends millisecond as an int.
             auto l = Basic(ZorvanLogSpentTime::Make());
             l->type = "t", l->name = "win", l->placement = "win", l->time_msec = 562, l->location = "ingame",
             l->screen = "win";
             return l;
         },
         {"level:text:7", "type:text:t", "name:text:win", "placement:text:win", "time_msec:double:562",
          "location:text:ingame", "screen:text:win"}},
        {"app_spent_time",
         [] {
             auto l = Basic(ZorvanAppSpentTime::Make());
             l->placement = "p", l->millisecond = 30, l->location = "outgame", l->screen = "home";
             return l;
         },
         with(m7, {"placement:text:p", "millisecond:int:30", "location:text:outgame", "screen:text:home"})},
        {"complete_scene_time",
         [] {
             // Location and screen are sent even when empty, unlike the empty item_type of a
             // rewarded video, which is left out.
             auto l = Basic(ZorvanCompleteSceneTime::Make());
             l->placement = "p", l->millisecond = 31;
             return l;
         },
         with(m7, {"placement:text:p", "millisecond:int:31", "location:text:", "screen:text:"})},
        {"tutorial_begin", [] { return Basic(ZorvanLogTutorialBegin::Make(std::string("gameplay"), 2)); },
         {"level:text:7", "placement:text:gameplay", "step:int:2", "location:text:", "screen:text:"}},
        {"tutorial_complete", [] { return Basic(ZorvanLogTutorialComplete::Make(std::string("gameplay"), 3), -1); },
         {"placement:text:gameplay", "step:int:3", "location:text:", "screen:text:"}},
        {"screen_view",
         [] {
             // No mode here, and the unset screen_class is left out.
             auto l = Basic(ZorvanLogScreenView::Make());
             l->screen_name = "Win";
             return l;
         },
         {"level:text:7", "screen_name:text:Win"}},
        {"earn_virtual_currency",
         [] {
             // The field names and the sent names differ: spend_item_type goes out as item_type
             // and spend_item_id as item_id. The bool is sent as the text "true". 1.5 has an exact
             // float value, so its text stays short when widened to double.
             auto l = Basic(ZorvanLogEarnVirtualCurrency::Make());
             l->virtual_currency_name = "coin", l->virtual_currency_type = "currency", l->value = 200;
             l->source = "non_iap", l->placement = "win", l->spend_item_type = "ads", l->spend_item_id = "rwd_ads";
             l->is_first_buy = true, l->location = "ingame", l->screen = "win", l->valueGameCurrency = 1.5f;
             return l;
         },
         with(m7, {"virtual_currency_name:text:coin", "virtual_currency_type:text:currency", "value:int:200",
                   "source:text:non_iap", "placement:text:win", "item_type:text:ads", "item_id:text:rwd_ads",
                   "is_first_buy:text:true", "location:text:ingame", "screen:text:win", "value_game_currency:double:1.5"})},
        {"spend_virtual_currency",
         [] {
             // Here it is earn_item_type and earn_item_id that go out as item_type and item_id.
             // value_game_currency is sent as 0 even though nothing sets it.
             auto l = Basic(ZorvanLogSpendVirtualCurrency::Make());
             l->virtual_currency_name = "coin", l->virtual_currency_type = "currency", l->value = 3000;
             l->placement = "out_of_space", l->earn_item_type = "booster", l->earn_item_id = "revive";
             l->location = "ingame", l->screen = "lose";
             return l;
         },
         with(m7, {"virtual_currency_name:text:coin", "virtual_currency_type:text:currency", "value:int:3000",
                   "placement:text:out_of_space", "item_type:text:booster", "item_id:text:revive",
                   "location:text:ingame", "screen:text:lose", "value_game_currency:double:0"})},
        {"cross_pro", [] { return Basic(ZorvanLogCrossPromotion::Make()); }, m7},
        {"show_interstitial",
         [] {
             auto l = Basic(ZorvanLogShowInterstitial::Make());
             l->placement = "win", l->location = "ingame", l->screen = "win";
             return l;
         },
         with(m7, {"placement:text:win", "location:text:ingame", "screen:text:win"})},
        {"video_rewarded",
         [] {
             auto l = Basic(ZorvanLogVideoRewarded::Make());
             l->placement = "winx2", l->item_type = "currency", l->location = "ingame", l->screen = "win";
             return l;
         },
         with(m7, {"placement:text:winx2", "item_type:text:currency", "location:text:ingame", "screen:text:win"})},
        {"paid_ad_click",
         [] {
             // The enumerator's name is what gets sent, so renaming it must not change this text.
             auto l = Basic(ZorvanPaidAdClick::Make());
             l->ad_format = AdTypeLog::rewarded_video, l->ad_placement = "p", l->fb_instance_id = "f";
             return l;
         },
         with(m7, {"ad_format:text:rewarded_video", "ad_placement:text:p", "fb_instance_id:text:f"})},
        {"click_shop",
         [] {
             auto l = Basic(ZorvanLogClickShop::Make());
             l->action = "buy";
             return l;
         },
         with(m7, {"action:text:buy"})},
        {"show_rate",
         [] {
             // These enumerators cannot be spelled like their texts: auto is a C++ keyword and an
             // identifier cannot begin with a digit. So auto_ is sent as "auto" and star_5 as
             // "5_star".
             auto l = Basic(ZorvanLogShowRate::Make());
             l->open_by = ZorvanLogShowRate::ShowRateOpenBy::auto_, l->action = ZorvanLogShowRate::ShowRateAction::star_5;
             return l;
         },
         with(m7, {"open_by:text:auto", "action:text:5_star"})},
        {"click_icon_shortcut",
         [] {
             auto l = Basic(ZorvanLogClickIconShortcut::Make(std::string("policy")));
             l->placement = "settings", l->location = "ingame", l->screen = "ingame";
             return l;
         },
         with(m7, {"shortcut:text:policy", "placement:text:settings", "location:text:ingame", "screen:text:ingame"})},
        {"show_ui",
         [] {
             auto l = Basic(ZorvanLogShowUi::Make());
             l->placement = "win", l->action = "open", l->open_by = "auto", l->name = "win", l->location = "ingame";
             l->screen = "win";
             return l;
         },
         with(m7, {"placement:text:win", "action:text:open", "open_by:text:auto", "name:text:win",
                   "location:text:ingame", "screen:text:win"})},
        {"open_shop",
         [] {
             auto l = Basic(ZorvanLogOpenShop::Make());
             l->placement = "Home";
             return l;
         },
         with(m7, {"placement:text:Home", "location:text:", "screen:text:"})},
        {"cancel_shop_item",
         [] {
             // Cancelling and viewing an item carry no mode, whereas the buy events below do.
             auto l = Basic(ZorvanLogCancelShopItem::Make());
             l->placement = "shop", l->item_id = "3", l->item_type = "pack";
             return l;
         },
         {"level:text:7", "placement:text:shop", "item_id:text:3", "item_type:text:pack", "location:text:",
          "screen:text:"}},
        {"view_shop_item",
         [] {
             auto l = Basic(ZorvanLogViewShopItem::Make());
             l->placement = "shop", l->item_id = "4", l->item_type = "pack";
             return l;
         },
         {"level:text:7", "placement:text:shop", "item_id:text:4", "item_type:text:pack", "location:text:",
          "screen:text:"}},
        {"buy_shop_item",
         [] {
             // item_id comes before placement here, the other way round from the cancel and view
             // events.
             auto l = Basic(ZorvanLogBuyShopItem::Make());
             l->item_id = "5", l->placement = "Home", l->item_type = "pack", l->value = 4.5f, l->currency = "USD";
             l->is_first_buy = true;
             return l;
         },
         with(m7, {"item_id:text:5", "placement:text:Home", "item_type:text:pack", "value:double:4.5",
                   "currency:text:USD", "is_first_buy:text:true", "location:text:", "screen:text:"})},
        {"buy_shop_item_iap",
         [] {
             // The three arguments are placement, item type and phase, so the 2 comes out as
             // "phase:int:2". Location and screen reach the log through the input as well.
             ZorvanLogBuyShopItemIapInput input("shop_iap", "pack", 2);
             input.location = "outgame", input.screen = "home";
             auto l = ZorvanLogBuyShopItemIap::Make(input);
             // The level is set directly, because Basic would overwrite the phase of 2 with the
             // unset mark. value and currency are left alone and still go out, as 0 and an empty
             // text.
             l->level = 7, l->item_id = "6", l->value_in_usd = 2.5f, l->buy_count = 3;
             return l;
         },
         {"level:text:7", "phase:int:2", "mode:text:classic", "item_id:text:6", "placement:text:shop_iap",
          "item_type:text:pack", "value:double:0", "currency:text:", "is_first_buy:text:false", "location:text:outgame",
          "screen:text:home", "value_in_usd:double:2.5", "buy_count:int:3"}},
        {"att_status",
         [] {
             // Built without Basic: neither level nor mode is expected. The 2500 is the 2.5 s
             // stepped before the loop, in milliseconds and sent as a text.
             auto l = ZorvanLogATT::Make();
             l->status = "authorized";
             return l;
         },
         {"status:text:authorized", "time_since_start:text:2500"}},
        {"gdpr_status",
         [] {
             auto l = ZorvanLogGDPR::Make();
             l->status = "granted";
             return l;
         },
         {"status:text:granted", "time_since_start:text:2500"}},
        {"download_level_data",
         [] {
             // This event's phase is a text naming the stage of the download, not the numeric
             // phase of a level.
             auto l = ZorvanLogDownloadLevelData::Make();
             l->phase = "start", l->map_id = "pack_3";
             return l;
         },
         {"phase:text:start", "map_id:text:pack_3"}},
        {"level_start_feature",
         [] {
             auto l = Basic(ZorvanLogStartFeature::Make());
             l->start_count = 2;
             return l;
         },
         with(m7, {"level:int:7", "start_count:int:2"})},
        {"level_end_feature",
         [] {
             // The success text is "True" with a capital here, whereas level_end sends "true" or
             // "false" in lower case.
             auto l = Basic(ZorvanLogEndFeature::Make());
             l->start_count = 2, l->success = true;
             return l;
         },
         with(m7, {"level:int:7", "start_count:int:2", "success:text:True"})},
        {"ad_duration",
         [] {
             // Make takes platform, format, source and value, but the event lists source, value
             // and format first and the platform last. The keys are compared letter for letter,
             // including the spelling of the platform's key.
             return ZorvanLogAdDuration::Make(std::string("max"), std::string("INTER"), std::string("AppLovin"),
                                              std::string("0.01"), AdDurationTracker::AdMetrics(12, 2, 4, 20));
         },
         {"ad_source:text:AppLovin", "ad_value:text:0.01", "format:text:INTER", "ad_duration:int:12",
          "ad_click_count:int:2", "ad_click:int:4", "ad_bounce_back:int:20", "medationPlatform:text:max"}},
    };
    E().StepSeconds(2.5);  // for the two time_since_start texts
    for (const Row& r : rows) {
        SCOPED_TRACE(r.event);
        // Needed because app_spent_time occurs in two rows: without clearing, the second would
        // find two records and fail the count.
        Recorder().Clear();
        auto log = r.make();
        EXPECT_EQ(log->EventName(), r.event);
        log->Post();
        // A fatal check, so the test ends here instead of indexing an empty list on the next line.
        ASSERT_EQ(Events(r.event).size(), 1u);
        EXPECT_EQ(Typed(Events(r.event)[0]), r.params);
    }
}

TEST_F(CatalogueTest, ScreenViewsSetTheLastScreenAndTheLastScreenViewRepeatsIt) {
    auto view = ZorvanLogScreenView::Make();
    view->screen_name = "Win";
    view->screen_class = "Win";
    view->Post();
    auto quiet = ZorvanLogScreenView::Make();
    quiet->screen_name = "Lose";
    // Stops the name from being stored but not from being sent: "Lose" still goes out as the
    // last_screen user property, while LastScreen() stays at "Win".
    quiet->saveLastScreen = false;
    quiet->Post();
    EXPECT_EQ(ZorvanLogScreenView::LastScreen(), "Win") << "not saved";
    // Sends the stored "Win" again, with its property before the event. The check on the third
    // record shows that screen_class was stored and repeated too.
    ZorvanLogLastScreenView::Make()->Post();
    EXPECT_EQ(Trail(), (Strings{"firebase:@last_screen=Win", "firebase:screen_view", "firebase:@last_screen=Lose",
                                "firebase:screen_view", "firebase:@last_screen=Win", "firebase:screen_view"}));
    EXPECT_EQ(ParamTexts(Events("screen_view")[2]), (Strings{"screen_name=Win", "screen_class=Win"}));

    // An int where a text belongs reads as empty and leaves a log line, rather than failing.
    PlayerPrefs::SetInt("last_screen", 4);  // a wrong kind
    engine::LogCapture cap;
    EXPECT_EQ(ZorvanLogScreenView::LastScreen(), "");
    EXPECT_TRUE(cap.Has("preference \"last_screen\" does not hold a text"));
}

TEST_F(CatalogueTest, AdsStateIsDroppedNotQueuedWhileTheRemoteSwitchIsOff) {
    ZorvanAnalyticTracker::FirebaseReady = false;
    // Firebase is not ready, so another event would be queued here. With the switch off this one
    // is thrown away, and nothing turns up later once Firebase is ready.
    ZorvanLogAdsState::Make(std::string("banner"), std::string("loaded"))->Post();
    EXPECT_EQ(Queued(), 0u);
    Ready();
    ZorvanLogAdsState::Make(std::string("banner"), std::string("loaded"))->Post();
    EXPECT_TRUE(Recorder().Records().empty());

    // The order matters: the server value is set first, the fetch gets a frame to complete,
    // Activate puts the fetched value in force, and the status is then set to Fetched before the
    // next Post.
    services::RemoteConfig::Local()->SetServerValue("log_ads_state", "true");
    services::RemoteConfig::Local()->FetchAsync(0, {});
    E().StepFrames(1);
    services::RemoteConfig::Local()->Activate();
    SharedRemoteConfigController::FetchStatus = ConfigFetchStatus::Fetched;
    ZorvanLogAdsState::Make(std::string("banner"), std::string("loaded"))->Post();
    // Type and state are passed to Make in one order and sent in the other, state first.
    EXPECT_EQ(ParamTexts(Events("ads_state").at(0)), (Strings{"ads_state=loaded", "ads_type=banner"}));
}

TEST_F(CatalogueTest, RewardedVideosAreCountedWhenSent) {
    // Begins at 4 so that the count is seen to continue from the stored value.
    PlayerPrefs::SetInt("ZORVAN_RWD_COUNT", 4);
    ZorvanAnalyticTracker::FirebaseReady = false;
    auto video = ZorvanLogVideoRewarded::Make();
    video->Post();
    EXPECT_EQ(PlayerPrefs::GetInt("ZORVAN_RWD_COUNT"), 4) << "queued: not counted yet";
    Ready();
    // Sends the queued video, which takes the count from 4 to 5; the direct Post of the same
    // object then makes it 6.
    ZorvanTrackingHelper::TryToPostQueues();
    video->Post();
    EXPECT_EQ(PlayerPrefs::GetInt("ZORVAN_RWD_COUNT"), 6);
    // The count goes out as a user property ahead of its event, so each video is recorded with a
    // count that already includes it.
    EXPECT_EQ(Trail(), (Strings{"firebase:@rwd_count=5", "firebase:video_rewarded", "firebase:@rwd_count=6",
                                "firebase:video_rewarded"}));
    EXPECT_EQ(Events("video_rewarded")[0].Param("item_type"), nullptr) << "empty item fields are left out";
}

TEST_F(CatalogueTest, AdDurationWithoutOptionalTimesAndTheIapCount) {
    // Both optional times are empty, so ad_click and ad_bounce_back are missing from the list. A
    // click count of 0 is a real value and is still sent.
    auto duration = ZorvanLogAdDuration::Make(std::string("max"), std::string("REWARDED"), std::string("src"),
                                              std::string("v"), AdDurationTracker::AdMetrics(3, 0, {}, {}));
    duration->Post();
    EXPECT_EQ(ParamTexts(Events("ad_duration")[0]),
              (Strings{"ad_source=src", "ad_value=v", "format=REWARDED", "ad_duration=3", "ad_click_count=0",
                       "medationPlatform=max"}));

    auto iap = ZorvanLogBuyShopItemIap::Make(ZorvanLogBuyShopItemIapInput("p", "t", 1));
    iap->buy_count = 2;
    iap->Post();
    EXPECT_EQ(Trail().front(), "firebase:ad_duration");
    // Entry 0 is the ad_duration event above. The property with the buy count comes next, ahead of
    // the purchase event.
    EXPECT_EQ(Trail()[1], "firebase:@iap_count=2");
}

TEST_F(CatalogueTest, ThePurchaseGoesToAttributionOnlyAtOnceInItsOrder) {
    // Firebase being down must make no difference: this purchase does not wait in the queue, and
    // firebase gets no copy of it.
    ZorvanAnalyticTracker::FirebaseReady = false;
    ZorvanLogInAppPurchaseAppflyer purchase;
    purchase.af_revenue = 4.99;
    purchase.af_content_type = "pack";
    purchase.af_content_id = "7";
    purchase.af_order_id = "o";
    purchase.af_receipt_id = "r";
    purchase.af_currency = "USD";
    // A decimal comma on the device must not reach the revenue, which is still expected as "4.99".
    services::DeviceInfo::SetNumberFormat({","});
    purchase.Post();
    EXPECT_EQ(Trail(), (Strings{"appsflyer:af_purchase"}));
    // af_quantity is never set here, so the 1 is its default.
    EXPECT_EQ(ParamTexts(Events("af_purchase", "appsflyer")[0]),
              (Strings{"af_revenue=4.99", "af_quantity=1", "af_content_type=pack", "af_content_id=7", "af_order_id=o",
                       "af_receipt_id=r", "af_currency=USD"}));
}

TEST_F(CatalogueTest, TimeSinceStartFollowsTheDeviceNumberFormat) {
    services::DeviceInfo::SetNumberFormat({","});
    // One frame of 0.0125 s is 12.5 ms. A fraction is needed to see the separator; a whole number
    // of milliseconds would read the same in both formats.
    E().StepFrames(1, 0.0125);
    ZorvanLogGDPR::Make()->Post();
    EXPECT_EQ(Param(Events("gdpr_status")[0], "time_since_start"), "12,5");
}

}  // namespace
}  // namespace analytics_test
