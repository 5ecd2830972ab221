#pragma once
// Measures one full-screen ad at a time: time on screen less the time spent outside
// the app, clicks, the first click and the last stay away. Times come from a steady
// clock (injectable), so a change of the device's wall clock during an ad cannot
// skew a duration.
#include <functional>
#include <memory>
#include <optional>

namespace ZorvanSdk {

class AdDurationTracker {
public:
    struct AdMetrics {
        AdMetrics(int duration, int clickCount, std::optional<int> clickTime, std::optional<int> bounceBackTime)
            : AdDuration(duration), AdClickCount(clickCount), AdClickTime(clickTime), AdBounceBackTime(bounceBackTime) {}
        int AdDuration;  // seconds
        int AdClickCount;
        std::optional<int> AdClickTime;       // seconds from the show to the first click
        std::optional<int> AdBounceBackTime;  // seconds of the last stay outside the app
    };

    // Seconds on a clock that only moves forward.
    using SteadyClock = std::function<double()>;

    // The process-wide tracker, made at first use.
    static AdDurationTracker& Instance();
    // Between tests.
    static void ResetInstance();

    // The engine's clock when an engine runs, else the system's steady clock.
    explicit AdDurationTracker(SteadyClock clock = {});
    void SetClock(SteadyClock clock);

    void OnAdShowedFullScreenContent();
    void OnUserClickedAd();
    void OnUserLeavesApp();
    void OnUserReturnsToApp();
    AdMetrics OnAdDismissedFullScreenContent();

    double leaveDuration = 0;
    int numberOfClicks = 0;
    std::optional<double> adShowedTime, adDismissedTime;  // steady seconds
    std::optional<int> adClickedTime, adBounceBackTime;
    std::optional<double> userLeaveTime, userReturnTime;

private:
    double Now() const;
    SteadyClock clock_;
};

}  // namespace ZorvanSdk
