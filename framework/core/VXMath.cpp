/*
 * Steps and clamps single values, turns 2D offsets into bearings, measures distances and edits one
 * coordinate of a local position. Nothing is kept between calls: a value that changes over time
 * belongs to the caller, who passes it by reference. The bearing overloads reduce to the Vector2
 * form, which ends in TreatAngle, so that method alone decides the range of the result. The
 * coordinate setters all end in SetCoordinate, where a missing transform is dropped.
 */
#include "framework/core/VXMath.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace VX {
namespace {

// The position is read whole, changed on one axis (0 is x, 1 is y, 2 is z) and written back,
// because the transform hands out a copy here and only the setter stores it.
void SetCoordinate(engine::Transform* placement, int axis, float val, bool add) {
    if (!placement) return;
    engine::Vector3 p = placement->localPosition();
    p[axis] = add ? p[axis] + val : val;
    placement->setLocalPosition(p);
}

engine::Transform* PlacementOf(engine::Component* component) {
    return component ? component->transform() : nullptr;
}

}  // namespace

float VXMath::ConvergeToZero(float& originalValue, float convergeFactor, float cutoffLimit) {
    const float v = originalValue;
    // The test looks at the value before the step. With factor 0.5 and cutoff 1, 4 goes to 2, 1,
    // 0.5 and then 0: exactly 1 is still scaled.
    const float result = (v == 0.f || std::fabs(v) < cutoffLimit) ? 0.f : v * convergeFactor;
    originalValue = result;
    return result;
}

float VXMath::ConvergeToTarget(float& originalValue, float targetValue, float convergeFactor,
                               float cutoffLimit) {
    const float v = originalValue;
    float result = targetValue;
    if (v != targetValue) {
        const float d = targetValue - v;
        // The gap shrinks by a fixed share, so without the snap the value would creep up on the
        // target. From 0 to 10 with factor 0.5 and cutoff 1 it gives 5, 7.5, 8.75, 9.375, then 10.
        result = std::fabs(d) < cutoffLimit ? targetValue : v + d * convergeFactor;
    }
    originalValue = result;
    return result;
}

float VXMath::Cap(float& targetValue, float min, float max) {
    float r = targetValue < min ? min : targetValue;
    // Tested after min, so max has the last word: 4 with min 5 and max 3 becomes 5, then 3.
    if (max < r) r = max;
    if (targetValue < min || targetValue > max) targetValue = r;
    return r;
}

int32_t VXMath::Cap(int32_t& targetValue, int32_t min, int32_t max) {
    int32_t r = targetValue < min ? min : targetValue;
    if (max < r) r = max;
    if (targetValue < min || targetValue > max) targetValue = r;
    return r;
}

// A signed share of the anchor: 75 against 100 gives 0.25, 150 gives -0.5. The anchor must not be
// 0.
float VXMath::DifferenceFactor(float value, float anchor) {
    return (anchor - value) / anchor;
}

float VXMath::DirectionFromPosition(engine::Vector2 origin, engine::Vector2 target) {
    // The vertical term comes first, so 0 points up and angles grow clockwise.
    return TreatAngle(std::atan2(origin.y - target.y, target.x - origin.x) + RIGHT_ANGLE);
}

float VXMath::DirectionFromPosition(engine::Vector3 origin, engine::Vector3 target) {
    return DirectionFromPosition(engine::Vector2(origin.x, origin.y), engine::Vector2(target.x, target.y));
}

float VXMath::DirectionFromVector(float x, float y) {
    return DirectionFromPosition(engine::Vector2(0.f, 0.f), engine::Vector2(x, y));
}

float VXMath::DirectionFromVector(engine::Vector2 vector) {
    return DirectionFromVector(vector.x, vector.y);
}

float VXMath::DirectionFromVector(engine::Vector3 vector) {
    return DirectionFromVector(vector.x, vector.y);
}

float VXMath::DistanceSquared2d(engine::Vector2 p1, engine::Vector2 p2) {
    const float dy = p2.y - p1.y;
    const float dx = p2.x - p1.x;
    return dy * dy + dx * dx;
}

