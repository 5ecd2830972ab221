/*
 * Follows install attribution data from the controller's callbacks to where it ends up: analytics
 * events, user properties, preferences and the log. Conversion data waits for analytics and a
 * delay, then leads to one event per installation and to user properties whenever the campaign
 * keys differ from the stored set. That history lives in the preferences, so the conversions
 * within a test build on one another. Results are read back from the analytics recorder, the list
 * of client calls and log captures.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/engine/Prefs.h"
#include "platform/services/AppsFlyer.h"
#include "platform/services/ServiceSettings.h"
#include "sdk/Services/AppFlyerController.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"

using namespace ZorvanSdk;
using engine::GameObject;
using engine::LogCapture;
using engine::PlayerPrefs;
using services::AnalyticsRecord;
using services::ClientCalls;

namespace {

class AttributionTest : public servicestest::ServicesTest {
protected:
    AppFlyerController* Make() {
        auto* af = GameObject::Create("AppFlyerController")->AddComponent<AppFlyerController>();
        // With the flag off, readiness has to come from the controller itself, which the
        // registration test times.
        af->forceInitialized = false;
        af->ForceInit();
        return af;
    }
    // Conversion data handed in with analytics ready; the routine waits 3 s.
    void Convert(AppFlyerController* af, const std::string& data) {
        ZorvanAnalyticTracker::FirebaseReady = true;
        af->onConversionDataSuccess(data);
        // Steps just past the delay; anything under 3 s would leave the routine waiting and the
        // checks would find no records.
        E().StepSeconds(3.1);
    }
    // The pointers lead into the recorder's own records, so look them up again after Clear, a
    // restart or further events.
    static std::vector<const AnalyticsRecord*> Firebase(const std::string& name) {
        std::vector<const AnalyticsRecord*> out;
        for (const auto& r : services::Analytics::Recorder()->Records())
            if (r.client == "firebase" && r.name == name) out.push_back(&r);
        return out;
    }
    static std::vector<std::string> ParamNames(const AnalyticsRecord& r) {
        std::vector<std::string> out;
        for (const auto& p : r.params) out.push_back(p.name);
        return out;
    }
};

TEST_F(AttributionTest, PriorityOfConversionKeys) {
    // A lower number is kept first when an event has too many entries. Keys match to the letter,
    // trailing blank included: "http_referrer " is 2, but without the blank it is 0.
    struct Row {
        const char* key;
        int prior;
    };
    for (Row r : {Row{"click_time ", 0}, Row{"click_time", 0}, Row{"media_source", 0}, Row{"advertising_id", 0},
                  Row{"af_sub1", 1}, Row{"af_r", 1}, Row{"af_reengagement", 1}, Row{"iscache", 1}, Row{"is_incentivized", 1},
                  Row{"clickid", 2}, Row{"match_type", 2}, Row{"http_referrer ", 2}, Row{"http_referrer", 0},
                  Row{"install_time", 0}}) {
        EXPECT_EQ(AppFlyerController::GetPrior(r.key), r.prior) << '"' << r.key << '"';
    }
}

TEST_F(AttributionTest, ConversionEventKeepsTheTwentyFiveOfLowestPriority) {
    // 40 entries: 4 of priority 2, then 12 of priority 1, then 24 of priority 0 of
    // which one is 101 characters long; and a null, which is no entry.
    nlohmann::ordered_json data;
    // The entries kept last are inserted first, so the expected order can only come from sorting
    // by priority.
    for (const char* k : {"clickid", "match_type", "is_branded_link", "http_referrer "}) data[k] = "two";
    for (int i = 0; i < 12; ++i) data["af_sub" + std::to_string(i)] = "one";
    for (int i = 0; i < 24; ++i) data["k" + std::to_string(i)] = i;
    // 101 characters is one too many and 100 just fits. Assigning to an existing key keeps its
    // place in the ordered object, so k7 is still expected between k6 and k8.
    data["k5"] = std::string(101, 'a');
    data["k7"] = std::string(100, 'b');
    data["nothing"] = nullptr;
    AppFlyerController* af = Make();
    LogCapture cap;
    Convert(af, data.dump());
    auto events = Firebase("af_conversion_data");
    ASSERT_EQ(events.size(), 1u);
    // Priority 0 in the object's order, the long value dropped before counting, then
    // the first two of priority 1.
    std::vector<std::string> expected;
    // 24 entries less k5 leave 23, so two of priority 1 fill the event up to 25. Were k5 dropped
    // after the cut, only 24 would remain.
    for (int i = 0; i < 24; ++i)
        if (i != 5) expected.push_back("k" + std::to_string(i));
    expected.insert(expected.end(), {"af_sub0", "af_sub1"});
    EXPECT_EQ(ParamNames(*events[0]), expected);
    EXPECT_EQ(events[0]->params.at(3), (services::AnalyticsParam{"k3", "3"}));  // numbers as their text
    EXPECT_TRUE(AppFlyerController::ConversionLogged());
    EXPECT_TRUE(cap.Has("quabe: k0=0,k1=1,k2=2,"));

    // Sent once per installation.
    Convert(af, data.dump());
    // The count is still 1 because the second conversion added nothing.
    EXPECT_EQ(Firebase("af_conversion_data").size(), 1u);

    // Values as text: numbers and booleans as JSON, objects compact.
    PlayerPrefs::DeleteAll();
    // With the preferences wiped the controller takes this for a new installation and sends again;
    // clearing the recorder makes the count start from zero.
    services::Analytics::Recorder()->Clear();
    // The blank inside the array is gone in the expected text, because nested values are written
    // out again and not copied from the input.
    Convert(af, R"({"is_first_launch":true,"n":2.5,"nested":{"a":[1, 2]},"s":"t"})");
    events = Firebase("af_conversion_data");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->params,
              (std::vector<services::AnalyticsParam>{
                  {"is_first_launch", "true"}, {"n", "2.5"}, {"nested", R"({"a":[1,2]})"}, {"s", "t"}}));
}

TEST_F(AttributionTest, CampaignUserPropertiesFollowChanges) {
    AppFlyerController* af = Make();
    // Covers a key that is no campaign key (other), one with a null value, and an af_c_id with no
    // campaign_id beside it.
    const std::string first = R"({"media_source":"ads","campaign":"c1","af_c_id":"77","af_adset":null,"other":"x"})";
    LogCapture cap;
    Convert(af, first);
    auto tracking = Firebase("sdk_tracking");
    ASSERT_EQ(tracking.size(), 1u);
    EXPECT_EQ(tracking[0]->params, (std::vector<services::AnalyticsParam>{{"data", "af_conversion_data"}, {"type", "update"}}));
    // The order is the controller's and not the data's: af_c_id comes before af_adset in the input
    // but is set last.
    std::vector<std::pair<std::string, std::string>> props;
    for (const auto& r : services::Analytics::Recorder()->Records())
        if (r.kind == AnalyticsRecord::Kind::UserProperty) props.push_back({r.name, r.value});
    // Without "campaign_id", "af_c_id" is copied; a null value is "null".
    EXPECT_EQ(props, (std::vector<std::pair<std::string, std::string>>{
                         {"media_source", "ads"}, {"campaign", "c1"}, {"af_adset", "null"}, {"af_c_id", "77"}}));
    EXPECT_TRUE(cap.Has("Service:Zorvan quabe setDict media_source:ads,campaign:c1,af_adset:null,af_c_id:77"));
    EXPECT_TRUE(cap.Has("quabe ConversionDataSuccess set user property"));

    // The same keys at a later launch change nothing.
    RestartKeepingFiles();
    // The restart ends the old controller, so the pointer must be replaced before it is used
    // again.
    af = Make();
    LogCapture cap2;
    Convert(af, first);
    EXPECT_TRUE(cap2.Has("quabe last = media_source:ads,campaign:c1,af_adset:null,af_c_id:77"));
    EXPECT_TRUE(cap2.Has("Service:Zorvan quabe no conversation data changed"));
    EXPECT_TRUE(Firebase("sdk_tracking").empty());

    // A changed campaign: one event, every property again.
    Convert(af, R"({"media_source":"ads","campaign":"c2","campaign_id":"9","af_c_id":"77"})");
    // One event and not two, since the recorder began empty after the restart and the unchanged
    // launch sent nothing.
    EXPECT_EQ(Firebase("sdk_tracking").size(), 1u);
    // The new set replaces the stored one instead of merging with it, so af_adset is gone. With
    // campaign_id present, af_c_id is not copied.
    EXPECT_EQ(PlayerPrefs::GetString("last_conversation_set_user_property"),
              R"({"keys":["media_source","campaign","campaign_id"],"values":["ads","c2","9"]})");

    // No campaign key at all: nothing changed.
    LogCapture cap3;
    // Data without campaign keys does not count as a change to an empty set, so the stored
    // campaign is not reported as lost.
    Convert(af, R"({"other":"x"})");
    EXPECT_TRUE(cap3.Has("quabe no conversation data changed"));
}

TEST_F(AttributionTest, BadConversionDataAndAnUnreadableLastSet) {
    AppFlyerController* af = Make();
    LogCapture cap;
    // Valid JSON that is not an object is turned away just like text that does not parse; both
    // write the same line, hence the count of 2 below.
    Convert(af, "[1,2]");
    EXPECT_TRUE(cap.Has("AppFlyerController obj2 == null"));
    Convert(af, "not json");
    EXPECT_EQ(cap.Count("AppFlyerController obj2 == null"), 2);
    EXPECT_TRUE(Firebase("af_conversion_data").empty());

    // A damaged stored set must not block reporting: it is treated as if nothing had been stored,
    // so the campaign counts as new and one event goes out.
    PlayerPrefs::SetString("last_conversation_set_user_property", "{broken");
    Convert(af, R"({"campaign":"c1"})");
    EXPECT_TRUE(cap.Has("last_conversation_set_user_property is not readable; taken as absent"));
    EXPECT_EQ(Firebase("sdk_tracking").size(), 1u);
}

TEST_F(AttributionTest, AdvertisingIdNeverReachesALog) {
    AppFlyerController* af = Make();
    LogCapture cap;
    Convert(af, R"({"advertising_id":"38400000-8cf0-11bd-b23e-10b96e40000d","campaign":"c1"})");
    // Searching for the first block alone also catches an id that was printed only in part.
    for (const auto& l : cap.Lines()) EXPECT_EQ(l.text.find("38400000"), std::string::npos) << l.text;
    for (const auto& c : ClientCalls::All())
        for (const auto& a : c.args) EXPECT_EQ(a.find("38400000"), std::string::npos) << c.call;
    // The id is masked in both written forms, the JSON text and the flat key=value list, while the
    // other keys stay readable.
    EXPECT_TRUE(cap.Has(R"(quabe first conversionData: {"advertising_id":"<hidden>","campaign":"c1"})"));
    EXPECT_TRUE(cap.Has("quabe: advertising_id=<hidden>,campaign=c1"));
    // The Firebase event keeps it.
    auto events = Firebase("af_conversion_data");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->params.at(0), (services::AnalyticsParam{"advertising_id", "38400000-8cf0-11bd-b23e-10b96e40000d"}));
}

TEST_F(AttributionTest, RegisterStartsTheClientAndReportsLater) {
    // Settings are copied, changed and put back as a whole, so the other values keep their
    // defaults.
    auto s = services::Services::Settings();
    s.consent.hasConsentForAdsPersonalization = false;
    services::Services::SetSettings(s);
    AppFlyerController* af = Make();
    af->devKey = " Wm4k P8zT\tq2 ";
    // The trailing blank must not reach the client; appId() is compared without it below.
    af->appID_GP = "com.example.game ";
    af->isDebug = true;
    LogCapture cap;
    af->Register();
    std::vector<std::string> calls;
    for (const auto& c : ClientCalls::Of("appsflyer")) calls.push_back(c.call);
    // The order matters: customer id, debug flag and consent are all handed over before startSDK,
    // so the first session already carries them.
    EXPECT_EQ(calls, (std::vector<std::string>{"setCustomerUserId", "setIsDebug", "initSDK", "setConsentData", "startSDK"}));
    // The call list notes only that a key and an app id were given, never the key itself.
    EXPECT_EQ(ClientCalls::Of("appsflyer", "initSDK")[0].args,
              (std::vector<std::string>{"dev key given", "app id given", "listener"}));
    EXPECT_EQ(services::AppsFlyer::appId(), "com.example.game");
    EXPECT_EQ(services::AppsFlyer::customerUserId(), AppFlyerController::CustomerUserId());
    EXPECT_EQ(services::AppsFlyer::consent(), s.consent);
    for (const auto& l : cap.Lines()) EXPECT_EQ(l.text.find("Wm4k"), std::string::npos);

    // Readiness comes 2 s after Register: not yet at 1.95 s, but there at 2.05 s.
    E().StepSeconds(1.95);
    EXPECT_FALSE(af->Initialized());
    E().StepSeconds(0.1);
    EXPECT_TRUE(af->Initialized());

    // The user ids 3 s after analytics is ready.
    E().StepSeconds(2);
    // Set about 4 s after Register, so the 3 s can only be counted from this moment: nothing at
    // 2.95 s, both ids by 3.05 s.
    ZorvanAnalyticTracker::FirebaseReady = true;
    E().StepSeconds(2.95);
    EXPECT_EQ(ClientCalls::Count("firebase", "SetUserId"), 0);
    E().StepSeconds(0.1);
    EXPECT_EQ(ClientCalls::Of("firebase", "SetUserId").at(0).args.at(0), AppFlyerController::CustomerUserId());
    EXPECT_EQ(ClientCalls::Of("crashlytics", "SetUserId").at(0).args.at(0), AppFlyerController::CustomerUserId());

    af->ReloadGdprConsent();
    calls.clear();
    for (const auto& c : ClientCalls::Of("appsflyer")) calls.push_back(c.call);
    // Only the last four are compared because the list still holds the calls made by Register. The
    // client is stopped before the new consent is set and is started again at the very end.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
              (std::vector<std::string>{"stopSDK", "setConsentData", "stopSDK", "startSDK"}));
}

TEST_F(AttributionTest, ListenerCallbacksGoToTheDebugLog) {
    AppFlyerController* af = Make();
    af->onConversionDataFail("no network");
    af->onAppOpenAttribution("{}");
    af->onAppOpenAttributionFailure("gone");
    // Test1 sends this text through the success path by hand, which is why the last tag is the one
    // for received data.
    af->str1 = R"({"campaign":"t1"})";
    af->Test1();
    std::vector<std::string> tags;
    for (const auto& c : ClientCalls::Of("appsflyer", "AFLog")) tags.push_back(c.args.at(0));
    EXPECT_EQ(tags, (std::vector<std::string>{"didReceiveConversionDataWithError", "onAppOpenAttribution",
                                              "onAppOpenAttributionFailure", "didReceiveConversionData"}));
    // Static, so an event can be sent without a controller at hand.
    AppFlyerController::SendEvent("LaunchApp");
    EXPECT_EQ(ClientCalls::Count("appsflyer", "sendEvent"), 1);
}

TEST_F(AttributionTest, OrderedTextMap) {
    DictStringString2 d;
    d.Set("a", "1");
    d.Set("b", "2");
    // Setting a known key changes the value in place: a stays ahead of b and the count stays at 2.
    d.Set("a", "3");
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.GetString(), "a:3,b:2");
    LogCapture cap;
    // A missing key is logged and does not throw.
    EXPECT_EQ(d.Get("z"), "");
    EXPECT_TRUE(cap.Has("not found"));
    DictStringString2 e;
    e.Set("b", "2");
    e.Set("a", "3");
    // e was filled in the opposite order, so equality goes by content. Otherwise campaign data
    // that merely arrived reordered would count as changed.
    EXPECT_TRUE(d.Equal(e));
    e.Set("a", "4");
    EXPECT_FALSE(d.Equal(e));
    // The round trip keeps the order; this is the keys and values form that the preferences hold.
    auto back = DictStringString2::FromJson(d.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetString(), "a:3,b:2");
    // Reading fails as a whole instead of returning part of a map: for a missing or shorter values
    // array, for a key that is not text, and for JSON that is not an object.
    for (const char* bad : {"", "[]", R"({"keys":["a"]})", R"({"keys":["a"],"values":[]})", R"({"keys":[1],"values":["x"]})"})
        EXPECT_FALSE(DictStringString2::FromJson(bad)) << bad;
}

}  // namespace
