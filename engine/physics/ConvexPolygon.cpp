/*
 * Cuts a convex polygon down by half-planes and measures what is left. ClipInside reduces the
 * overlap of two polygons to one ClipBelow per edge of the region, each working in place on the
 * result of the last. Area then gives the size and centroid of the remainder.
 */
#include "engine/physics/ConvexPolygon.h"

namespace engine::physics_detail {

void ConvexPolygon::ClipBelow(Vector2 normal, float offset) {
    if (count == 0) return;
    Vector2 out[kMaxVertices];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vector2 a = v[i];
        const Vector2 b = v[(i + 1) % count];
        const float da = glm::dot(normal, a) - offset;
        const float db = glm::dot(normal, b) - offset;
        if (da <= 0 && n < kMaxVertices) out[n++] = a;
        // Strict signs on both sides: a vertex exactly on the line is kept above and adds no
        // second point here. With da = -1 and db = 3 the crossing lies at -1 / -4 = 0.25 of the
        // way from a to b.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            if (n < kMaxVertices) out[n++] = a + (b - a) * (da / (da - db));
        }
    }
    count = n;
    for (int i = 0; i < n; ++i) v[i] = out[i];
}

void ConvexPolygon::ClipInside(const ConvexPolygon& region) {
    for (int i = 0; i < region.count && count > 0; ++i) {
        const Vector2 a = region.v[i];
        const Vector2 b = region.v[(i + 1) % region.count];
        const Vector2 edge = b - a;
        const Vector2 outward(edge.y, -edge.x);  // right of a counter-clockwise edge is outside
        // The normal needs no unit length, since ClipBelow uses only signs and ratios of the
        // distances.
        ClipBelow(outward, glm::dot(outward, a));
    }
}

float ConvexPolygon::Area(Vector2* centroid) const {
    if (count < 3) {
        if (centroid) *centroid = count > 0 ? v[0] : Vector2(0);
        return 0;
    }
    // Fan from the first vertex, relative to it for precision.
    const Vector2 o = v[0];
    float area = 0;
    Vector2 c(0);
    for (int i = 1; i + 1 < count; ++i) {
        const Vector2 e1 = v[i] - o, e2 = v[i + 1] - o;
        const float a = 0.5f * (e1.x * e2.y - e1.y * e2.x);
        area += a;
        // A triangle's centroid relative to o is (e1 + e2) / 3, weighted by its area. A unit
        // square gives two halves that sum to area 1 and centroid (0.5, 0.5).
        c += a * (e1 + e2) / 3.f;
    }
    if (centroid) *centroid = area != 0 ? o + c / area : o;
    return area;
}

}  // namespace engine::physics_detail
