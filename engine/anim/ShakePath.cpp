/*
 * Produces a shake offset for a given progress by walking from one random point to the next. Set
 * and then Begin come before sampling; OffsetAt finds the segment, steps the walk up to it and
 * blends its two ends. Points depend on the order of random draws, so going backwards means
 * replaying from the seed.
 */
#include "engine/anim/ShakePath.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Ease.h"

namespace engine {

void ShakePath::Set(float seconds, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    strength_ = strength;
    const float points = std::max(0.f, seconds) * static_cast<float>(std::max(0, vibrato));
    // Capped before the cast, as converting a float too large for int is undefined. 0.5 seconds at
    // 10 points per second gives 5 segments.
    segments_ = std::max(2, static_cast<int>(std::min(points, 1e6f)));
    randomness_ = std::clamp(randomness, 0.f, 180.f);
    fadeOut_ = fadeOut;
}

void ShakePath::Begin(uint32_t seed) {
    // Xorshift never leaves 0, so a zero seed is replaced.
    seed_ = seed ? seed : 0x9E3779B9u;
    Restart();
}

float ShakePath::NextUnit() {
    // xorshift32: the walk's own generator, so a restart repeats the same path.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);  // [0, 1)
}

float ShakePath::NextAngleStep() {
    return (NextUnit() * 2.f - 1.f) * randomness_;
}

Vector3 ShakePath::Point(int k) {
    if (k <= 0 || k >= segments_) return Vector3(0);
    // With 5 segments, point 1 has full strength and point 4 a quarter.
    const float amplitude =
        fadeOut_ ? static_cast<float>(segments_ - k) / static_cast<float>(segments_ - 1) : 1.f;
    const float swing = (k & 1) ? 0.f : 180.f;
    Vector3 p;
    for (int a = 0; a < 3; ++a) p[a] = std::cos((sides_[a] + swing + NextAngleStep()) * kDeg2Rad);
    return p * strength_ * amplitude;
}

void ShakePath::Restart() {
    rng_ = seed_;
    index_ = 0;
    from_ = Vector3(0);
    // These three draws must precede Point(1), or the same seed gives another path.
    for (int a = 0; a < 3; ++a) sides_[a] = NextUnit() < 0.5f ? 180.f : 0.f;
    to_ = Point(1);
}

void ShakePath::StepForward() {
    ++index_;
    from_ = to_;
    to_ = Point(index_ + 1);
}

Vector3 ShakePath::OffsetAt(float progress) {
    const float along = std::clamp(progress, 0.f, 1.f) * static_cast<float>(segments_);
    // At progress 1 this stays in the last segment with a full blend, landing on the zero end
    // point.
    const int k = std::min(static_cast<int>(along), segments_ - 1);
    if (k < index_) Restart();
    while (index_ < k) StepForward();
    const float w = EaseValue(Ease::InOutSine, along - static_cast<float>(k));
    return from_ * (1.f - w) + to_ * w;
}

}  // namespace engine
