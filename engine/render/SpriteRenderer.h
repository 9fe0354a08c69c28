#pragma once
// Draws a sprite at its object's transform: tinted, flipped, plain or 9-sliced to a size.

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode : int { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public Renderer {
  public:
    /// The picture; none draws nothing.
    std::shared_ptr<Sprite> sprite;
    /// Multiplies the picture's colours (and alpha).
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    /// Simple: the sprite's own size. Sliced: `size` world units, corners kept (Tiled draws as Sliced).
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// Size in world units for Sliced drawing.
    Vector2 size{1, 1};

    /// The drawn rectangle in local units (pivot at the origin).
    Rect localRect() const;
    Rect bounds() const override;
    void Emit(DrawList& list, const SortKey& key, StencilUse stencil, uint8_t bits) override;
    /// Registers with the render system and starts reading the sprite's picture (while a scene is
    /// built, so it decodes meanwhile rather than at the first frame).
    void OnEnable() override;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace engine
