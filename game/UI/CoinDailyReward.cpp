/*
 * Runs the reward row as a two-state machine, available or waiting, with Active as the switch that
 * sets the button, label and badge. Enabling asks CanNoti, which compares the stored claim day
 * with the time manager's clock, and passes the answer to Active. A tap while available goes to
 * Claim, whose ad callback grants the coins, switches to waiting and stores the time; IeCountdown
 * switches back once its end is reached. NotiDailyCoin, while enabled, hears the switches through
 * the shared OnNoti event.
 */
#include "game/UI/CoinDailyReward.h"

#include <cstdio>

#include "game/Managers/DataManager.h"
#include "game/Managers/IAPManager.h"
#include "game/Managers/TimeManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/UI/ClickedButton.h"
#include "game/UI/ToggleScript.h"
#include "game/Utils/Helper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace game {

// One event shared by all rows and badges, created on the first call, so a badge can subscribe
// without knowing which row raises it.
engine::Event<bool>& CoinDailyReward::OnNoti() {
    static engine::Event<bool> e;
    return e;
}

// Looked up on each call instead of being kept, so a manager that appears or goes away later is
// noticed. Null without an engine or a manager, so callers check the result.
TimeManager* CoinDailyReward::Time() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->FindObjectOfType<TimeManager>() : nullptr;
}

void CoinDailyReward::OnEnable() { Active(CanNoti()); }

// A disabled row keeps no countdown; OnEnable starts a new one through Active if the reward is
// still waiting.
void CoinDailyReward::OnDisable() {
    if (!countdown_.Empty()) StopCoroutine(countdown_);
    countdown_ = {};
}

engine::DateTime CoinDailyReward::StoredClaimDate(const engine::DateTime& utcNow) {
    const std::string stored = engine::PlayerPrefs::GetString(DAILY_COIN_REWARD_KEY);
    if (stored.empty()) return engine::DateTime::MinValue();
    if (std::optional<engine::DateTime> d = engine::DateTime::ParseInvariant(stored)) return *d;
    // Read as now on every read it would never turn into an earlier day: kept as today
    // instead, so the reward returns the next UTC day.
    engine::Debug::LogWarning("CoinDailyReward: unreadable " + std::string(DAILY_COIN_REWARD_KEY) + " '" + stored +
                              "'; stored as now");
    engine::PlayerPrefs::SetString(DAILY_COIN_REWARD_KEY, Helper::DateTimeToString(utcNow));
    return utcNow;
}

// Without loaded time the answer is no, even when no claim was ever stored. Only the day parts are
// compared: a claim at 23:50 is available again at 00:05, and a stored day ahead of the clock
// counts as not available.
bool CoinDailyReward::CanNoti() {
    TimeManager* tm = Time();
    if (!tm || !tm->isLoadedSuccessfully) return false;
    if (!engine::PlayerPrefs::HasKey(DAILY_COIN_REWARD_KEY)) return true;
    const engine::DateTime now = tm->GetCurrentDateTime(false);
    return StoredClaimDate(now).Date() < now.Date();
}

// Can be called repeatedly: the old countdown and the old click listener go first, so a tap never
// runs both a claim and a toast. OnNoti subscribers are told before the button is rewired.
void CoinDailyReward::Active(bool value) {
    available_ = value;
    OnNoti().Raise(value);
    if (toggle) toggle->OnChanged(value);
    // Only the press feel is switched here; the button keeps its click listener while waiting, so
    // a tap can still be answered.
    if (clicked) clicked->SetEnabled(value);
    if (!countdown_.Empty()) StopCoroutine(countdown_);
    countdown_ = {};
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (value) {
        if (text) text->SetText(kFreeText);
        button->onClick.AddListener([this] { Claim(); });
        return;
    }
    TimeManager* tm = Time();
    if (tm && tm->isLoadedSuccessfully)
        countdown_ = StartCoroutine(IeCountdown());
    else if (text)
        text->SetText(kFreeText);
    // The time manager is looked up again at the tap, so the message fits that moment and not the
    // one when the listener was added.
    button->onClick.AddListener([this] {
        TimeManager* t = Time();
        const std::string msg = t && t->isLoadedSuccessfully ? "Comeback tomorrow" : "No internet connection!";
        if (vars) vars->OnShowNotiAlert.Raise(msg);
    });
}

