#pragma once
// The base of what a canvas draws: a colour, a material (none: the default sprite material; the
// colour-matrix component puts its own here), and whether it catches the pointer. Drawn and hit in
// canvas order, then hierarchy order (later siblings over earlier ones).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

template <class T>
class TypeBuilder;
class Canvas;
class Material;
class RectTransform;

class Graphic : public Component {
public:
    /// Multiplies the picture (or the text).
    Color color = Color::White();
    /// Whether the pointer can hit it (the event system's raycast).
    bool raycastTarget = true;
    /// The material drawn with; none: the default sprite material.
    std::shared_ptr<Material> material;

    RectTransform* rectTransform() const;
    /// The nearest enabled canvas on this object or above it, or none.
    Canvas* canvas() const;
    /// What draws when `material` is none.
    const std::shared_ptr<Material>& defaultMaterial() const;
    Material* materialForRendering() const;
    const std::shared_ptr<Material>& getMaterial() const { return material; }
    void setMaterial(std::shared_ptr<Material> m) { material = std::move(m); }

    /// An extra colour a selectable's transition multiplies in (not stored).
    Color tint() const { return tint_; }
    void CrossFadeColor(Color target) { tint_ = target; }

    /// Whether the screen point hits this graphic: inside its rectangle (images also ask their
    /// pixels' alpha). Overlay canvases only (no camera).
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const;
    /// Adds its quads at `key`; `alpha` is what the canvas groups above multiply in.
    virtual void Emit(DrawList& list, const SortKey& key, float alpha) = 0;

    void OnEnable() override;
    void OnDisable() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<Graphic>& t);

protected:
    /// The draw state with this graphic's material and `texture`.
    DrawState StateFor(Texture* texture) const;
    /// color x tint x alpha as a vertex colour.
    uint32_t VertexColor(float alpha) const;
    /// The local point under a screen point, if the rectangle's plane is hit.
    bool LocalPoint(Vector2 screenPoint, Vector2& local) const;

private:
    Color tint_ = Color::White();
};

}  // namespace engine
