#pragma once
// How animation tracks drive the plugins: tween accessors for engine::Tweens::Custom, and the
// theme transition built on them.
//
//   theme->SetTheme(night);
//   CM::FadeToTheme(theme, 0.8f).SetEase(engine::Ease::InOutQuad);

#include "engine/anim/TweenAccessor.h"
#include "engine/anim/TweenHandle.h"

namespace CM {

class ColorMatrixThemePlugin;

/// x: a ColorMatrixThemePlugin's AbsPosition (0 the old theme, 1 the theme set last).
const engine::TweenAccessor& ThemeAbsPositionAccessor();
/// x: a ColorMatrixAnimationPlugin's Position (the plugin must be active to recolour).
const engine::TweenAccessor& AnimationPositionAccessor();
/// x: AnimationPosition`n` (0..4) of a ColorMatrixReelAnimationPlugin; writing raises
/// AnimationIsActive`n` too, so the driven plugin switches on.
const engine::TweenAccessor& ReelPositionAccessor(int n);

/// Tweens the theme plugin's AbsPosition from 0 to 1 over `seconds`: after SetTheme, the
/// cross-fade from the old theme to the new one.
engine::TweenHandle FadeToTheme(ColorMatrixThemePlugin* theme, float seconds);

}  // namespace CM
