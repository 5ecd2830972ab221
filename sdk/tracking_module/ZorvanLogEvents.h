#pragma once
// The event catalogue of play, screens and shop. Each class lists its parameters in a
// fixed order; the parameter name is the field name unless noted. Bases: M =
// ZorvanLogBasicMode (level, phase, mode), B = ZorvanLogBasic (level, phase), plain.
#include <cstdint>
#include <string>

#include "sdk/tracking_module/ZorvanLogLevel.h"

namespace ZorvanSdk {

// ---- play ----

class ZorvanLogUseBooster : public ZorvanLogBasicMode {  // use_booster
    ZORVAN_LOG_MAKE(ZorvanLogUseBooster)
public:
    std::string name, placement, location, screen;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogUseBooster() = default;
};

// "level" and "mode" go twice: as text and mode from M, then the raw int level and mode again.
class ZorvanLogPostScore : public ZorvanLogBasicMode {  // post_score
    ZORVAN_LOG_MAKE(ZorvanLogPostScore)
public:
    int score = 0;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogPostScore() = default;
};

class ZorvanLogSpentTime : public ZorvanLogBasic {  // app_spent_time
    ZORVAN_LOG_MAKE(ZorvanLogSpentTime)
public:
    std::string type, name, placement, location, screen;
    int64_t time_msec = 0;  // sent as a float
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogSpentTime() = default;
};

class ZorvanAppSpentTime : public ZorvanLogBasicMode {  // "app_spent_time"
    ZORVAN_LOG_MAKE(ZorvanAppSpentTime)
public:
    std::string placement, location, screen;
    int millisecond = 0;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanAppSpentTime() = default;
};

class ZorvanCompleteSceneTime : public ZorvanLogBasicMode {  // "complete_scene_time"
    ZORVAN_LOG_MAKE(ZorvanCompleteSceneTime)
public:
    std::string placement, location, screen;
    int millisecond = 0;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanCompleteSceneTime() = default;
};

class ZorvanLogTutorialBegin : public ZorvanLogBasic {  // tutorial_begin
    ZORVAN_LOG_MAKE(ZorvanLogTutorialBegin)
public:
    std::string placement, location, screen;
    int step = 0;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogTutorialBegin(std::string placement, int step) : placement(std::move(placement)), step(step) {}
};

class ZorvanLogTutorialComplete : public ZorvanLogBasic {  // tutorial_complete
    ZORVAN_LOG_MAKE(ZorvanLogTutorialComplete)
public:
    std::string placement, location, screen;
    int step = 0;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogTutorialComplete(std::string placement, int step) : placement(std::move(placement)), step(step) {}
};

class ZorvanLogCrossPromotion : public ZorvanLogBasicMode {  // cross_pro
    ZORVAN_LOG_MAKE(ZorvanLogCrossPromotion)
public:
    std::string EventName() const override;
    ZorvanParams GetParameters() override { return BaseLogs(); }

protected:
    ZorvanLogCrossPromotion() = default;
};

class ZorvanLogStartFeature : public ZorvanLogBasicMode {  // level_start_feature
    ZORVAN_LOG_MAKE(ZorvanLogStartFeature)
public:
    int start_count = 0;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogStartFeature() = default;
};

// "success" goes as the text "True"/"False".
class ZorvanLogEndFeature : public ZorvanLogBasicMode {  // level_end_feature
    ZORVAN_LOG_MAKE(ZorvanLogEndFeature)
public:
    int start_count = 0;
    bool success = false;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogEndFeature() = default;
};

// ---- screens ----

// Stores the screen as the last one (when saveLastScreen) and sets the user property
// last_screen when sent.
class ZorvanLogScreenView : public ZorvanLogBasic {  // screen_view
    ZORVAN_LOG_MAKE(ZorvanLogScreenView)
public:
    std::string screen_name, screen_class;
    bool saveLastScreen = true;

    // Preferences "last_screen" and "last_screen_class" ("" when absent).
    static std::string LastScreen();
    static void SetLastScreen(const std::string& v);
    static std::string LastScreenClass();
    static void SetLastScreenClass(const std::string& v);

    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogScreenView() = default;
};

// Repeats the last saved screen.
class ZorvanLogLastScreenView : public ZorvanLogBasic {  // screen_view
    ZORVAN_LOG_MAKE(ZorvanLogLastScreenView)
public:
    static std::string LastScreen() { return ZorvanLogScreenView::LastScreen(); }
    static std::string LastScreenClass() { return ZorvanLogScreenView::LastScreenClass(); }

    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogLastScreenView() = default;
};

class ZorvanLogShowRate : public ZorvanLogBasicMode {  // show_rate
    ZORVAN_LOG_MAKE(ZorvanLogShowRate)
public:
    enum class ShowRateOpenBy { user = 0, auto_ = 1 };
    enum class ShowRateAction { open = 0, star_0 = 1, rate_now = 2, other_star = 3, star_5 = 4, star_4 = 5, close = 6 };
    static const char* ToString(ShowRateOpenBy v);  // "user", "auto"
    static const char* ToString(ShowRateAction v);  // "open", "0_star", ...

