/*
 * Computes the progress of each easing curve and converts curves to and from their names.
 * EaseValue settles both ends first and then picks a formula, with the power and bounce families
 * built from small helpers. The name table is indexed by the enumeration's value, so EaseName and
 * EaseFromName both rely on the two orders matching.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <cctype>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Must follow the order of Ease entry by entry. A missing name would shift those after it and
// leave a null pointer at the end.
constexpr std::array<const char*, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

// Needs n of at least 1; a smaller n returns t unchanged.
float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
// The In, Out and InOut forms of t^n.
float InPower(float t, int n) {
    return Power(t, n);
}
// The In form turned half round: for n = 2 and t = 0.25 it gives 1 - 0.75 * 0.75 = 0.4375, where
// InPower gives 0.0625.
float OutPower(float t, int n) {
    return 1.f - Power(1.f - t, n);
}
float InOutPower(float t, int n) {
    if (t < 0.5f) return 0.5f * Power(2.f * t, n);
    return 1.f - 0.5f * Power(2.f - 2.f * t, n);
}

// Four parabolas that touch 1 wherever they meet. Each later branch measures t from the middle of
// its arc, where the curve dips lowest. The second arc runs from 1/2.75 to 2/2.75, so at its edges
// t is 0.5/2.75 off centre and the value is 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic curves with a period of 0.3 of the duration and no extra amplitude.
constexpr float kElasticTurn = 2.f * kPi / 3.f;
// The in-out form multiplies t by 20, so one turn of 4.5 lasts 0.225 of the whole duration.
constexpr float kElasticTurnInOut = 2.f * kPi / 4.5f;

}  // namespace

// The negated first test also sends a NaN `t` to 0.
float EaseValue(Ease ease, float t, float overshoot) {
    // Exact ends, so a finished tween lands on its end value and never past it.
    if (!(t > 0.f)) return 0.f;
    // The formulas alone would miss some ends: InExpo at 0 gives 2^-10, about 0.001.
    if (t >= 1.f) return 1.f;
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.f - std::cos(kPi * t));
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // Doubles with each tenth of the duration: t = 0.5 gives 2^-5 = 0.03125.
            return std::exp2(10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            // Both halves give 0.5 at t = 0.5, where each exponent is 0.
            return t < 0.5f ? 0.5f * std::exp2(20.f * t - 10.f) : 1.f - 0.5f * std::exp2(-20.f * t + 10.f);
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t))
                            : 0.5f * (std::sqrt(1.f - (2.f - 2.f * t) * (2.f - 2.f * t)) + 1.f);
        case Ease::InBack:
            // Negative while t is below s / (s + 1), about 0.63 with the default overshoot; this
            // is the pull backwards.
            return (s + 1.f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            // Measured back from the end, so u runs from -1 to 0 and the curve passes 1 once u
            // exceeds -s / (s + 1).
            const float u = t - 1.f;
            return 1.f + (s + 1.f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Scaled up because each half has only half the height to show its pull. Any s2 still
            // joins the halves at 0.5, since it cancels at u = 1 and at u = -1.
            const float s2 = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.f * t;
                return 0.5f * (u * u * ((s2 + 1.f) * u - s2));
            }
            const float u = 2.f * t - 2.f;
            return 0.5f * (u * u * ((s2 + 1.f) * u + s2) + 2.f);
        }
        case Ease::InElastic:
            // The 10.75 sets the phase: at t = 1 the sine's argument is -0.75 * 2π/3 = -π/2, so
            // the curve arrives at 1.
            return -std::exp2(10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElasticTurn);
        case Ease::OutElastic:
            return std::exp2(-10.f * t) * std::sin((10.f * t - 0.75f) * kElasticTurn) + 1.f;
        case Ease::InOutElastic:
            // At t = 0.5 the argument is -1.125 * 2π/4.5 = -π/2, so both branches give 0.5.
            if (t < 0.5f)
                return -0.5f * std::exp2(20.f * t - 10.f) *
                       std::sin((20.f * t - 11.125f) * kElasticTurnInOut);
            return 0.5f * std::exp2(-20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * kElasticTurnInOut) +
                   1.f;
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // For t = 0.25, OutBounce(0.5) is 0.765625, so the result is about 0.117.
            return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t))
                            : 0.5f * (1.f + OutBounce(2.f * t - 1.f));
    }
    return t;  // a value outside the enumeration eases linearly
}

const char* EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    // An Ease can hold any integer through a cast, so the index is checked before the table is
    // read.
    return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i) {
        std::string_view known = kNames[i];
        // Equal lengths keep name[c] in range below and stop a mere prefix from matching.
        if (known.size() != name.size()) continue;
        bool same = true;
        for (size_t c = 0; c < known.size() && same; ++c) {
            // tolower is undefined for negative values, which a plain char can hold, hence the
            // casts.
            same = std::tolower(static_cast<unsigned char>(known[c])) ==
                   std::tolower(static_cast<unsigned char>(name[c]));
        }
        if (same) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace engine
