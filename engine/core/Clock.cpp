/*
 * Answers the clock queries from the system clock, or from stored values once a test has pinned
 * them; the `pinned` flag decides on each call, and local time is UTC plus an offset.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
bool pinned = false;
int64_t pinnedUtc = 0;
int64_t pinnedOffset = 0;

int64_t RealUtcTicks() {
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // One second is 1'000'000'000 ns / 100 = 10'000'000 ticks.
    return Clock::kUnixEpochTicks + since / 100;
}

int64_t RealLocalOffsetTicks() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * Clock::kTicksPerSecond;
}
}  // namespace

int64_t Clock::UtcNowTicks() { return pinned ? pinnedUtc : RealUtcTicks(); }
int64_t Clock::LocalNowTicks() { return pinned ? pinnedUtc + pinnedOffset : RealUtcTicks() + RealLocalOffsetTicks(); }

void Clock::SetForTests(int64_t utcTicks, int64_t localOffsetTicks) {
    pinned = true;
    pinnedUtc = utcTicks;
    pinnedOffset = localOffsetTicks;
}
// Changes nothing visible while unpinned, and SetForTests overwrites it.
void Clock::AdvanceForTests(int64_t ticks) { pinnedUtc += ticks; }
void Clock::ClearForTests() { pinned = false; }

}  // namespace engine
