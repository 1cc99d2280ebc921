#include <gtest/gtest.h>

#include <time.h>
#include <cmath>
#include <ctime>
#include <thread>

#include "Oktra_Cancelation.h"
#include "Oktra_Clock.h"

using namespace Oktra;

TEST(Cancelation, RequestedOnceAndForGood) {
    const auto cancelation = Cancelation::make();
    EXPECT_FALSE(cancelation->requested());
    cancelation->cancel();
    EXPECT_TRUE(cancelation->requested());
    cancelation->cancel();
    EXPECT_TRUE(cancelation->requested());
    EXPECT_FALSE(Cancelation::make()->requested());
}

TEST(Cancelation, SeenByAPollingThread) {
    const auto cancelation = Cancelation::make();
    bool seen = false;
    std::thread poller([cancelation, &seen] {
        while (!cancelation->requested()) std::this_thread::yield();
        seen = true;
    });
    cancelation->cancel();
    poller.join();
    EXPECT_TRUE(seen);
}

TEST(Clock, TimestampIsWholeMillisecondsTruncatedTowardZero) {
    const struct {
        int64_t ticks;
        double seconds;
    } cases[] = {
        {0, 0.0},
        {9'999, 0.0},
        {10'000, 0.001},
        {12'345'678, 1.234},
        {-12'345'678, -1.234},
        {-9'999, 0.0},
        {17'000'000'000'000'000, 1'700'000'000.0},
        {17'000'000'009'999'999, 1'700'000'000.999},
    };
    for (const auto& c : cases) EXPECT_EQ(timestampFromTicks(c.ticks), c.seconds) << c.ticks;
}

TEST(Clock, CurrentTimestampFollowsTheSystemClock) {
    // The bounds read the same clock: time() reads a coarse clock that can lag the real one by
    // a tick and made the upper bound fail now and then.
    const auto secondsNow = [] {
        struct timespec at {};
        clock_gettime(CLOCK_REALTIME, &at);
        return static_cast<double>(at.tv_sec) + static_cast<double>(at.tv_nsec) / 1e9;
    };
    const double before = secondsNow();
    const double now = currentTimestamp();
    const double after = secondsNow();
    // now is cut to the millisecond below; a microsecond covers the rounding of either double.
    EXPECT_GE(now, before - 0.001 - 1e-6);
    EXPECT_LE(now, after + 1e-6);
    // A whole number of milliseconds.
    EXPECT_EQ(static_cast<double>(std::llround(now * 1000.0)) / 1000.0, now);
    const int64_t ticks = currentTicks();
    EXPECT_GE(ticks / 10'000'000, static_cast<int64_t>(before));
}
