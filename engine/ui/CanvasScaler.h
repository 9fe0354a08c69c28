#pragma once
// Scales a root canvas with the screen: with ScaleWithScreenSize the canvas keeps a reference size
// (1080 x 1920) and matches the screen's width, height or a blend (logarithmically, so halving both
// halves the scale); Expand and Shrink keep the whole reference inside or cover the screen.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

class CanvasScaler : public Component {
public:
    enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;
    /// The factor of ConstantPixelSize.
    float scaleFactor = 1;
    float referencePixelsPerUnit = 100;

    /// Screen pixels per canvas unit on a screen of `screen` pixels.
    float ScaleFor(Vector2 screen) const;

    bool wantsFrameHooks() const override { return false; }
    static void Reflect(TypeBuilder<CanvasScaler>& t);
};

}  // namespace engine
