/*
 * Adapts plugin positions to the tween system, which moves Vector4 values through plain function
 * pointers. Each accessor carries its number in x, fills the other components with 0 on reading
 * and ignores them on writing. The accessors are function-local statics, so the returned
 * references stay valid after the call. FadeToTheme combines one of them with a reset to the start
 * of the fade.
 */
#include "colormatrix/ColorMatrixTweens.h"

#include <array>

#include "colormatrix/ColorMatrixAnimationPlugin.h"
#include "colormatrix/ColorMatrixReelAnimationPlugin.h"
#include "colormatrix/ColorMatrixThemePlugin.h"
#include "engine/anim/Tweens.h"

namespace CM {
namespace {

using Reel = ColorMatrixReelAnimationPlugin;

// One accessor per pair: accessors are plain function pointers, so the pair is a template argument.
template <float Reel::*Position, bool Reel::*Active>
const engine::TweenAccessor& PairAccessor() {
    // Each template instantiation has its own static, so the five pairs do not share an accessor.
    // The casts are unchecked: the object passed in must really be of the plugin type.
    static const engine::TweenAccessor accessor{
        +[](engine::Object* o) { return engine::Vector4(static_cast<Reel*>(o)->*Position, 0, 0, 0); },
        +[](engine::Object* o, const engine::Vector4& v) {
            auto* reel = static_cast<Reel*>(o);
            reel->*Position = v.x;
            // Only writing raises the flag, and nothing here lowers it again when a tween ends.
            reel->*Active = true;
        },
    };
    return accessor;
}

}  // namespace

const engine::TweenAccessor& ThemeAbsPositionAccessor() {
    static const engine::TweenAccessor accessor{
        +[](engine::Object* o) {
            return engine::Vector4(static_cast<ColorMatrixThemePlugin*>(o)->AbsPosition(), 0, 0, 0);
        },
        +[](engine::Object* o, const engine::Vector4& v) {
            static_cast<ColorMatrixThemePlugin*>(o)->SetAbsPosition(v.x);
        },
    };
    return accessor;
}

const engine::TweenAccessor& AnimationPositionAccessor() {
    static const engine::TweenAccessor accessor{
        +[](engine::Object* o) {
            return engine::Vector4(static_cast<ColorMatrixAnimationPlugin*>(o)->Position, 0, 0, 0);
        },
        +[](engine::Object* o, const engine::Vector4& v) {
            static_cast<ColorMatrixAnimationPlugin*>(o)->Position = v.x;
        },
    };
    return accessor;
}

const engine::TweenAccessor& ReelPositionAccessor(int n) {
    static const std::array<const engine::TweenAccessor*, 5> accessors{
        &PairAccessor<&Reel::AnimationPosition0, &Reel::AnimationIsActive0>(),
        &PairAccessor<&Reel::AnimationPosition1, &Reel::AnimationIsActive1>(),
        &PairAccessor<&Reel::AnimationPosition2, &Reel::AnimationIsActive2>(),
        &PairAccessor<&Reel::AnimationPosition3, &Reel::AnimationIsActive3>(),
        &PairAccessor<&Reel::AnimationPosition4, &Reel::AnimationIsActive4>(),
    };
    // An index outside the table is clamped to the nearest end: -3 gives pair 0 and 7 gives pair
    // 4.
    return *accessors[size_t(n < 0 ? 0 : (n > 4 ? 4 : n))];
}

engine::TweenHandle FadeToTheme(ColorMatrixThemePlugin* theme, float seconds) {
    if (!theme) return {};
    // The fade starts at 0 even if an earlier one stopped midway. Depending on which slot was
    // filled last, AbsPosition 0 to 1 moves Position from 0 to 1 or from 1 to 0.
    theme->SetAbsPosition(0);
    return engine::Tweens::Custom(theme, ThemeAbsPositionAccessor(), engine::Vector4(1, 0, 0, 0), seconds);
}

}  // namespace CM
