/*
 * Draws all random values from one xorshift state that NextUInt advances. The first draw seeds it
 * with kStartSeed unless InitState came earlier, and Reset only clears the flag, so the next draw
 * seeds again. The number and order of draws in a method affect what a seeded run yields.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

struct Xorshift128 {
    uint32_t x = 0, y = 0, z = 0, w = 0;
};

Xorshift128& Gen() {
    static Xorshift128 g;
    return g;
}

// Seeds the four words from one integer with a linear congruential spread, so nearby seeds differ.
void Seed(int32_t seed) {
    Xorshift128& g = Gen();
    g.x = static_cast<uint32_t>(seed);
    g.y = g.x * 1812433253u + 1u;
    g.z = g.y * 1812433253u + 1u;
    g.w = g.z * 1812433253u + 1u;
    if ((g.x | g.y | g.z | g.w) == 0) g.w = 1;  // the all-zero state never leaves zero
}

constexpr int32_t kStartSeed = 0x5eed;
bool seeded = false;

void EnsureSeeded() {
    if (!seeded) {
        Seed(kStartSeed);
        seeded = true;
    }
}

}  // namespace

void Random::InitState(int32_t seed) {
    Seed(seed);
    seeded = true;
}

uint32_t Random::NextUInt() {
    EnsureSeeded();
    Xorshift128& g = Gen();
    uint32_t t = g.x ^ (g.x << 11);
    g.x = g.y;
    g.y = g.z;
    g.z = g.w;
    g.w = g.w ^ (g.w >> 19) ^ t ^ (t >> 8);
    return g.w;
}

float Random::Value() {
    // 23 random bits divided by their maximum: both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int32_t Random::Range(int32_t min, int32_t max) {
    // Equal bounds return without a draw, so the sequence does not advance.
    if (min == max) return min;
    if (min < max) {
        // The difference is taken in 64 bits because it can exceed int32_t. With bounds 2 and 5
        // the span is 3, and a draw of 10 gives 2 + 10 % 3 = 3.
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int32_t>(min + static_cast<int64_t>(NextUInt() % span));
    }
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int32_t>(min - static_cast<int64_t>(NextUInt() % span));
}

Vector2 Random::InsideUnitCircle() {
    const float angle = Value() * 6.28318530718f;
    // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, and that
    // inner circle holds a quarter of the area.
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

void Random::Reset() { seeded = false; }

}  // namespace engine
