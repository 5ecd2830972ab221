/*
 * Supplies the names and parameter lists of the ad, consent and level download events, plus a
 * purchase event for attribution. Events based on ZorvanLogBasicMode start their list from
 * BaseLogs(), while the consent, download, ads state and duration events list only their own
 * values. Building a list is not always free of effects: the rewarded event raises a stored
 * counter each time. Two events also override Post, one to count the interstitial after posting
 * and one to hold the event back unless a remote switch is on.
 */
#include "sdk/tracking_module/ZorvanLogAdEvents.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Numbers.h"
#include "platform/engine/Prefs.h"
#include "platform/services/DeviceInfo.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/tracking_module/AnalyticsClient.h"
#include "sdk/tracking_module/TrackingPrefs.h"
#include "sdk/tracking_module/ZorvanLogRecursive.h"

namespace ZorvanSdk {

using P = ParameterEnum;

namespace {
// Real seconds since start x 1000, as the device writes numbers.
std::string TimeSinceStart() {
    // With no engine running the time is 0. The product is worked out in double and narrowed to
    // float only for formatting, so 12.5 seconds is formatted from 12500. The result is text whose
    // separators follow the device, not a number.
    const double seconds = engine::Engine::Current() ? engine::Time::realtimeSinceStartup() : 0.0;
    return services::DeviceInfo::GetNumberFormat().Format(static_cast<float>(seconds * 1000.0));
}
}  // namespace

std::string ZorvanLogShowInterstitial::EventName() const { return ToString(EventNameEnum::show_interstitial); }
ZorvanParams ZorvanLogShowInterstitial::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::placement, placement);
    list.emplace_back(P::location, location);
    list.emplace_back(P::screen, screen);
    return list;
}
void ZorvanLogShowInterstitial::Post(bool logAf, int debugLog) {
    ZorvanLogBasicMode::Post(logAf, debugLog);
    // The event is posted before it is counted. TakeFirstPost guards the count, so posting the
    // same object again does not count the interstitial twice.
    if (TakeFirstPost()) ZorvanLogRecursive::Log(*this);
}

std::string ZorvanLogVideoRewarded::EventName() const { return ToString(EventNameEnum::video_rewarded); }
ZorvanParams ZorvanLogVideoRewarded::GetParameters() {
    // Each call counts one more rewarded video, so calling this just to inspect the parameters
    // would inflate the count. With 4 stored, it stores 5 and sets the user property to "5"; an
    // absent or unusable value counts as 0 and gives 1.
    const int count = TrackingPrefs::GetInt("ZORVAN_RWD_COUNT", 0) + 1;
    engine::PlayerPrefs::SetInt("ZORVAN_RWD_COUNT", count);
    FirebaseAnalyticsClient::SetUserProperty(ToString(UserPropertyName::rwd_count), std::to_string(count));
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::placement, placement);
    // Item type and id are left out when empty, each on its own; placement, location and screen
    // are sent even when empty.
    if (!item_type.empty()) list.emplace_back(P::item_type, item_type);
    if (!item_id.empty()) list.emplace_back(P::item_id, item_id);
    list.emplace_back(P::location, location);
    list.emplace_back(P::screen, screen);
    return list;
}

std::string ZorvanPaidAdClick::EventName() const { return ToString(EventNameEnum::paid_ad_click); }
ZorvanParams ZorvanPaidAdClick::GetParameters() {
    ZorvanParams list = BaseLogs();
    // The format goes out as text, so an event whose ad_format was never set carries the text for
    // AdTypeLog::undefined.
    list.emplace_back(P::ad_format, ToString(ad_format));
    list.emplace_back(P::ad_placement, ad_placement);
    list.emplace_back(P::fb_instance_id, fb_instance_id);
    return list;
}

std::string ZorvanLogATT::EventName() const { return ToString(EventNameEnum::att_status); }
ZorvanParams ZorvanLogATT::GetParameters() {
    // The time is taken when the list is built, not when the event object is created.
    return {Zorvan::LogParameter(P::status, status), Zorvan::LogParameter("time_since_start", TimeSinceStart())};
}

