#pragma once
// Conversions between the engine's math and Box2D's (inside engine/physics only).

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine::physics_detail {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

/// The 2D angle (radians, counter-clockwise) of a transform's world rotation about z.
inline float AngleOf(const Transform* t) {
    const Vector3 r = t->right();
    return std::atan2(r.y, r.x);
}

/// `v` turned counter-clockwise by `angle` radians.
inline Vector2 Rotate(Vector2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

/// An angle wrapped into (−π, π].
inline float WrapPi(float a) {
    constexpr float kPi = 3.14159265358979f;
    a = std::remainder(a, 2.f * kPi);
    return a <= -kPi ? a + 2.f * kPi : a;
}

inline b2BodyType ToB2(int type) {
    return type == 1 ? b2_kinematicBody : type == 2 ? b2_staticBody : b2_dynamicBody;
}

inline bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace engine::physics_detail
