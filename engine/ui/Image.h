#pragma once
// A sprite in a rectangle of the UI: plain (optionally keeping the sprite's aspect), 9-sliced
// (corners kept at their size), or filled part way. Hits can be limited to the sprite's own pixels:
// a point whose alpha is below `alphaHitTestMinimumThreshold` lets the pointer through (read from
// the sprite's CPU copy of its alpha, so it works with no GPU too).

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    /// Horizontal and Vertical crop the picture; the radial kinds draw it whole.
    enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    /// None draws a plain rectangle of `color`.
    std::shared_ptr<Sprite> sprite;
    /// Tiled draws as Sliced.
    Type type = Type::Simple;
    /// Simple and Filled: fit the sprite's aspect inside the rectangle.
    bool preserveAspect = false;
    /// Sliced: draw the middle too.
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    /// 0: from the left (or bottom); 1: from the right (or top).
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    /// 0 hits anywhere in the rectangle; above 0 only where the sprite's alpha reaches it.
    float alphaHitTestMinimumThreshold = 0.f;
    /// Sliced: divides the border sizes.
    float pixelsPerUnitMultiplier = 1.f;

    /// Sizes the rectangle to the sprite's size in reference pixels.
    void SetNativeSize();
    /// The rectangle the picture covers (the whole rectangle, or the fitted one).
    Rect DrawnRect() const;

    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
    void Emit(DrawList& list, const SortKey& key, float alpha) override;
    /// Registers with the UI and starts reading the sprite's picture (while a scene is built, so it
    /// decodes meanwhile rather than at the first frame).
    void OnEnable() override;

    static void Reflect(TypeBuilder<Image>& t);
};

}  // namespace engine