// A missing transform gives the same 0 as two equal positions, so a range check on the result
// would pass.
float VXMath::DistanceSquared2d(const engine::Transform* p1, const engine::Transform* p2) {
    if (!p1 || !p2) return 0.f;
    const engine::Vector3 a = p1->position();
    const engine::Vector3 b = p2->position();
    return DistanceSquared2d(engine::Vector2(a.x, a.y), engine::Vector2(b.x, b.y));
}

// Local positions are comparable only when both transforms share a parent space.
float VXMath::LocalDistance(const engine::Transform* p1, const engine::Transform* p2) {
    if (!p1 || !p2) return 0.f;
    const engine::Vector3 a = p1->localPosition();
    const engine::Vector3 b = p2->localPosition();
    return std::sqrt(DistanceSquared2d(engine::Vector2(a.x, a.y), engine::Vector2(b.x, b.y)));
}

// For example -π/2 becomes 3π/2. A NaN fails every comparison below and comes out as NaN.
float VXMath::TreatAngle(float angle) {
    if (std::isinf(angle)) return std::nanf("");
    // Far from the circle, stepping by 2π would take very long (or, past 2^25, never move the value):
    // bring it near first. Ordinary angles take the plain steps and keep their exact results.
    if (std::fabs(angle) >= 256.f * CIRCLE) angle = std::fmod(angle, CIRCLE);
    while (angle >= CIRCLE) angle -= CIRCLE;
    while (angle < 0.f) angle += CIRCLE;
    // A tiny negative angle plus 2π rounds to 2π itself, which lies outside [0, 2π).
    if (angle >= CIRCLE) angle = 0.f;
    return angle;
}

engine::Vector2 VXMath::GetClosestPointToSegment2D(engine::Vector2 segmentStart, engine::Vector2 segmentEnd,
                                                   engine::Vector2 targetPoint) {
    const engine::Vector2 d = segmentEnd - segmentStart;
    const float lengthSquared = d.x * d.x + d.y * d.y;
    if (lengthSquared == 0.f) return segmentStart;
    const engine::Vector2 toTarget = targetPoint - segmentStart;
    // The projection of the target on the segment, as a share of its length. From (0, 0) to (10,
    // 0), target (4, 3) gives 0.4 and so (4, 0); target (15, 3) gives 1.5, clamped to 1, the end
    // point.
    float t = (toTarget.x * d.x + toTarget.y * d.y) / lengthSquared;
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    return segmentStart + d * t;
}

void VXMath::SetX(engine::Transform* placement, float val) {
    SetCoordinate(placement, 0, val, false);
}
void VXMath::SetY(engine::Transform* placement, float val) {
    SetCoordinate(placement, 1, val, false);
}
void VXMath::SetZ(engine::Transform* placement, float val) {
    SetCoordinate(placement, 2, val, false);
}
void VXMath::AddX(engine::Transform* placement, float val) {
    SetCoordinate(placement, 0, val, true);
}
void VXMath::AddY(engine::Transform* placement, float val) {
    SetCoordinate(placement, 1, val, true);
}
void VXMath::AddZ(engine::Transform* placement, float val) {
    SetCoordinate(placement, 2, val, true);
}

// PlacementOf turns a null component into a null transform, which SetCoordinate then ignores.
void VXMath::SetX(engine::Component* component, float val) {
    SetX(PlacementOf(component), val);
}
void VXMath::SetY(engine::Component* component, float val) {
    SetY(PlacementOf(component), val);
}
void VXMath::SetZ(engine::Component* component, float val) {
    SetZ(PlacementOf(component), val);
}
void VXMath::AddX(engine::Component* component, float val) {
    AddX(PlacementOf(component), val);
}
void VXMath::AddY(engine::Component* component, float val) {
    AddY(PlacementOf(component), val);
}
void VXMath::AddZ(engine::Component* component, float val) {
    AddZ(PlacementOf(component), val);
}

}  // namespace VX
