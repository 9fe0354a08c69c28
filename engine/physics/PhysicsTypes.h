#pragma once
// Small value types of the 2D physics: body kinds, force modes, constraints, bounds and ray hits.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// How a body moves: pushed by forces and contacts, moved only by its velocity, or never.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// A force acts over the next step (newtons); an impulse changes the velocity at once (N·s).
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// Axes a dynamic body may not move along; combine with |.
enum RigidbodyConstraints2D : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
    kFreezePosition = kFreezePositionX | kFreezePositionY,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// Every layer (the default mask of queries).
inline constexpr int kAllLayers = -1;

/// An axis-aligned box in world units.
struct Bounds2D {
    Vector2 min{0, 0};
    Vector2 max{0, 0};

    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// The first collider a ray met. `collider` is none when nothing was hit; valid until the end of
/// the frame (a destroyed object is freed then).
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point{0, 0};
    Vector2 normal{0, 0};
    /// World units from the origin; `fraction` of the asked distance.
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
