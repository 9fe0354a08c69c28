#pragma once
// Where an object is on the screen, for taps and drags by script: the centre of its rectangle for
// UI objects, else the centre of what it draws (or its position) through the main camera.

#include <optional>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

/// The object's centre as a screen point (pixels, origin bottom left); none for a none object, or a
/// world object without a main camera.
std::optional<Vector2> ScreenPointOf(const SceneObject* object);

}  // namespace engine
