#pragma once
// Wall clocks in ticks of 100 ns since 1 January of year 1 (proleptic Gregorian), the unit the
// game's stored moments use. Tests set the clock through SetForTests.

#include <cstdint>

namespace engine {

class Clock {
public:
    /// Ticks per second (10 million).
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    /// Ticks between 0001-01-01 and the Unix epoch 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    /// Current UTC time in ticks.
    static int64_t UtcNowTicks();
    /// Current local time in ticks (UTC plus the local offset, daylight saving included).
    static int64_t LocalNowTicks();

    /// Pins the clocks: UTC at `utcTicks`, local at `utcTicks + localOffsetTicks`. Time no longer moves
    /// until AdvanceForTests or ClearForTests.
    static void SetForTests(int64_t utcTicks, int64_t localOffsetTicks = 0);
    static void AdvanceForTests(int64_t ticks);
    static void ClearForTests();
};

}  // namespace engine