    ShowRateOpenBy open_by = ShowRateOpenBy::user;
    ShowRateAction action = ShowRateAction::open;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogShowRate() = default;
};

class ZorvanLogClickIconShortcut : public ZorvanLogBasicMode {  // click_icon_shortcut
    ZORVAN_LOG_MAKE(ZorvanLogClickIconShortcut)
public:
    std::string shortcut, placement, location, screen;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogClickIconShortcut() = default;
    explicit ZorvanLogClickIconShortcut(std::string shortcut) : shortcut(std::move(shortcut)) {}
};

class ZorvanLogShowUi : public ZorvanLogBasicMode {  // show_ui
    ZORVAN_LOG_MAKE(ZorvanLogShowUi)
public:
    std::string placement, action, open_by, name, location, screen;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogShowUi() = default;
};

// ---- coins and shop ----

// "item_type"/"item_id" come from spend_item_type/spend_item_id.
class ZorvanLogEarnVirtualCurrency : public ZorvanLogBasicMode {  // earn_virtual_currency
    ZORVAN_LOG_MAKE(ZorvanLogEarnVirtualCurrency)
public:
    std::string virtual_currency_name, virtual_currency_type, source, placement, spend_item_type, spend_item_id;
    int value = 0;
    bool is_first_buy = false;
    std::string location, screen;
    float valueGameCurrency = 0;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogEarnVirtualCurrency() = default;
};

// "item_type"/"item_id" come from earn_item_type/earn_item_id.
class ZorvanLogSpendVirtualCurrency : public ZorvanLogBasicMode {  // spend_virtual_currency
    ZORVAN_LOG_MAKE(ZorvanLogSpendVirtualCurrency)
public:
    std::string virtual_currency_name, virtual_currency_type, placement, earn_item_type, earn_item_id;
    int value = 0;
    std::string location, screen;
    float valueGameCurrency = 0;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogSpendVirtualCurrency() = default;
};

class ZorvanLogClickShop : public ZorvanLogBasicMode {  // click_shop
    ZORVAN_LOG_MAKE(ZorvanLogClickShop)
public:
    std::string action;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogClickShop() = default;
};

class ZorvanLogOpenShop : public ZorvanLogBasicMode {  // open_shop
    ZORVAN_LOG_MAKE(ZorvanLogOpenShop)
public:
    std::string placement, location, screen;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogOpenShop() = default;
};

class ZorvanLogCancelShopItem : public ZorvanLogBasic {  // cancel_shop_item
    ZORVAN_LOG_MAKE(ZorvanLogCancelShopItem)
public:
    std::string placement, item_id, item_type, location, screen;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogCancelShopItem() = default;
};

class ZorvanLogViewShopItem : public ZorvanLogBasic {  // view_shop_item
    ZORVAN_LOG_MAKE(ZorvanLogViewShopItem)
public:
    std::string placement, item_id, item_type, location, screen;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogViewShopItem() = default;
};

class ZorvanLogBuyShopItem : public ZorvanLogBasicMode {  // buy_shop_item
    ZORVAN_LOG_MAKE(ZorvanLogBuyShopItem)
public:
    std::string item_id, placement, item_type, currency, location, screen;
    float value = 0;
    bool is_first_buy = false;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogBuyShopItem() = default;
};

struct ZorvanLogBuyShopItemIapInput {
    std::string placement, item_type;
    int phase = INT_MIN;
    std::string location, screen;
    ZorvanLogBuyShopItemIapInput() = default;
    ZorvanLogBuyShopItemIapInput(std::string placement, std::string itemType, int phase)
        : placement(std::move(placement)), item_type(std::move(itemType)), phase(phase) {}
};

// Sets the user property iap_count to buy_count when sent.
class ZorvanLogBuyShopItemIap : public ZorvanLogBuyShopItem {  // buy_shop_item_iap
    ZORVAN_LOG_MAKE(ZorvanLogBuyShopItemIap)
public:
    float value_in_usd = 0;
    int buy_count = 0;
    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    explicit ZorvanLogBuyShopItemIap(const ZorvanLogBuyShopItemIapInput& input);
};

}  // namespace ZorvanSdk
