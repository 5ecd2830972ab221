/*
 * Supplies the names and parameter lists for play, screen, currency and shop events. The lists
 * start from BaseLogs(), add the event's own fields in a fixed order and often end with location
 * and screen through AddWhere. Some GetParameters methods also act outside the list: the screen
 * events set a user property and may store the last screen, and the in-app purchase event sets its
 * purchase count. ZorvanLogLastScreenView depends on what an earlier ZorvanLogScreenView saved in
 * preferences, which can date from a previous run.
 */
#include "sdk/tracking_module/ZorvanLogEvents.h"

#include "platform/engine/Prefs.h"
#include "sdk/tracking_module/AnalyticsClient.h"
#include "sdk/tracking_module/TrackingPrefs.h"

namespace ZorvanSdk {

using P = ParameterEnum;

namespace {
// The shared tail "location", "screen".
void AddWhere(ZorvanParams& list, const std::string& location, const std::string& screen) {
    // Both are added even when empty, unlike optional fields such as mode or screen_class, which
    // their events leave out.
    list.emplace_back(P::location, location);
    list.emplace_back(P::screen, screen);
}
}  // namespace

// ---- play ----

std::string ZorvanLogUseBooster::EventName() const { return ToString(EventNameEnum::use_booster); }
ZorvanParams ZorvanLogUseBooster::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::name, name);
    list.emplace_back(P::placement, placement);
    AddWhere(list, location, screen);
    return list;
}

std::string ZorvanLogPostScore::EventName() const { return ToString(EventNameEnum::post_score); }
ZorvanParams ZorvanLogPostScore::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::score, score);
    list.emplace_back(P::level, level);
    // An empty mode is dropped, while score and level go out whatever they hold, so a level that
    // was never set is still reported.
    if (!mode.empty()) list.emplace_back(P::mode, mode);
    return list;
}

std::string ZorvanLogSpentTime::EventName() const { return ToString(EventNameEnum::app_spent_time); }
ZorvanParams ZorvanLogSpentTime::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::type, type);
    list.emplace_back(P::name, name);
    list.emplace_back(P::placement, placement);
    // Sent as a float, which holds whole numbers exactly only up to 16777216, about 4.7 hours if
    // the field counts milliseconds; longer times are rounded.
    list.emplace_back(P::time_msec, static_cast<float>(time_msec));
    AddWhere(list, location, screen);
    return list;
}

// The name is a literal here, while ZorvanLogSpentTime takes its name from the enumerator
// app_spent_time. The parameters differ: this event has millisecond, the other has type, name and
// time_msec.
std::string ZorvanAppSpentTime::EventName() const { return "app_spent_time"; }
ZorvanParams ZorvanAppSpentTime::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::placement, placement);
    list.emplace_back(P::millisecond, millisecond);
    AddWhere(list, location, screen);
    return list;
}

std::string ZorvanCompleteSceneTime::EventName() const { return "complete_scene_time"; }
// Same keys in the same order as ZorvanAppSpentTime; only the event name tells the two apart.
ZorvanParams ZorvanCompleteSceneTime::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::placement, placement);
    list.emplace_back(P::millisecond, millisecond);
    AddWhere(list, location, screen);
    return list;
}

std::string ZorvanLogTutorialBegin::EventName() const { return ToString(EventNameEnum::tutorial_begin); }
ZorvanParams ZorvanLogTutorialBegin::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::placement, placement);
    list.emplace_back(P::step, step);
    AddWhere(list, location, screen);
    return list;
}

std::string ZorvanLogTutorialComplete::EventName() const { return ToString(EventNameEnum::tutorial_complete); }
// Same keys as the begin event, so a start and its completion can be matched by placement and
// step.
ZorvanParams ZorvanLogTutorialComplete::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::placement, placement);
    list.emplace_back(P::step, step);
    AddWhere(list, location, screen);
    return list;
}

std::string ZorvanLogCrossPromotion::EventName() const { return ToString(EventNameEnum::cross_pro); }

std::string ZorvanLogStartFeature::EventName() const { return ToString(EventNameEnum::level_start_feature); }
// Has no placement, location or screen; level and start_count identify the attempt, and the end
// event repeats both.
ZorvanParams ZorvanLogStartFeature::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::level, level);
    list.emplace_back(P::start_count, start_count);
    return list;
}

std::string ZorvanLogEndFeature::EventName() const { return ToString(EventNameEnum::level_end_feature); }
ZorvanParams ZorvanLogEndFeature::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::level, level);
    list.emplace_back(P::start_count, start_count);
    // Sent as the text "True" or "False". Passing the bool itself would rely on the parameter's
    // own conversion, which ZorvanLogCreator documents as lower case.
    list.emplace_back(P::success, std::string(success ? "True" : "False"));
    return list;
}

