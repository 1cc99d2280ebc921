/*
 * Reads time as 100-nanosecond ticks, from an installed source or else the system clock, and turns
 * ticks into seconds.
 */
#include "Oktra_Clock.h"

#include <time.h>

#include <atomic>

namespace Oktra {

namespace {
// The sum below uses these: 1 s and 500,000,000 ns give 10,000,000 + 5,000,000 = 15,000,000 ticks.
constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int64_t NanosecondsPerTick = 100;
constexpr int64_t TicksPerMillisecond = 10'000;

std::atomic<TicksSource> ticksSource{nullptr};
}  // namespace

void setTicksSource(TicksSource source) noexcept {
    ticksSource.store(source, std::memory_order_relaxed);
}

int64_t currentTicks() noexcept {
    // Loaded once, so the pointer tested is the pointer called even if another thread replaces it
    // in between.
    if (const TicksSource source = ticksSource.load(std::memory_order_relaxed)) return source();
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    // tv_nsec is never negative, also before 1970, so the sum is the exact count.
    return static_cast<int64_t>(now.tv_sec) * TicksPerSecond + now.tv_nsec / NanosecondsPerTick;
}

double timestampFromTicks(int64_t ticks) noexcept {
    return static_cast<double>(ticks / TicksPerMillisecond) / 1000.0;
}

double currentTimestamp() noexcept {
    return timestampFromTicks(currentTicks());
}

}  // namespace Oktra
