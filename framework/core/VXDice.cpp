/*
 * Offers two sources of chance: seeded calls read a prebuilt pool in a repeating cycle, while the
 * others draw from the engine's generator. Building the pool borrows that same generator, then
 * reseeds it from the clock. Both sources share the range mapping, which turns a value into a
 * result below the end.
 */
#include "framework/core/VXDice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "framework/core/CoreStatics.h"

namespace VX {

float VXDice::NextValue() {
    if (seedList.empty()) SetListForSeed(99, 100);
    // Advances before reading, so a new pool of 100 is served from slot 1 to 99, then slot 0.
    ++index;
    if (index == static_cast<int32_t>(seedList.size())) index = 0;
    return seedList[static_cast<size_t>(index)];
}

void VXDice::SetListForSeed(int32_t _seed, int32_t poolSize) {
    RegisterCoreStatics();
    seed = _seed;
    // Fixing the generator's state makes the same seed and size give the same pool.
    engine::Random::InitState(_seed);
    index = 0;
    seedList.clear();
    // A size of zero or less leaves the pool empty, so the next NextValue builds the default one.
    for (int32_t i = 0; i < poolSize; ++i) seedList.push_back(engine::Random::Value());
    // Without this, later unseeded draws would continue the fixed seed's sequence.
    ResetEngineSeed();
}

void VXDice::ResetEngineSeed() {
    using engine::Clock;
    constexpr int64_t kTicksPerMillisecond = Clock::kTicksPerSecond / 1000;
    const int64_t minute = (Clock::LocalNowTicks() / (Clock::kTicksPerSecond * 60)) % 60;
    const int64_t second = (Clock::LocalNowTicks() / Clock::kTicksPerSecond) % 60;
    const int64_t millisecond = (Clock::LocalNowTicks() / kTicksPerMillisecond) % 1000;
    const int32_t extra = engine::Random::Range(0, 10000);
    // At 12 min 34 s 567 ms the sum is 120000 + 3400 + 567 = 123967, plus extra.
    engine::Random::InitState(static_cast<int32_t>(minute * 10000 + second * 100 + millisecond + extra));
}

bool VXDice::SeededRoll(float probability) {
    return NextValue() < probability;
}

bool VXDice::SeededRoll(int32_t probability) {
    return NextValue() * 100.f < static_cast<float>(probability);
}

bool VXDice::Roll(float probability) {
    return engine::Random::Value() < probability;
}

bool VXDice::Roll(int32_t probability) {
    return engine::Random::Range(0, 100) < probability;
}

int32_t VXDice::Range(int32_t startIndex, int32_t endIndex, float randValue) {
    // 64-bit span: a range wider than int32 must not overflow.
    const int64_t span = static_cast<int64_t>(endIndex) - startIndex;
    if (span <= 0) return startIndex;
    // The small reduction keeps a randValue of 1 below the end: for 1 to 7, 5.999 floors to 5,
    // giving 6.
    const float scaled = (static_cast<float>(span) - 0.001f) * randValue;
    if (!std::isfinite(scaled)) return startIndex;  // NaN or infinity has no integer to floor to
    // Past a span of about 2^14 the 0.001 is lost to float rounding and a randValue of 1 would reach
    // endIndex: keep the result inside the range.
    const double floored =
        std::clamp(std::floor(static_cast<double>(scaled)), 0.0, static_cast<double>(span - 1));
    const auto offset = static_cast<int64_t>(floored);
    return static_cast<int32_t>(startIndex + offset);
}

float VXDice::Range(float startIndex, float endIndex, float randValue) {
    return startIndex + (endIndex - startIndex - 0.001f) * randValue;
}

int32_t VXDice::RegularRange(int32_t startIndex, int32_t endIndex) {
    const float value = engine::Random::Value();
    return Range(startIndex, endIndex, value);
}

int32_t VXDice::SeededRange(int32_t startIndex, int32_t endIndex) {
    const float value = NextValue();
    return Range(startIndex, endIndex, value);
}

float VXDice::SeededRange(float startIndex, float endIndex) {
    return startIndex + (endIndex - startIndex - 0.001f) * NextValue();
}

void VXDice::ResetStatics() {
    index = 0;
    seed = 0;
    // Swapping with an empty vector also releases the storage, which clear() would keep.
    std::vector<float>().swap(seedList);
}

}  // namespace VX
