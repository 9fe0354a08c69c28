#pragma once
// Distances on the table view in its own scene units. The table lies on an overlay canvas, whose
// world positions are screen pixels; one scene unit is what one world unit of the drink scene's
// camera spans there: the canvas's reference pixels per unit (100) times its scale. So the 0.4
// that decides a throw-away is 40 reference pixels on every screen.

#include "engine/core/SceneObject.h"

namespace game {

/// How close to the remove button a drink is thrown away (scene units of the table).
inline constexpr float kRemoveDistance = 0.4f;

/// The distance between the scene positions of `a` and `b` in scene units of the panel `a` lies on
/// (plain world units when it lies on no canvas).
float TableDistance(const engine::SceneObject& a, const engine::SceneObject& b);

}  // namespace game
