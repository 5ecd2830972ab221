/*
 * Declares the key set once, as a macro list, and derives the enum from it; the implementation
 * expands the same list into its name table, so values and names cannot drift apart. Code passes a
 * key around as the enum, ToString gives the text to use outside, and RemoteConfigKeyFromName
 * leads back from such text. Renaming or renumbering a member therefore also cuts it off from data
 * already stored under the old name or number.
 */
#pragma once
// The remote-configuration key vocabulary. The member name is the key text used
// with the client and in preferences; the value is what editor data stores.
#include <optional>
#include <string>
#include <vector>

namespace ZorvanSdk {

// Each row goes to the macro passed as X: X(difficulty, 15) becomes difficulty = 15 in the enum
// and a pair of that member and the text "difficulty" in the table. Numbers are explicit and have
// gaps, such as 24 to 30, so a row can be inserted without shifting others. It needs an unused
// number: C++ accepts two members with one value, and ToString would then give the first one's
// name for both. Keep line comments out of the list, since the backslashes would make them swallow
// the rows that follow.
#define ZORVAN_REMOTE_CONFIG_KEYS(X) \
    X(start_level_show_interstitial, 0) \
    X(interstitial_time_gap, 1) \
    X(display_list_view_ads, 2) \
    X(level_show_cross_app, 3) \
    X(app_sku_ignore_list, 4) \
    X(cross_app_data, 5) \
    X(replace_level, 6) \
    X(show_banner_enable, 7) \
    X(seconds_to_dispose_ads, 8) \
    X(use_open_ads_as_interstitial, 9) \
    X(mediation_platform, 10) \
    X(load_native_ads, 11) \
    X(force_disable_test_ads, 12) \
    X(start_level_show_banner, 13) \
    X(start_level_have_event, 14) \
    X(difficulty, 15) \
    X(level_show_no_ads_pack, 16) \
    X(level_da_difficulty_separate, 17) \
    X(enable_da_difficulty_separate, 18) \
    X(start_level_show_offer, 19) \
    X(admob_inter_ad_id, 20) \
    X(admob_banner_ad_id, 21) \
    X(admob_native_banner_ad_id, 22) \
    X(admob_rewarded_ad_id, 23) \
    X(admob_open_ad_id, 24) \
    X(max_inter_ad_id, 30) \
    X(max_banner_ad_id, 31) \
    X(max_native_banner_ad_id, 32) \
    X(max_rewarded_ad_id, 33) \
    X(max_open_ad_id, 34) \
    X(ironSource_inter_ad_id, 35) \
    X(ironSource_banner_id, 36) \
    X(ironSource_rewarded_ad_id, 37) \
    X(ironSource_open_ad_id, 38) \
    X(min_seconds_out_focus, 40) \
    X(no_banner, 50) \
    X(show_app_open_ads, 51) \
    X(level_start_show_on_focus_ads, 60) \
    X(ads_on_focus_time_gap, 61) \
    X(by_level_condition_ads_on_focus_time_gap, 62) \
    X(by_level_condition_inter_common_time_gap, 63) \
    X(by_level_condition_inter_rw_time_gap, 64) \
    X(by_level_condition_ads_ingame_time_gap, 65) \
    X(policy_url, 100) \
    X(more_game_url, 101) \
    X(fan_page_url, 102) \
    X(notifications, 103) \
    X(notify_day_title, 104) \
    X(notify_day_content, 105) \
    X(notify_week_title, 106) \
    X(notify_week_content, 107) \
    X(game_play_level_log, 108) \
    X(game_play_level_pass_to_rate, 109) \
    X(undo_default, 110) \
    X(remote_enable, 111) \
    X(internet_connection, 112) \
    X(internet_connection_level, 113) \
    X(gdpr_reset, 114) \
    X(gdpr_ignore, 115) \
    X(gdpr_force, 116) \
    X(start_gdpr_date, 117) \
    X(enabled_pam, 149) \
    X(by_level_condition_interstitial_time_gap, 150) \
    X(by_level_condition_admob_banner_id, 151) \
    X(by_level_condition_admob_interstitial_id, 152) \
    X(by_level_condition_admob_rewarded_id, 153) \
    X(by_level_condition_admob_open_id, 154) \
    X(by_level_condition_admob_native_id, 155) \
    X(by_level_condition_max_banner_id, 160) \
    X(by_level_condition_max_interstitial_id, 161) \
    X(by_level_condition_max_rewarded_id, 162) \
    X(by_level_condition_max_open_id, 163) \
    X(by_level_condition_max_native_id, 164) \
    X(by_level_condition_iron_source_banner_id, 165) \
    X(by_level_condition_iron_source_interstitial_id, 166) \
    X(by_level_condition_iron_source_rewarded_id, 167) \
    X(by_level_condition_iron_source_open_id, 168) \
    X(by_level_condition_iron_source_native_id, 169) \
    X(pam_admob_banner_id, 171) \
    X(pam_admob_interstitial_id, 172) \
    X(pam_admob_rewarded_id, 173) \
    X(pam_admob_open_id, 174) \
    X(pam_admob_native_id, 175) \
    X(pam_max_banner_id, 180) \
    X(pam_max_interstitial_id, 181) \
    X(pam_max_rewarded_id, 182) \
    X(pam_max_open_id, 183) \
    X(pam_max_native_id, 184) \
    X(pam_iron_source_banner_id, 190) \
    X(pam_iron_source_interstitial_id, 191) \
    X(pam_iron_source_rewarded_id, 192) \
    X(pam_iron_source_open_id, 193) \
    X(pam_iron_source_native_id, 194) \
    X(default_skin, 250) \
    X(start_level_consume_energy, 251) \
    X(turn_off_focus_ads, 252) \
    X(enable_energy, 253) \
    X(start_level_x2, 254) \
    X(ignore_inter_by_log_name, 255) \
    X(auto_check_internet, 300) \
    X(check_internet_time_gap, 301) \
    X(by_level_times_lose_show_interstitial, 302) \
    X(level_show_pop_up_no_ads, 303) \
    X(level_show_pop_up_no_ads_24h, 304) \
    X(level_show_pop_up_no_ads_just_fun, 305) \
    X(level_show_pop_up_exclusive_deal, 306) \
    X(level_show_pop_up_buy_1_get_1, 307) \
    X(level_show_pop_up_weekend_sales, 308) \
    X(level_show_pop_up_value_bundle, 309) \
    X(level_show_pop_up_only_for_you, 310) \
    X(level_show_pop_up_ratings, 311) \
    X(level_show_pop_up_win_streak, 312) \
    X(level_start_feature_win_streak, 313) \
    X(level_show_pop_up_starter_pack, 314) \
    X(level_show_pop_up_boat_race, 315) \
    X(level_start_feature_boat_race, 316) \
    X(level_show_pop_up_pass, 317) \
    X(level_show_pop_up_fortune_wheel, 318) \
    X(level_start_feature_fortune_wheel, 319) \
    X(level_show_pop_up_daily_rewards, 320) \
    X(level_start_feature_daily_rewards, 321) \
    X(level_show_pop_up_endless_treasure, 322) \
    X(max_app_open_pop_up, 323) \
    X(remote_level_data, 324) \
    X(remote_level_data_internal_testing, 325) \
    X(log_ads_state, 326) \
    X(show_interstitial_first_no_ads, 327) \
    X(force_update, 420)

// The comma after the last member is legal in an enum, so the final row needs no special form.
// This helper is undefined again after its use, while the list macro stays defined because the
// implementation expands it a second time.
#define ZORVAN_REMOTE_KEY_MEMBER(n, v) n = v,
// Being scoped, the enum keeps plain names such as difficulty and notifications from clashing with
// others, and turning a key into its number takes a cast. A value-initialised key is 0, which is a
// real member, start_level_show_interstitial, and not a "none". Because of the gaps, walk the
// members with AllRemoteConfigKeys instead of counting upwards.
enum class RemoteConfigKey { ZORVAN_REMOTE_CONFIG_KEYS(ZORVAN_REMOTE_KEY_MEMBER) };
#undef ZORVAN_REMOTE_KEY_MEMBER

// The member name; the decimal value for a number that names no member.
std::string ToString(RemoteConfigKey key);
// The match is exact, including case, and an unknown name gives an empty result. The decimal text
// ToString makes for a number without a member does not convert back: 25 gives "25", which is no
// member's name.
std::optional<RemoteConfigKey> RemoteConfigKeyFromName(const std::string& name);
// Every member in declaration order.
const std::vector<RemoteConfigKey>& AllRemoteConfigKeys();

}  // namespace ZorvanSdk
