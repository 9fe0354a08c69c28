#pragma once
// The engine's easing curves: each maps the time fraction t in [0, 1] to a progress fraction that
// starts at exactly 0 and ends at exactly 1 (Back and Elastic overshoot in between).

#include <optional>
#include <string_view>

namespace engine {

/// A named easing curve. In, Out and InOut: the curve's slow part at the start, the end, or both.
enum class Ease : int {
    Linear = 0,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Number of curves in Ease.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The ease a tween gets unless it is given another: short and soft, out-quad.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// How far the Back curves pull past their ends (about 10 % for OutBack).
inline constexpr float kDefaultOvershoot = 1.70158f;

/// Progress at time fraction `t` (clamped to [0, 1]). `overshoot` shapes the Back curves only.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

/// The curve's name as data files write it ("OutBack").
const char* EaseName(Ease ease);

/// A curve by name, ignoring case ("OutBack", "outback"); none for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
