#pragma once
// Mouse events on colliders: once a frame the pointer (the mouse, or the first touch) is projected
// through the main camera, and the collider under it nearest the camera (smallest world z) is the
// one it is over. In this order each frame:
//   OnMouseExit   the pointer left the collider it was over (also when that collider went away)
//   OnMouseEnter  the pointer came over a collider
//   OnMouseDown   the button went down over a collider (that collider becomes the pressed one)
//   OnMouseDrag   every later frame while the button is held (to the pressed one)
//   OnMouseUp     the button came up (to the pressed one, wherever the pointer is now)
// Each goes to every component of the collider's object; objects being destroyed are skipped.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class SceneObject;

class PointerEvents {
public:
    /// Runs one frame of pointer tracking.
    void Update();
    /// Forgets what the pointer was over (a scene was unloaded).
    void Clear();
    /// The object the pointer is over now, or none.
    SceneObject* hovered() const;

private:
    Ref<SceneObject> hovered_;
    Ref<SceneObject> pressed_;
    bool wasDown_ = false;
    std::vector<Collider2D*> hits_;
};

}  // namespace engine
