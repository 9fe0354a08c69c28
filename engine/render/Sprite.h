#pragma once
// A picture: a rectangle of a texture (an atlas page or a whole image) with a pivot, a size in
// world units (pixels per unit) and an optional 9-slice border. Shared and read-only once made.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Asset {
  public:
    static constexpr const char* kAssetKind = "Sprite";

    /// A sprite over `rect` (texture pixels, origin bottom left) of `texture`; `pivot` is a fraction
    /// of the rectangle from its bottom-left corner; `border` the 9-slice insets (left, bottom,
    /// right, top) in texture pixels. Never none (a none texture becomes white).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                          Vector4 border = Vector4(0));

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// Rectangle in texture pixels, origin bottom left.
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Insets left, bottom, right, top in texture pixels.
    const Vector4& border() const { return border_; }
    bool hasBorder() const { return border_ != Vector4(0); }

    /// Size in world units (rect / pixels per unit).
    Vector2 worldSize() const { return rect_.size() / pixelsPerUnit_; }
    /// Size in reference pixels (what a UI image's native size is, whatever the atlas density).
    Vector2 referenceSize() const { return rect_.size() * (100.f / pixelsPerUnit_); }

    /// Texture coordinates of the rectangle: (u0, v0) bottom left, (u1, v1) top right.
    Vector4 uv() const { return uv_; }
    /// Texture coordinates of a point given as a fraction of the rectangle (0..1 from bottom left).
    Vector2 UvAt(Vector2 fraction) const;

    /// Alpha at a point given as a fraction of the rectangle; 1 when its texture's alpha cannot be
    /// read (see TextureOptions::keepAlpha), 0 outside. The rectangle's alpha is read on the first call.
    float AlphaAt(Vector2 fraction) const;

    /// Whether this is the stand-in for a name that did not resolve.
    bool isPlaceholder() const { return placeholder_; }
    void markPlaceholder() { placeholder_ = true; }

  private:
    std::shared_ptr<Texture> texture_;
    Rect rect_{};
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.f;
    Vector4 border_{0};
    Vector4 uv_{0, 0, 1, 1};
    bool placeholder_ = false;
    // The rectangle's alpha, rows from the bottom, read from the texture by the first hit test.
    mutable std::vector<uint8_t> alpha_;
    mutable bool alphaRead_ = false;
};

}  // namespace engine
