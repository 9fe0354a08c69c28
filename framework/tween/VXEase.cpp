/*
 * Maps an EaseType to a curve through a table indexed by the enum's integer value, and implements
 * those curves. FunctionFor builds the table on demand through Init, which also registers the hook
 * that empties it again, so a lookup after a reset rebuilds it. The curves share no state: each
 * scales a unit shape by end - start and adds start, so start may be above end. The InOut curves
 * double the progress and join two half-height pieces at 0.5.
 */
#include "framework/tween/VXEase.h"

#include <cmath>

#include "engine/core/ProcessState.h"

namespace VX {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;

// Elastic curves: period 0.3, a quarter period of phase shift, full amplitude.
inline float ElasticWave(float x) {
    // At x = 0 this is sin(-pi/2) = -1, which makes the Out curve begin at start and the In curve
    // finish at end.
    return std::sin((x - 0.075f) * kTwoPi / 0.3f);
}

}  // namespace

void VXEase::RegisterStatics() {
    // Resetting the optional destroys the table, so references handed out by FunctionFor must not
    // be kept across a process reset.
    engine::AddProcessResetHook("VX.ease", [] { easeDictionary.reset(); });
}

void VXEase::Init() {
    if (easeDictionary) return;
    RegisterStatics();
    // The slots begin as empty delegates, so a new EaseType member needs its own set line below or
    // its lookup yields no curve.
    auto& table = easeDictionary.emplace();
    auto set = [&table](EaseType type, EaseDelegate curve) { table[static_cast<size_t>(type)] = curve; };
    set(EaseType::Linear, VX_FUNC(VXEase::Linear));
    set(EaseType::Out, VX_FUNC(VXEase::EaseOutCubic));
    set(EaseType::In, VX_FUNC(VXEase::EaseInCubic));
    set(EaseType::InOut, VX_FUNC(VXEase::EaseInOutCubic));
    set(EaseType::BounceOut, VX_FUNC(VXEase::EaseOutBounce));
    set(EaseType::BounceIn, VX_FUNC(VXEase::EaseInBounce));
    set(EaseType::BounceInOut, VX_FUNC(VXEase::EaseInOutBounce));
    set(EaseType::BackOut, VX_FUNC(VXEase::EaseOutBack));
    set(EaseType::BackIn, VX_FUNC(VXEase::EaseInBack));
    set(EaseType::BackInOut, VX_FUNC(VXEase::EaseBackInOut));
    set(EaseType::ElasticOut, VX_FUNC(VXEase::EaseOutElastic));
    set(EaseType::ElasticIn, VX_FUNC(VXEase::EaseInElastic));
    set(EaseType::ElasticInOut, VX_FUNC(VXEase::EaseInOutElastic));
    set(EaseType::SinIn, VX_FUNC(VXEase::EaseInSine));
    set(EaseType::SinOut, VX_FUNC(VXEase::EaseOutSine));
    set(EaseType::SinInOut, VX_FUNC(VXEase::EaseInOutSine));
    set(EaseType::CircInOut, VX_FUNC(VXEase::EaseInOutCirc));
    set(EaseType::QuadInOut, VX_FUNC(VXEase::EaseInOutQuad));
    set(EaseType::QuartInOut, VX_FUNC(VXEase::EaseInOutQuart));
}

const EaseDelegate& VXEase::FunctionFor(EaseType easeType) {
    static const EaseDelegate kNoCurve;
    Init();
    const auto i = static_cast<int32_t>(easeType);
    // The range is checked on the signed value, before the cast to size_t would turn -1 into a
    // huge index.
    if (i < 0 || i >= kEaseTypeCount) return kNoCurve;
    return (*easeDictionary)[static_cast<size_t>(i)];
}

float VXEase::Linear(float start, float end, float value) {
    const float v = value < 0.f ? 0.f : (value > 1.f ? 1.f : value);
    return start + (end - start) * v;
}

float VXEase::EaseInCubic(float start, float end, float value) {
    const float d = end - start;
    return start + d * value * value * value;
}

float VXEase::EaseOutCubic(float start, float end, float value) {
    const float d = end - start;
    // u runs from -1 to 0, so the cube is flipped to start fast and settle: 0.5 gives 1 - 0.125 =
    // 0.875 of the way.
    const float u = value - 1.f;
    return start + d * (1.f + u * u * u);
}

float VXEase::EaseInOutCubic(float start, float end, float value) {
    const float d = end - start;
    const float w = value * 2.f;
    if (w < 1.f) return start + (d / 2.f) * w * w * w;
    const float u = w - 2.f;
    return start + (d / 2.f) * (u * u * u + 2.f);
}

float VXEase::EaseInBack(float start, float end, float value) {
    const float d = end - start;
    // The bracket is negative below about 0.63, so the curve first dips behind start: at 0.5 it is
    // 0.25 * (1.35079 - 1.70158), about -0.088 of the distance.
    return start + d * value * value * (2.70158f * value - 1.70158f);
}

float VXEase::EaseOutBack(float start, float end, float value) {
    const float d = end - start;
    const float u = value - 1.f;
    // Mirrors EaseInBack, passing end before returning to it: 0.5 gives about 1.088.
    return start + d * (1.f + u * u * (2.70158f * u + 1.70158f));
}