std::string ZorvanLogGDPR::EventName() const { return ToString(EventNameEnum::gdpr_status); }
ZorvanParams ZorvanLogGDPR::GetParameters() {
    return {Zorvan::LogParameter(P::status, status), Zorvan::LogParameter("time_since_start", TimeSinceStart())};
}

std::string ZorvanLogDownloadLevelData::EventName() const { return ToString(EventNameEnum::download_level_data); }
ZorvanParams ZorvanLogDownloadLevelData::GetParameters() {
    return {Zorvan::LogParameter(P::phase, phase), Zorvan::LogParameter(P::map_id, map_id)};
}

std::string ZorvanLogAdsState::EventName() const { return ToString(EventNameEnum::ads_state); }
ZorvanParams ZorvanLogAdsState::GetParameters() {
    // The protected constructor takes adsType before adsState, the reverse of the order here. Both
    // are strings, so swapped arguments would still compile.
    return {Zorvan::LogParameter("ads_state", adsState), Zorvan::LogParameter("ads_type", adsType)};
}
void ZorvanLogAdsState::Post(bool logAf, int debugLog) {
    // The switch is read at each Post, so a changed remote value applies to the next event.
    // Returning before the base call means no posting work is done while it is off.
    if (!RemoteConfigHelper::GetValueBoolean(RemoteConfigKey::log_ads_state, false)) return;
    BaseZorvanAnalyticLog::Post(logAf, debugLog);
}

// The first four arguments are all strings, so the compiler cannot catch a wrong order: mediation,
// format, source, value. The metrics are copied into the event, so later changes to the caller's
// object do not reach it.
ZorvanLogAdDuration::ZorvanLogAdDuration(std::string mediation, std::string fmt, std::string source, std::string value,
                                         const AdDurationTracker::AdMetrics& metrics)
    : format(std::move(fmt)),
      adSource(std::move(source)),
      adValue(std::move(value)),
      adDuration(metrics.AdDuration),
      adClickCount(metrics.AdClickCount),
      adClick(metrics.AdClickTime),
      adBounceback(metrics.AdBounceBackTime),
      medationPlatform(std::move(mediation)) {}

std::string ZorvanLogAdDuration::EventName() const { return ToString(EventNameEnum::ad_duration); }
ZorvanParams ZorvanLogAdDuration::GetParameters() {
    ZorvanParams list;
    list.emplace_back(P::ad_source, adSource);
    list.emplace_back(P::ad_value, adValue);
    list.emplace_back("format", format);
    list.emplace_back("ad_duration", adDuration);
    list.emplace_back("ad_click_count", adClickCount);
    // An unset click or bounce-back time is left out instead of being sent as 0, so a real 0 stays
    // distinguishable. The click count above is sent even when it is 0.
    if (adClick) list.emplace_back("ad_click", *adClick);
    if (adBounceback) list.emplace_back("ad_bounce_back", *adBounceback);
    list.emplace_back("medationPlatform", medationPlatform);
    return list;
}

std::string ZorvanLogInAppPurchaseAppflyer::EventName() const { return ToString(EventNameEnum::af_purchase); }
services::AttributionValues ZorvanLogInAppPurchaseAppflyer::GetParameters() {
    std::string revenue = engine::numbers::FloatToString(af_revenue);
    // Attribution gets the amount as text with a decimal point whatever separator the formatter
    // wrote: "4,99" becomes "4.99", and "4.99" is unchanged.
    std::replace(revenue.begin(), revenue.end(), ',', '.');
    services::AttributionValues values;
    values.emplace(ToString(ParameterEnumForAf::af_revenue), revenue);
    // Numbers are passed as text in this map. Empty ids and an empty currency are still included,
    // so the caller has to fill them before posting.
    values.emplace(ToString(ParameterEnumForAf::af_quantity), std::to_string(af_quantity));
    values.emplace(ToString(ParameterEnumForAf::af_content_type), af_content_type);
    values.emplace(ToString(ParameterEnumForAf::af_content_id), af_content_id);
    values.emplace(ToString(ParameterEnumForAf::af_order_id), af_order_id);
    values.emplace(ToString(ParameterEnumForAf::af_receipt_id), af_receipt_id);
    values.emplace(ToString(ParameterEnumForAf::af_currency), af_currency);
    return values;
}

}  // namespace ZorvanSdk
