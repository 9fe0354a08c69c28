#pragma once
// How a tween reads and writes the value it moves on its target: up to four floats packed in a
// Vector4 (x for one float, xy for a 2D vector, xyz for a 3D vector, rgba for a colour).

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

/// Plain function pointers, so starting a tween never allocates; one static instance per kind of
/// value (see Tweens.h for the shortcuts built on it). `get` and `set` receive the tween's live
/// target, never a destroyed one.
struct TweenAccessor {
    Vector4 (*get)(Object* target) = nullptr;
    void (*set)(Object* target, const Vector4& value) = nullptr;
    /// Euler angles in degrees: an absolute end is reached the short way round on each axis.
    bool angles = false;
};

}  // namespace engine
