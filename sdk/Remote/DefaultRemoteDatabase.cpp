/*
 * Fills a table of remote-configuration defaults and merges another table's entries into it.
 * KitDefaults leaves other null, so Copy does nothing on its result until a caller sets other.
 * Only defaultConfigs is merged; the by-level key lists and the milestone setting stay as they
 * are.
 */
#include "sdk/Remote/DefaultRemoteDatabase.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "sdk/QuabeSerializationExtensions.h"

namespace ZorvanSdk {

void DefaultRemoteDatabase::Copy() {
    // A null other would be dereferenced below, and a table merged with itself has nothing to add.
    if (!other || other == this) return;
    for (const auto& entry : other->defaultConfigs) {
        // The search includes entries appended by this loop, so the first of two equal keys in
        // other wins.
        bool present = std::any_of(defaultConfigs.begin(), defaultConfigs.end(),
                                   [&](const RemoteConfigDefaultByKey& e) { return e.key == entry.key; });
        if (!present) defaultConfigs.push_back(entry);
    }
}

// Reads through Value, so logging can also store a newly fetched list.
void DefaultRemoteDatabase::Log() const { engine::Debug::Log(QuabeSerializationExtensions::ToString(setting.LogPaidAd())); }

DefaultRemoteDatabase DefaultRemoteDatabase::KitDefaults() {
    using K = RemoteConfigKey;
    DefaultRemoteDatabase db;
    // The literal's type picks the constructor and so the entry's data type: 0 makes an Int, false
    // a Boolean, a quoted text a String.
    db.defaultConfigs = {
        {K::start_level_show_interstitial, 0},
        {K::interstitial_time_gap, 0},
        {K::seconds_to_dispose_ads, 0},
        {K::mediation_platform, ""},
        {K::load_native_ads, false},
        {K::min_seconds_out_focus, 10},
        {K::show_app_open_ads, false},
        {K::level_start_show_on_focus_ads, 0},
        {K::ads_on_focus_time_gap, 0},
        {K::gdpr_force, false},
        {K::enabled_pam, false},
        {K::turn_off_focus_ads, false},
        {K::ignore_inter_by_log_name, ""},
        {K::check_internet_time_gap, 30},
        {K::remote_level_data, ""},
        {K::log_ads_state, false},
        {K::show_interstitial_first_no_ads, 1},
        {K::force_update, ""},
    };
    // The ad policy's by-level gaps.
    db.listIntCollectionKeys = {
        K::by_level_condition_inter_common_time_gap, K::by_level_condition_inter_rw_time_gap,
        K::by_level_condition_interstitial_time_gap, K::by_level_condition_ads_on_focus_time_gap,
        K::by_level_condition_ads_ingame_time_gap,
    };
    // The ad units by level (the mediation adapter's unit ids).
    db.listStringCollectionKeys = {K::by_level_condition_max_banner_id, K::by_level_condition_max_interstitial_id,
                                   K::by_level_condition_max_rewarded_id, K::by_level_condition_max_open_id,
                                   K::by_level_condition_max_native_id};
    return db;
}

}  // namespace ZorvanSdk
