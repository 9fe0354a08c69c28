#pragma once
// Quads for a sprite over a rectangle: plain (one quad) or 9-sliced (up to nine), with the corners
// carried through a 2D affine map (a transform's matrix seen by an orthographic camera).

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Sprite;

/// x' = a x + c y + tx, y' = b x + d y + ty: the x-y part of a 4x4 matrix applied to points with z = 0.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine2D FromMatrix(const Matrix4x4& m) { return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]}; }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

/// Writes one quad: `rect` in local units, texture corners `uv` (u0, v0 bottom left; u1, v1 top right).
void WriteQuad(Vertex* out, const Affine2D& m, const Rect& rect, const Vector4& uv, uint32_t color);

/// How many quads a 9-slice of `rect` needs (empty slices are left out).
int SlicedQuadCount(const Rect& rect, const Vector4& borderLocal);
/// Writes the 9-slice of `sprite` over `rect` with borders `borderLocal` (left, bottom, right, top in
/// local units; shrunk evenly when the rectangle is smaller than they are). `fillCenter` false
/// leaves the middle out. Returns the quads written (as SlicedQuadCount, minus the centre).
int WriteSliced(Vertex* out, const Affine2D& m, const Rect& rect, const Sprite& sprite, const Vector4& borderLocal,
                uint32_t color, bool fillCenter = true);

}  // namespace engine
