// One full-screen ad measured: time on screen less time away, clicks, bounce-back.
#include "sdk/tracking_module/AdDurationTracker.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace analytics_test {
namespace {

using ZorvanSdk::AdDurationTracker;

class AdDurationTest : public AnalyticsTest {
protected:
    // The tracker's clock: a test moves time by changing this value. It is declared before the
    // tracker so that it already holds 100 when the tracker is constructed.
    double now = 100.0;
    AdDurationTracker tracker{[this] { return now; }};
};

TEST_F(AdDurationTest, MeasuresShowsClicksAndStaysAway) {
    struct Step {
        enum { Show, Click, Leave, Return, Close } what;
        double at;  // seconds after the show
    };
    struct Row {
        const char* name;
        std::vector<Step> steps;
        int duration, clicks;
        std::optional<int> clickTime, bounceBack;
    };
    // Three roundings meet in this table. The duration rounds to the nearest second, halves to
    // even; the first click's time rounds up, 3.2 to 4; the time away is cut down, 20.7 to 20. The
    // time away is subtracted before rounding: 30 - 20.7 = 9.3, which gives 9. A second click
    // raises the count to 2 but leaves the click time at the first.
    const Row rows[] = {
        {"12.5 s rounds to even", {{Step::Show, 0}, {Step::Close, 12.5}}, 12, 0, {}, {}},
        {"13.5 s rounds to even", {{Step::Show, 0}, {Step::Close, 13.5}}, 14, 0, {}, {}},
        {"the first click rounded up", {{Step::Show, 0}, {Step::Click, 3.2}, {Step::Click, 7}, {Step::Close, 9}}, 9, 2,
         4, {}},
        {"away 20.7 s of 30", {{Step::Show, 0}, {Step::Leave, 5}, {Step::Return, 25.7}, {Step::Close, 30}}, 9, 0, {},
         20},
        {"a close without a show", {{Step::Close, 4}}, 0, 0, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new tracker for each row, so that no clicks or absences carry over from the row
        // before.
        AdDurationTracker fresh{[this] { return now; }};
        // Filled by a Close step; a row without one stops at the ASSERT_TRUE instead of reading an
        // empty optional.
        std::optional<AdDurationTracker::AdMetrics> result;
        for (const Step& s : r.steps) {
            now = 100.0 + s.at;
            switch (s.what) {
                case Step::Show: fresh.OnAdShowedFullScreenContent(); break;
                case Step::Click: fresh.OnUserClickedAd(); break;
                case Step::Leave: fresh.OnUserLeavesApp(); break;
                case Step::Return: fresh.OnUserReturnsToApp(); break;
                case Step::Close: result = fresh.OnAdDismissedFullScreenContent(); break;
            }
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->AdDuration, r.duration);
        EXPECT_EQ(result->AdClickCount, r.clicks);
        // Without a click or an absence these two are empty, not 0.
        EXPECT_EQ(result->AdClickTime, r.clickTime);
        EXPECT_EQ(result->AdBounceBackTime, r.bounceBack);
    }
}

TEST_F(AdDurationTest, ANewShowStartsAfreshAndASecondCloseMeasuresFromTheSameShow) {
    tracker.OnAdShowedFullScreenContent();
    now += 2;
    tracker.OnUserClickedAd();
    now += 3;
    // 2 s and 3 s since the show. Closing does not clear the show's start, so one second later a
    // second close gives 6.
    EXPECT_EQ(tracker.OnAdDismissedFullScreenContent().AdDuration, 5);
    now += 1;
    EXPECT_EQ(tracker.OnAdDismissedFullScreenContent().AdDuration, 6);
    tracker.OnAdShowedFullScreenContent();
    now += 1;
    const auto m = tracker.OnAdDismissedFullScreenContent();
    // The click made during the first show is forgotten as soon as the next show begins.
    EXPECT_EQ(m.AdClickCount, 0);
    EXPECT_EQ(m.AdClickTime, std::nullopt);
}

TEST_F(AdDurationTest, AWallClockStepDuringAShowDoesNotSkewTheDuration) {
    // The process-wide tracker reads the engine's steady clock; the wall clock jumps an hour.
    AdDurationTracker& shared = AdDurationTracker::Instance();
    shared.OnAdShowedFullScreenContent();
    E().StepSeconds(4.0, 0.5);
    // The argument is a base to which the running time is added, so the time already run is taken
    // off; the wall clock then reads exactly one hour more than before.
    E().fakeClock()->SetWallBase(E().fakeClock()->UtcNowMs() + 3600 * 1000 - static_cast<int64_t>(E().clock().Now() * 1000));
    E().StepSeconds(4.0, 0.5);
    // 4 s before the jump and 4 s after it. A duration taken from the wall clock would come out at
    // 3608.
    EXPECT_EQ(shared.OnAdDismissedFullScreenContent().AdDuration, 8);
}

}  // namespace
}  // namespace analytics_test