float VXEase::EaseBackInOut(float start, float end, float value) {
    const float d = end - start;
    const float w = value * 2.f;
    // The two factors differ by exactly 1, so this piece reaches d / 2 at w = 1, where the second
    // piece takes over at the same height.
    if (w < 1.f) return start + (d / 2.f) * w * w * (3.5949094f * w - 2.5949094f);
    const float u = w - 2.f;
    return start + (d / 2.f) * (u * u * (3.5949094f * u + 2.5949094f) + 2.f);
}

float VXEase::EaseInOutQuad(float start, float end, float value) {
    const float d = end - start;
    const float w = value * 2.f;
    if (w < 1.f) return start + (d / 2.f) * w * w;
    const float u = w - 1.f;
    // For 0.75, u is 0.5 and the bracket is -0.75 - 1 = -1.75, giving 0.875 of the distance.
    return start - (d / 2.f) * (u * (u - 2.f) - 1.f);
}

float VXEase::EaseInOutQuart(float start, float end, float value) {
    const float d = end - start;
    const float w = value * 2.f;
    if (w < 1.f) return start + (d / 2.f) * w * w * w * w;
    const float u = w - 2.f;
    return start - (d / 2.f) * (u * u * u * u - 2.f);
}

float VXEase::EaseInOutCirc(float start, float end, float value) {
    const float d = end - start;
    const float w = value * 2.f;
    // The root is real only while w is at least -1, so a value below -0.5 gives NaN; the second
    // half has the same limit above 1.5.
    if (w < 1.f) return start - (d / 2.f) * (std::sqrt(1.f - w * w) - 1.f);
    const float u = w - 2.f;
    return start + (d / 2.f) * (std::sqrt(1.f - u * u) + 1.f);
}

float VXEase::EaseOutBounce(float start, float end, float value) {
    const float d = end - start;
    const float v = value;
    float a;
    // Four parabolas of equal steepness meet at height 1, the landings, with low points at 0,
    // 0.75, 0.9375 and 0.984375. Changing a threshold or centre alone leaves a jump. For 0.5 the
    // second applies: u is about -0.04545, giving 0.015625 + 0.75 = 0.765625.
    if (v < 0.36363637f) {
        a = 7.5625f * v * v;
    } else if (v < 0.72727275f) {
        const float u = v - 0.54545456f;
        a = 7.5625f * u * u + 0.75f;
    } else if (static_cast<double>(v) < 2.5 / 2.75) {
        const float u = v - 0.8181818f;
        a = 7.5625f * u * u + 0.9375f;
    } else {
        const float u = v - 0.95454544f;
        a = 7.5625f * u * u + 0.984375f;
    }
    return start + d * a;
}

float VXEase::EaseInBounce(float start, float end, float value) {
    const float d = end - start;
    // Runs the Out curve backwards from a zero base and subtracts it from d: 0.5 gives 1 -
    // 0.765625 = 0.234375.
    return d - EaseOutBounce(0.f, d, 1.f - value) + start;
}

float VXEase::EaseInOutBounce(float start, float end, float value) {
    const float d = end - start;
    if (value < 0.5f) return (d - EaseOutBounce(0.f, d, 1.f - value * 2.f)) * 0.5f + start;
    return EaseOutBounce(0.f, d, value * 2.f - 1.f) * 0.5f + d * 0.5f + start;
}

float VXEase::EaseOutElastic(float start, float end, float value) {
    const float d = end - start;
    if (value == 0.f) return start;
    // The formula alone would end at about 1.0005 of the distance, because the wave is not zero
    // there; this makes the tween land exactly.
    if (value == 1.f) return start + d;
    return start + d + d * std::exp2(-10.f * value) * ElasticWave(value);
}

float VXEase::EaseInElastic(float start, float end, float value) {
    const float d = end - start;
    // Here the start needs the exact case, as the formula gives about -0.0005 at 0.
    if (value == 0.f) return start;
    if (value == 1.f) return start + d;
    const float u = value - 1.f;
    return start - d * std::exp2(10.f * u) * ElasticWave(u);
}

float VXEase::EaseInOutElastic(float start, float end, float value) {
    const float d = end - start;
    if (value == 0.f) return start;
    const float w = value * 2.f;
    if (w == 2.f) return start + d;
    const float u = w - 1.f;
    // Both pieces meet halfway: at u = 0 the wave is -1, so this one tends to 0.5 and the next
    // begins at 1 - 0.5.
    if (w < 1.f) return start - 0.5f * d * std::exp2(10.f * u) * ElasticWave(u);
    return start + d + 0.5f * d * std::exp2(-10.f * u) * ElasticWave(u);
}

float VXEase::EaseInSine(float start, float end, float value) {
    const float d = end - start;
    return d - d * std::cos(value * kHalfPi) + start;
}

float VXEase::EaseOutSine(float start, float end, float value) {
    const float d = end - start;
    return start + d * std::sin(value * kHalfPi);
}

float VXEase::EaseInOutSine(float start, float end, float value) {
    const float d = end - start;
    // The cosine falls from 1 to -1, so the factor grows from 0 to d; 0.25 gives about 0.146.
    return start - (d / 2.f) * (std::cos(value * kPi) - 1.f);
}

}  // namespace VX
