#pragma once
// A small convex polygon on the stack, clipped by half-planes: the submerged part of a shape.

#include "engine/core/Math.h"

namespace engine::physics_detail {

struct ConvexPolygon {
    static constexpr int kMaxVertices = 48;
    Vector2 v[kMaxVertices];
    int count = 0;

    /// Keeps the part where dot(normal, p) <= offset.
    void ClipBelow(Vector2 normal, float offset);
    /// Keeps the part inside a counter-clockwise convex polygon.
    void ClipInside(const ConvexPolygon& region);
    /// Area (positive for counter-clockwise vertices) and centroid.
    float Area(Vector2* centroid) const;
};

}  // namespace engine::physics_detail
