#pragma once
// Screen points against UI rectangles. `camera` is the camera the canvas is seen through: none
// for screen-space overlay canvases (whose world units are screen pixels), or a camera for objects
// seen through one.

#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    /// The point of the rectangle's plane under `screenPoint`, in the rectangle's local units
    /// (relative to its pivot). False when the plane is seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    /// The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    /// Whether the screen point falls inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera = nullptr);
    /// A world point as a screen point (through `camera`, or as is for overlay canvases).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace engine
