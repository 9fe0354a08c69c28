#pragma once
// A screen-space overlay canvas: its rectangle covers the screen, one canvas unit is `scaleFactor`
// screen pixels (set by a CanvasScaler on the same object), and world positions of the objects
// inside it are screen pixels. Canvases draw over every camera, in increasing sorting order; a
// nested canvas with override sorting draws as a canvas of its own (the drawing order of a
// decoration or of a drink on the table), otherwise as part of its parent.

#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class RectTransform;

class Canvas : public Component {
public:
    enum class RenderMode : int { ScreenSpaceOverlay = 0 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Among canvases that sort on their own: higher draws later (in front) and is hit first.
    int sortingOrder = 0;
    /// A nested canvas takes its own place in the order instead of its parent's.
    bool overrideSorting = false;
    /// Screen pixels per canvas unit (a root canvas without a scaler keeps what it is given).
    float scaleFactor = 1.f;
    /// Reference pixels per world unit of sprites (UI images' native size).
    float referencePixelsPerUnit = 100.f;

    RectTransform* rectTransform() const;
    /// No enabled canvas above it.
    bool isRootCanvas() const;
    /// The root canvas of its hierarchy (itself if it is one).
    Canvas* rootCanvas() const;
    /// Whether it takes a place of its own in the drawing order.
    bool sortsOnItsOwn() const { return overrideSorting || isRootCanvas(); }
    /// The screen pixels per unit in effect (a nested canvas uses its root's).
    float effectiveScale() const;

    /// Lays a root canvas over the screen (its scaler's factor first); nested canvases do nothing.
    void UpdateRootLayout();

    void OnEnable() override;
    void OnDisable() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<Canvas>& t);

private:
    bool warned_ = false;
};

}  // namespace engine
