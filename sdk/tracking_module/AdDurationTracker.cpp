#include "sdk/tracking_module/AdDurationTracker.h"

#include <chrono>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Numbers.h"

namespace ZorvanSdk {

namespace {
std::unique_ptr<AdDurationTracker>& Slot() {
    static std::unique_ptr<AdDurationTracker> instance;
    return instance;
}

int ClampToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}
}  // namespace

AdDurationTracker& AdDurationTracker::Instance() {
    if (!Slot()) Slot() = std::make_unique<AdDurationTracker>();
    return *Slot();
}

void AdDurationTracker::ResetInstance() { Slot().reset(); }

AdDurationTracker::AdDurationTracker(SteadyClock clock) : clock_(std::move(clock)) {}

void AdDurationTracker::SetClock(SteadyClock clock) { clock_ = std::move(clock); }

double AdDurationTracker::Now() const {
    if (clock_) return clock_();
    if (engine::Engine* e = engine::Engine::Current()) return e->clock().Now();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void AdDurationTracker::OnAdShowedFullScreenContent() {
    leaveDuration = 0;
    numberOfClicks = 0;
    adShowedTime = Now();
    adDismissedTime.reset();
    adClickedTime.reset();
    adBounceBackTime.reset();
    userLeaveTime.reset();
    userReturnTime.reset();
}

void AdDurationTracker::OnUserClickedAd() {
    ++numberOfClicks;
    if ((adClickedTime && *adClickedTime > 0) || !adShowedTime) return;
    adClickedTime = ClampToInt(std::ceil(Now() - *adShowedTime));
}

void AdDurationTracker::OnUserLeavesApp() { userLeaveTime = Now(); }

void AdDurationTracker::OnUserReturnsToApp() {
    if (!userLeaveTime) return;
    userReturnTime = Now();
    const double away = *userReturnTime - *userLeaveTime;
    leaveDuration += away;
    adBounceBackTime = ClampToInt(std::trunc(away));
}

AdDurationTracker::AdMetrics AdDurationTracker::OnAdDismissedFullScreenContent() {
    if (!adShowedTime) return AdMetrics(0, 0, std::nullopt, std::nullopt);
    adDismissedTime = Now();
    const double shown = *adDismissedTime - *adShowedTime - leaveDuration;
    return AdMetrics(engine::numbers::RoundHalfEvenToInt(shown), numberOfClicks, adClickedTime, adBounceBackTime);
}

}  // namespace ZorvanSdk