// ---- screens ----

std::string ZorvanLogScreenView::LastScreen() { return TrackingPrefs::GetString("last_screen", ""); }
// Kept in preferences so that the value survives a restart. LastScreen reads it back as empty text
// when the key is absent or holds another kind of value.
void ZorvanLogScreenView::SetLastScreen(const std::string& v) { engine::PlayerPrefs::SetString("last_screen", v); }
std::string ZorvanLogScreenView::LastScreenClass() { return TrackingPrefs::GetString("last_screen_class", ""); }
void ZorvanLogScreenView::SetLastScreenClass(const std::string& v) {
    engine::PlayerPrefs::SetString("last_screen_class", v);
}

std::string ZorvanLogScreenView::EventName() const { return ToString(EventNameEnum::screen_view); }
ZorvanParams ZorvanLogScreenView::GetParameters() {
    // Without saveLastScreen the stored pair keeps the earlier screen, although the user property
    // below still changes to this one.
    if (saveLastScreen) {
        SetLastScreen(screen_name);
        // Stored even when empty, so that the class of an earlier screen is not left paired with
        // the new name.
        SetLastScreenClass(screen_class);
    }
    FirebaseAnalyticsClient::SetUserProperty(ToString(UserPropertyName::last_screen), screen_name);
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::screen_name, screen_name);
    if (!screen_class.empty()) list.emplace_back(P::screen_class, screen_class);
    return list;
}

std::string ZorvanLogLastScreenView::EventName() const { return ToString(EventNameEnum::screen_view); }
// Replays the stored screen without changing it. If "shop" was saved with an empty class, this
// sets the user property to "shop" and sends screen_name "shop" with no screen_class. With nothing
// saved, an empty name is sent.
ZorvanParams ZorvanLogLastScreenView::GetParameters() {
    const std::string screen = LastScreen();
    const std::string screenClass = LastScreenClass();
    FirebaseAnalyticsClient::SetUserProperty(ToString(UserPropertyName::last_screen), screen);
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::screen_name, screen);
    if (!screenClass.empty()) list.emplace_back(P::screen_class, screenClass);
    return list;
}

// Any value other than auto_ reads as "user".
const char* ZorvanLogShowRate::ToString(ShowRateOpenBy v) { return v == ShowRateOpenBy::auto_ ? "auto" : "user"; }
// The star texts begin with a digit, which an enumerator cannot, so star_5 maps to "5_star". These
// strings are what the event reports, so renaming an enumerator must not alter them.
const char* ZorvanLogShowRate::ToString(ShowRateAction v) {
    switch (v) {
        case ShowRateAction::open: return "open";
        case ShowRateAction::star_0: return "0_star";
        case ShowRateAction::rate_now: return "rate_now";
        case ShowRateAction::other_star: return "other_star";
        case ShowRateAction::star_5: return "5_star";
        case ShowRateAction::star_4: return "4_star";
        case ShowRateAction::close: return "close";
    }
    // Only a number outside the enum gets here, and it is reported as empty text.
    return "";
}

// The namespace has to be spelled out: inside this class the member ToString overloads hide the
// free function, and neither of them accepts an EventNameEnum.
std::string ZorvanLogShowRate::EventName() const { return ZorvanSdk::ToString(EventNameEnum::show_rate); }
ZorvanParams ZorvanLogShowRate::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::open_by, ToString(open_by));
    list.emplace_back(P::action, ToString(action));
    return list;
}

std::string ZorvanLogClickIconShortcut::EventName() const { return ToString(EventNameEnum::click_icon_shortcut); }
ZorvanParams ZorvanLogClickIconShortcut::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::shortcut, shortcut);
    list.emplace_back(P::placement, placement);
    AddWhere(list, location, screen);
    return list;
}

std::string ZorvanLogShowUi::EventName() const { return ToString(EventNameEnum::show_ui); }
// Uses the keys action and open_by like the rate event, but passes its own fields on without
// mapping them through ToString.
ZorvanParams ZorvanLogShowUi::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::placement, placement);
    list.emplace_back(P::action, action);
    list.emplace_back(P::open_by, open_by);
    list.emplace_back(P::name, name);
    AddWhere(list, location, screen);
    return list;
}

// ---- coins and shop ----

