#pragma once
// The daily coin reward: once per UTC day a rewarded video for 400 coins. Shows "free"
// while available, else a countdown to the next local midnight of the network clock;
// a tap while waiting answers with a toast. The badge beside it follows the state.
#include <string>

#include "game/Configs/GameVariables.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class ToggleScript;
class ClickedButton;
class TimeManager;

class CoinDailyReward : public engine::Component {
public:
    static constexpr const char* DAILY_COIN_REWARD_KEY = "DailyCoinReward";
    static constexpr int kCoins = 400;
    static constexpr const char* kFreeText = "<sprite name=ads>free";

    engine::ui::Button* button = nullptr;
    ToggleScript* toggle = nullptr;
    ClickedButton* clicked = nullptr;
    engine::ui::Text* text = nullptr;
    GameVariables* vars = nullptr;  // gameState, currentLevel, OnShowNotiAlert
    static engine::Event<bool>& OnNoti();

    void OnEnable() override;
    void OnDisable() override;

    bool CanNoti();
    void Active(bool value);
    engine::Routine IeCountdown();
    void UpdateTimer(const engine::DateTime& timeEnd);
    // The label for a remaining span ("05:03:07").
    static std::string TimerText(int64_t remainingMs);

    bool available() const { return available_; }

    // The stored claim date: empty reads as the minimum date; unreadable is logged and
    // rewritten once with the device's UTC time now, so it reads as today.
    static engine::DateTime StoredClaimDate(const engine::DateTime& utcNow);

    // The button row (label, badge) under parent, named "CoinDailyReward".
    static CoinDailyReward* Build(engine::GameObject* parent, GameVariables* vars);

private:
    void Claim();
    static TimeManager* Time();
    bool available_ = false;
    engine::RoutineHandle countdown_;
};

class NotiDailyCoin : public engine::Component {
public:
    engine::GameObject* noti = nullptr;
    CoinDailyReward* coinDailyReward = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Noti(bool value);

private:
    engine::SubscriptionOwner whileEnabled_;
};

}  // namespace game
