#pragma once
// Angle constants and small numeric and 2D-geometry helpers of the framework. Single precision;
// angles in radians.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace VX {

/// All-static, no state.
class VXMath {
  public:
    VXMath() = delete;

    static constexpr float GOLDEN_RATIO = 1.6180339f;
    static constexpr float GOLDEN_RATIO_INVERSE = 0.6180339f;
    /// 2π.
    static constexpr float CIRCLE = 6.2831855f;
    /// π/2.
    static constexpr float RIGHT_ANGLE = 1.5707964f;
    /// π/4.
    static constexpr float ANGLE_45 = 0.7853982f;
    /// 1/π.
    static constexpr float PI_RECIP = 0.31830987f;

    /// One damping step towards 0 (0 once |value| < cutoffLimit); written back and returned.
    static float ConvergeToZero(float& originalValue, float convergeFactor, float cutoffLimit);
    /// One step towards targetValue, snapping once closer than cutoffLimit; written back and returned.
    static float ConvergeToTarget(float& originalValue, float targetValue, float convergeFactor,
                                  float cutoffLimit);
    /// Clamps (max wins when min > max); writes back only when the value was outside [min, max].
    static float Cap(float& targetValue, float min, float max);
    static int32_t Cap(int32_t& targetValue, int32_t min, int32_t max);
    /// (anchor − value) / anchor.
    static float DifferenceFactor(float value, float anchor);

    /// Clockwise bearing from the +y axis, in [0, 2π): straight above 0, right π/2, below π, left 3π/2.
    static float DirectionFromPosition(engine::Vector2 origin, engine::Vector2 target);
    /// The same; z is ignored.
    static float DirectionFromPosition(engine::Vector3 origin, engine::Vector3 target);
    /// DirectionFromPosition((0, 0), (x, y)).
    static float DirectionFromVector(float x, float y);
    static float DirectionFromVector(engine::Vector2 vector);
    static float DirectionFromVector(engine::Vector3 vector);

    /// (p2.y − p1.y)² + (p2.x − p1.x)².
    static float DistanceSquared2d(engine::Vector2 p1, engine::Vector2 p2);
    /// The same on the x and y of two world positions; 0 when either is none.
    static float DistanceSquared2d(const engine::Transform* p1, const engine::Transform* p2);
    /// Square root of the same on two local positions; 0 when either is none.
    static float LocalDistance(const engine::Transform* p1, const engine::Transform* p2);

    /// angle wrapped into [0, 2π). Infinities give NaN (they have no direction).
    static float TreatAngle(float angle);

    /// Closest point of the segment to targetPoint; a zero-length segment gives its start.
    static engine::Vector2 GetClosestPointToSegment2D(engine::Vector2 segmentStart,
                                                      engine::Vector2 segmentEnd,
                                                      engine::Vector2 targetPoint);

    /// Set or add one coordinate of the local position; the others stay. None is ignored.
    static void SetX(engine::Transform* placement, float val);
    static void SetY(engine::Transform* placement, float val);
    static void SetZ(engine::Transform* placement, float val);
    static void AddX(engine::Transform* placement, float val);
    static void AddY(engine::Transform* placement, float val);
    static void AddZ(engine::Transform* placement, float val);
    /// The same on the scene object that carries the component.
    static void SetX(engine::Component* component, float val);
    static void SetY(engine::Component* component, float val);
    static void SetZ(engine::Component* component, float val);
    static void AddX(engine::Component* component, float val);
    static void AddY(engine::Component* component, float val);
    static void AddZ(engine::Component* component, float val);
};

}  // namespace VX