std::string ZorvanLogEarnVirtualCurrency::EventName() const { return ToString(EventNameEnum::earn_virtual_currency); }
ZorvanParams ZorvanLogEarnVirtualCurrency::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::virtual_currency_name, virtual_currency_name);
    list.emplace_back(P::virtual_currency_type, virtual_currency_type);
    list.emplace_back(P::value, value);
    list.emplace_back(P::source, source);
    list.emplace_back(P::placement, placement);
    // item_type and item_id describe the other side of the exchange: what was spent to earn the
    // currency. The spend event fills the same keys with what was earned, so the event name is
    // needed to read them.
    list.emplace_back(P::item_type, spend_item_type);
    list.emplace_back(P::item_id, spend_item_id);
    list.emplace_back(P::is_first_buy, is_first_buy);
    AddWhere(list, location, screen);
    list.emplace_back(P::value_game_currency, valueGameCurrency);
    return list;
}

std::string ZorvanLogSpendVirtualCurrency::EventName() const { return ToString(EventNameEnum::spend_virtual_currency); }
// Mirrors the earn event, but has no source and no is_first_buy.
ZorvanParams ZorvanLogSpendVirtualCurrency::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::virtual_currency_name, virtual_currency_name);
    list.emplace_back(P::virtual_currency_type, virtual_currency_type);
    list.emplace_back(P::value, value);
    list.emplace_back(P::placement, placement);
    list.emplace_back(P::item_type, earn_item_type);
    list.emplace_back(P::item_id, earn_item_id);
    AddWhere(list, location, screen);
    list.emplace_back(P::value_game_currency, valueGameCurrency);
    return list;
}

std::string ZorvanLogClickShop::EventName() const { return ToString(EventNameEnum::click_shop); }
ZorvanParams ZorvanLogClickShop::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::action, action);
    return list;
}

std::string ZorvanLogOpenShop::EventName() const { return ToString(EventNameEnum::open_shop); }
ZorvanParams ZorvanLogOpenShop::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::placement, placement);
    AddWhere(list, location, screen);
    return list;
}

std::string ZorvanLogCancelShopItem::EventName() const { return ToString(EventNameEnum::cancel_shop_item); }
// Carries the same keys in the same order as the view event, so viewing and cancelling an item can
// be compared directly.
ZorvanParams ZorvanLogCancelShopItem::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::placement, placement);
    list.emplace_back(P::item_id, item_id);
    list.emplace_back(P::item_type, item_type);
    AddWhere(list, location, screen);
    return list;
}

std::string ZorvanLogViewShopItem::EventName() const { return ToString(EventNameEnum::view_shop_item); }
ZorvanParams ZorvanLogViewShopItem::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::placement, placement);
    list.emplace_back(P::item_id, item_id);
    list.emplace_back(P::item_type, item_type);
    AddWhere(list, location, screen);
    return list;
}

std::string ZorvanLogBuyShopItem::EventName() const { return ToString(EventNameEnum::buy_shop_item); }
// ZorvanLogBuyShopItemIap also builds on this list, so a key added or removed here changes both
// purchase events.
ZorvanParams ZorvanLogBuyShopItem::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(P::item_id, item_id);
    list.emplace_back(P::placement, placement);
    list.emplace_back(P::item_type, item_type);
    list.emplace_back(P::value, value);
    list.emplace_back(P::currency, currency);
    list.emplace_back(P::is_first_buy, is_first_buy);
    AddWhere(list, location, screen);
    return list;
}

// Assigns in the body because inherited members cannot appear in a derived class's initialiser
// list. Item id, value, currency, first-buy flag, dollar value and buy count are not taken from
// the input here, so the caller sets them before posting.
ZorvanLogBuyShopItemIap::ZorvanLogBuyShopItemIap(const ZorvanLogBuyShopItemIapInput& input) {
    placement = input.placement;
    item_type = input.item_type;
    phase = input.phase;
    location = input.location;
    screen = input.screen;
    // The mode is fixed and does not come from the input.
    mode = "classic";
}

std::string ZorvanLogBuyShopItemIap::EventName() const { return ToString(EventNameEnum::buy_shop_item_iap); }
ZorvanParams ZorvanLogBuyShopItemIap::GetParameters() {
    // Reports buy_count as it stands and does not raise it, unlike the rewarded video counter.
    // With buy_count 3, the user property becomes "3" and the event carries 3 as well.
    FirebaseAnalyticsClient::SetUserProperty(ToString(UserPropertyName::iap_count), std::to_string(buy_count));
    // The class name makes this a direct call to the base version; an unqualified call would come
    // back to this override and recurse without end.
    ZorvanParams list = ZorvanLogBuyShopItem::GetParameters();
    list.emplace_back(P::value_in_usd, value_in_usd);
    list.emplace_back(P::buy_count, buy_count);
    return list;
}

}  // namespace ZorvanSdk
