#pragma once
// The attribution service. It gives the AppsFlyer client a customer user id of its
// own making, starts it, sends in-app events for the rest of the kit, and receives
// the install's conversion data: once Firebase analytics is ready it sends that data
// once as a Firebase event and copies the campaign keys into Firebase user
// properties whenever they change. It also hands the customer user id to Firebase
// Analytics and the crash reporter. The player's advertising id never reaches a log.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Routine.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppsFlyer.h"
#include "sdk/BaseService.h"
#include "sdk/SdkExtensions.h"

namespace ZorvanSdk {

// An ordered text map kept as two parallel lists; its JSON form is
// {"keys":[...],"values":[...]}.
class DictStringString2 {
public:
    std::vector<std::string> keys;
    std::vector<std::string> values;

    virtual ~DictStringString2() = default;
    virtual bool Exist(const std::string& key) const;
    // The value at the first equal key; absent: the console error "not found" and "".
    virtual std::string Get(const std::string& key) const;
    // Replaces an existing key's value, else appends the pair.
    virtual void Set(const std::string& key, const std::string& value);
    int Count() const { return static_cast<int>(keys.size()); }
    // "key:value" pairs joined by ",".
    std::string GetString() const;
    bool Equal(const DictStringString2& other) const;

    std::string ToJson() const;
    // Nullopt for text that is not such an object (two text lists of one length).
    static std::optional<DictStringString2> FromJson(const std::string& text);
};

class AppFlyerController : public BaseService, public services::IAppsFlyerConversionData {
    ENGINE_TYPE_TAG(AppFlyerController, BaseService, "ZorvanSdk.AppFlyerController")
public:
    using Util = ZorvanVesk::Util;

    // One conversion entry: a Firebase text parameter, its priority and its log text.
    struct Parameter {
        services::AnalyticsParam Param;
        int order = 0;
        std::string log;
        Parameter(const std::string& name, const std::string& value, int order);
    };

    // ---- deployment settings and scene data ----
    std::string devKey;   // never in code, never logged
    std::string appID_GP;  // the store id
    std::string appID_IOS;
    std::string UWPAppID;
    bool isDebug = false;
    std::string str1, str2;  // sample conversion data of the test entry points
    std::vector<std::string> _updateProperty{"media_source", "campaign_id", "campaign", "af_adset_id", "af_adset",
                                             "af_ad_id",     "af_ad",       "af_channel", "af_cpi"};

    // Preference "CustomerUserId", made once per installation on first read.
    static std::string CustomerUserId();
    static void SetCustomerUserId(const std::string& id);
    // Preference "ConversionLogged" is 1.
    static bool ConversionLogged();
    static void SetConversionLogged(bool logged);
    static bool getConversionData() { return true; }

    void Register() override;
    // The attribution client's own device id.
    static std::string GetUserId();
    // An in-app event; the values keep their insertion order.
    static void SendEvent(const std::string& eventName, const services::AttributionValues& eventValues);
    static void SendEvent(const std::string& eventName) { SendEvent(eventName, {}); }
    void ReloadGdprConsent();
    void Test1() { onConversionDataSuccess(str1); }
    void Test2() { onConversionDataSuccess(str2); }

    // 0, 1 or 2 by the first rule that matches ("click_time " and "http_referrer "
    // end in a blank, as the client's keys are written).
    static int GetPrior(const std::string& key);

    // ---- listener callbacks ----
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    // The conversion text as console and debug-log lines show it: the advertising id hidden.
    static std::string ForLog(const std::string& conversionData);

private:
    engine::Routine InitializedLater();
    engine::Routine UserIdRoutine();
    engine::Routine ConversionRoutine(std::string data);
    DictStringString2 PropertySet(const nlohmann::ordered_json& object) const;
};

}  // namespace ZorvanSdk
