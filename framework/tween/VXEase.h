#pragma once
// The table of easing curves. Each curve maps (start, end, progress) to the eased value; only Linear
// clamps progress, the others extrapolate outside [0, 1]. Single precision throughout.

#include <array>
#include <optional>

#include "framework/core/Delegate.h"
#include "framework/tween/EaseType.h"

namespace VX {

/// All-static. Main thread only; the table is built lazily and never changed afterwards.
class VXEase {
  public:
    VXEase() = delete;

    /// Builds the table when it does not exist yet.
    static void Init();
    /// The table's delegate for `easeType` (the same object on every call). A value outside the
    /// enumeration has no curve: the result is an empty delegate, which evaluates to 0.
    static const EaseDelegate& FunctionFor(EaseType easeType);

    static float Linear(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseBackInOut(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInOutCirc(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);

    /// Registers the reset hook "VX.ease" (the table goes back to absent). Harmless to call again;
    /// Init calls it when it builds the table.
    static void RegisterStatics();

  private:
    static inline std::optional<std::array<EaseDelegate, kEaseTypeCount>> easeDictionary;
};

}  // namespace VX
