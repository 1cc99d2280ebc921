#pragma once
// The wall clock as the runtime stamps things (commits): seconds since 1970-01-01 00:00:00 UTC
// as a double, in whole milliseconds.

#include <cstdint>

namespace Oktra {

// The system clock in 100-nanosecond ticks since 1970-01-01 UTC.
int64_t currentTicks() noexcept;

// Ticks truncated toward zero to whole milliseconds, in seconds: 12345678 ticks give 1.234.
double timestampFromTicks(int64_t ticks) noexcept;

double currentTimestamp() noexcept;

// A clock of the caller's in place of the system's, for tests that must repeat themselves to
// the commit (a commit's id digests its timestamp): currentTicks answers what `source` gives,
// from any thread; null restores the system clock.
using TicksSource = int64_t (*)();
void setTicksSource(TicksSource source) noexcept;

}  // namespace Oktra