void CoinDailyReward::Claim() {
    const std::string screen = vars && vars->gameState.Value() == GameState::Ingame ? "ingame" : "home";
    // The row may be destroyed before the ad callback runs. The callback then still grants the
    // coins and stores the claim, reporting level 1 and skipping the row's refresh.
    engine::WeakRef<CoinDailyReward> self(this);
    ZorvanTracking::PlayVideoAds(
        "coin",
        [self, screen] {
            CoinDailyReward* me = self.get();
            const int level = me && me->vars ? me->vars->currentLevel.Value() : 1;
            const std::vector<Reward> rewards{Reward(RewardID::coin, RewardType::currency, kCoins)};
            IAPManager::Claim(rewards, level, "non_iap", screen, "shop_iap", "ads", "rwd_ads");
            if (PopupManager* pm = PopupManager::Instance()) {
                View::Data data;
                data.Add("rewards", rewards);
                pm->QueuePush(PopupConfig::PopupReward, std::move(data));
            }
            if (me) me->Active(false);
            TimeManager* tm = Time();
            // The device clock stands in when there is no time manager, so a granted reward always
            // leaves a claim time behind.
            const engine::DateTime now = tm ? tm->GetCurrentDateTime(false) : TimeManager::DeviceUtcNow();
            engine::PlayerPrefs::SetString(DAILY_COIN_REWARD_KEY, Helper::DateTimeToString(now));
        },
        "currency", screen, "shop_iap");
}

engine::Routine CoinDailyReward::IeCountdown() {
    TimeManager* tm = Time();
    if (!tm) co_return;
    // Adding a full day and cutting to the date gives the coming midnight: 15:30 today becomes
    // 15:30 tomorrow, then 00:00 tomorrow.
    const engine::DateTime end = tm->GetCurrentDateTime(true).AddSeconds(86400).Date();
    while (true) {
        tm = Time();
        if (!tm) co_return;
        if (end > tm->GetCurrentDateTime(true)) {
            UpdateTimer(end);
            co_await engine::NextFrame{};
        } else {
            // The handle is cleared first because Active stops whatever countdown_ holds, which
            // here would be this very routine.
            countdown_ = {};
            Active(true);
            co_return;
        }
    }
}

// Rounds down to whole seconds and shows negative spans as zero: 18187999 ms is 18187 s, shown as
// 05:03:07. Hours are not wrapped at 24.
std::string CoinDailyReward::TimerText(int64_t ms) {
    if (ms < 0) ms = 0;
    const int64_t seconds = ms / 1000;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

void CoinDailyReward::UpdateTimer(const engine::DateTime& timeEnd) {
    TimeManager* tm = Time();
    if (!tm || !text) return;
    text->SetText(TimerText(timeEnd.MillisecondsSince(tm->GetCurrentDateTime(true))));
}

CoinDailyReward* CoinDailyReward::Build(engine::GameObject* parent, GameVariables* vars) {
    using namespace engine::ui;
    const Palette& pal = UiTheme::palette();
    Image* row = CreateImage("CoinDailyReward", parent, "panel", pal.panelShade);
    engine::GameObject* go = row->gameObject();
    // Kept inactive until the fields below are set, so OnEnable of both components finds them
    // filled in.
    go->SetActive(false);
    Image* coin = CreateImage("Icon", go, "coin");
    Place(coin->rectTransform(), {0.0f, 0.5f}, {0.5f, 0.5f}, {90, 0}, {110, 110});
    coin->SetRaycastTarget(false);
    Text* title = CreateText("Title", go, "400 coins", UiTheme::type().title, pal.text, TextAnchor::MiddleLeft);
    Place(title->rectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {170, 0}, {330, 100});
    title->SetRaycastTarget(false);
    Button* btn = CreateButton("BtnClaim", go, "", "button", pal.primary);
    Place(GetRect(btn->gameObject()), {1.0f, 0.5f}, {0.5f, 0.5f}, {-170, 0}, {280, 120});
    Text* label = CreateText("Text", btn->gameObject(), kFreeText, UiTheme::type().body, pal.textLight);
    GetRect(label->gameObject())->Stretch();
    // The label covers the whole button, so it must not take the raycast itself.
    label->SetRaycastTarget(false);
    Image* badge = CreateImage("Noti", go, "circle", pal.danger);
    Place(badge->rectTransform(), {1.0f, 1.0f}, {0.5f, 0.5f}, {-40, -20}, {44, 44});
    badge->SetRaycastTarget(false);

    auto* look = btn->gameObject()->AddComponent<ToggleScriptSetImage>();
    look->image = btn->gameObject()->GetComponent<Image>();
    look->SetSprite("button", "bar_bg");
    auto* feel = btn->gameObject()->AddComponent<ClickedButton>();
    auto* daily = go->AddComponent<CoinDailyReward>();
    daily->button = btn;
    daily->toggle = look;
    daily->clicked = feel;
    daily->text = label;
    daily->vars = vars;
    auto* noti = go->AddComponent<NotiDailyCoin>();
    noti->noti = badge->gameObject();
    noti->coinDailyReward = daily;
    go->SetActive(true);
    return daily;
}

// ---- the badge ----

void NotiDailyCoin::OnEnable() {
    // The state is read directly first, because a switch raised before this subscription would
    // otherwise be missed.
    if (noti && coinDailyReward) noti->SetActive(coinDailyReward->CanNoti());
    CoinDailyReward::OnNoti().Subscribe([this](bool v) { Noti(v); }, &whileEnabled_);
}

void NotiDailyCoin::OnDisable() { whileEnabled_.EndSubscriptions(); }

void NotiDailyCoin::Noti(bool value) {
    if (noti) noti->SetActive(value);
}

}  // namespace game
