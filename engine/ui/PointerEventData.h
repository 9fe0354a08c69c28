#pragma once
// What the event system tells a handler about the pointer, and what a raycast found. The object
// references read as none once their objects are destroyed.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class SceneObject;

/// One thing under a screen point, topmost first in a list of results.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    /// The UI graphic hit, or none (a world object found by another raycaster).
    Ref<Graphic> graphic;
    /// The camera it is seen through; none for overlay canvases.
    Ref<Camera> camera;
    /// The canvas's sorting order, and the graphic's place in its canvas (higher is drawn later).
    int sortingOrder = 0;
    int depth = 0;
    Vector2 screenPosition{0};
    Vector3 worldPosition{0};
    /// Position in the list (0 is topmost).
    int index = 0;

    bool isValid() const { return gameObject.alive(); }
};

class PointerEventData {
public:
    enum class InputButton : int { Left = 0, Right = 1, Middle = 2 };

    /// Screen position now, and its change since the last frame (pixels).
    Vector2 position{0};
    Vector2 delta{0};
    /// Where the press happened.
    Vector2 pressPosition{0};
    /// The object that took the press (its pointer-down or click handler), until the release.
    Ref<SceneObject> pointerPress;
    /// The object hit at the press, whatever handled it.
    Ref<SceneObject> rawPointerPress;
    /// The object that got the last press (click counting).
    Ref<SceneObject> lastPress;
    /// The object being dragged (its drag handler), from the press until the release.
    Ref<SceneObject> pointerDrag;
    /// The object the pointer is over (entered last).
    Ref<SceneObject> pointerEnter;
    /// Every object entered and not yet left, innermost first.
    std::vector<Ref<SceneObject>> hovered;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// Cameras of the press and of the object entered; none for overlay canvases.
    Ref<Camera> pressEventCamera;
    Ref<Camera> enterEventCamera;
    InputButton button = InputButton::Left;
    /// Presses on the same object less than 0.3 s apart count up.
    int clickCount = 0;
    float clickTime = 0;
    /// Between the begin and the end of a drag.
    bool dragging = false;
    /// A click may still follow (cleared when a drag of another object starts).
    bool eligibleForClick = false;
    /// Whether a drag begins only after the pointer has moved the event system's threshold.
    bool useDragThreshold = true;
    /// Handlers may mark the event as used.
    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
