/*
 * Builds a sprite from a texture rectangle and answers point queries on it. Create works out the
 * texture coordinates once, UvAt interpolates between them, and AlphaAt reads the rectangle's
 * alpha on its first call and keeps it.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = texture ? std::move(texture) : Texture::White();
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    s->border_ = border;
    // In a 256 high texture, a rectangle with y 0 and height 64 gets v 1 at its bottom and 0.75 at
    // its top.
    const float tw = float(s->texture_->width()), th = float(s->texture_->height());
    // Texture rows are stored top first, so v grows downwards in image terms.
    s->uv_ = Vector4(rect.x / tw, 1.f - rect.y / th, (rect.x + rect.width) / tw,
                     1.f - (rect.y + rect.height) / th);
    return s;
}

Vector2 Sprite::UvAt(Vector2 f) const {
    return {uv_.x + (uv_.z - uv_.x) * f.x, uv_.y + (uv_.w - uv_.y) * f.y};
}

float Sprite::AlphaAt(Vector2 f) const {
    const int x0 = int(std::floor(rect_.x)), y0 = int(std::floor(rect_.y));
    const int w = int(rect_.x + rect_.width) - x0, h = int(rect_.y + rect_.height) - y0;
    if (!alphaRead_) {
        // Set before the read, so a texture without readable alpha is asked only once.
        alphaRead_ = true;
        texture_->ReadAlpha(x0, y0, w, h, alpha_);
    }
    if (alpha_.empty()) return 1.f;
    if (f.x < 0 || f.y < 0 || f.x > 1 || f.y > 1) return 0.f;
    // Fraction 1 would land one pixel past the end, so it is held to the last column; rows
    // likewise.
    const int x = std::min(int(std::floor(rect_.x + f.x * rect_.width)), x0 + w - 1) - x0;
    const int y = std::min(int(std::floor(rect_.y + f.y * rect_.height)), y0 + h - 1) - y0;
    return alpha_[size_t(y) * size_t(w) + size_t(x)] / 255.f;
}

}  // namespace engine
