#pragma once
// Wire vocabulary of the analytics events: the member name is the text sent.
#include <string>

namespace ZorvanSdk {

#define ZORVAN_EVENT_NAMES(X)                                                                                         \
    X(app_loading) X(game_scene_level) X(buy_iap) X(show_video) X(video_rewarded) X(show_interstitial) X(level_start) \
    X(remove_ads_success) X(ctr_impression) X(paid_ad_click) X(level_end) X(level_up) X(use_booster) X(post_score)    \
    X(app_spent_time) X(tutorial_begin) X(tutorial_complete) X(screen_view) X(earn_virtual_currency)                  \
    X(spend_virtual_currency) X(show_rate) X(click_icon_shortcut) X(af_purchase) X(click_shop) X(paid_ad_impression)  \
    X(cross_pro) X(buy_shop_item) X(view_shop_item) X(cancel_shop_item) X(open_shop) X(show_ui) X(buy_shop_item_iap)  \
    X(att_status) X(ad_impression) X(gdpr_status) X(download_level_data) X(level_start_feature) X(level_end_feature)  \
    X(ads_state) X(ad_duration)

#define ZORVAN_PARAMETER_NAMES(X)                                                                                      \
    X(placement) X(af_adrev_ad_type) X(log_level) X(value) X(name) X(level) X(product_click_buy) X(in_app_key)         \
    X(store_product_id) X(price) X(ad_format) X(ad_value) X(placement_name) X(fb_instance_id) X(mode)                  \
    X(use_booster_count) X(play_time) X(move_count) X(score) X(highest_score) X(success) X(lose_cause) X(is_first_play) \
    X(character) X(time_msec) X(screen_name) X(screen_class) X(item_type) X(item_id) X(open_by) X(action) X(shortcut)  \
    X(virtual_currency_name) X(ad_placement) X(ad_source) X(ad_platform) X(zv_ltv_iaa) X(zv_ltv_iap) X(ad_id) X(step)  \
    X(currency) X(is_first_buy) X(spent) X(virtual_currency_type) X(amount) X(phase) X(continue_with)                  \
    X(continue_times) X(source) X(value_in_usd) X(millisecond) X(buy_count) X(start_count) X(prev_use_booster_count)   \
    X(type) X(status) X(map_id) X(location) X(screen) X(value_game_currency)

#define ZORVAN_AF_EVENT_NAMES(X) X(af_ad_view) X(video_rewarded) X(show_interstitial) X(show_video)

#define ZORVAN_USER_PROPERTY_NAMES(X) X(last_screen) X(level) X(mode) X(continue_with) X(iap_count) X(rwd_count)

#define ZORVAN_AF_PARAMETER_NAMES(X) \
    X(af_adrev_ad_type) X(af_revenue) X(af_quantity) X(af_content_type) X(af_content_id) X(af_order_id) X(af_receipt_id) \
    X(af_currency)

// Ad formats.
#define ZORVAN_AD_TYPE_NAMES(X)                                                                                     \
    X(undefined) X(banner) X(interstitial) X(native) X(video) X(rewarded_video) X(rewarded) X(mraid) X(mrec)        \
    X(offer_wall) X(playable) X(more_apps) X(video_interstitial) X(medium) X(custom) X(banner_interstitial) X(app_open) \
    X(other) X(native_banner)

// Mediation platforms.
#define ZORVAN_ADS_PLATFORM_NAMES(X) X(applovinmax) X(googleadmob) X(ironsource)

// Placement and screen names of the kit's own ad events.
#define ZORVAN_PARAMETER_VALUE_NAMES(X) X(IntersAds) X(RewardedAds) X(ad_break)

#define ZORVAN_ENUM_MEMBER(n) n,
enum class EventNameEnum { ZORVAN_EVENT_NAMES(ZORVAN_ENUM_MEMBER) };
enum class ParameterEnum { ZORVAN_PARAMETER_NAMES(ZORVAN_ENUM_MEMBER) };
enum class EventNameEnumForAf { ZORVAN_AF_EVENT_NAMES(ZORVAN_ENUM_MEMBER) };
enum class UserPropertyName { ZORVAN_USER_PROPERTY_NAMES(ZORVAN_ENUM_MEMBER) };
enum class ParameterEnumForAf { ZORVAN_AF_PARAMETER_NAMES(ZORVAN_ENUM_MEMBER) };
enum class AdTypeLog { ZORVAN_AD_TYPE_NAMES(ZORVAN_ENUM_MEMBER) };
enum class AdsPlatform { ZORVAN_ADS_PLATFORM_NAMES(ZORVAN_ENUM_MEMBER) };
enum class ParameterValue { ZORVAN_PARAMETER_VALUE_NAMES(ZORVAN_ENUM_MEMBER) };
#undef ZORVAN_ENUM_MEMBER

const char* ToString(EventNameEnum e);
const char* ToString(ParameterEnum e);
const char* ToString(EventNameEnumForAf e);
const char* ToString(UserPropertyName e);
const char* ToString(ParameterEnumForAf e);
const char* ToString(AdTypeLog e);
const char* ToString(AdsPlatform e);
const char* ToString(ParameterValue e);

}  // namespace ZorvanSdk
