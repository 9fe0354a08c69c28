/*
 * Gives canvas elements their common ground: registration with the UI system while enabled, the
 * hit test against the rectangle, and the material and vertex colour used for drawing. Subclasses
 * build on it by calling StateFor and VertexColor when they emit quads and by narrowing
 * IsRaycastLocationValid.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
    for (SceneObject* o = sceneObject(); o; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

const std::shared_ptr<Material>& Graphic::defaultMaterial() const { return Material::Default(); }

Material* Graphic::materialForRendering() const { return material ? material.get() : Material::Default().get(); }

// Fails when the object has a plain transform instead of a RectTransform. The null camera means
// screen points are taken as overlay points.
bool Graphic::LocalPoint(Vector2 screenPoint, Vector2& local) const {
    RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, nullptr, local);
}

// All four edges count as inside. rectTransform() can be used unchecked after LocalPoint succeeds,
// since that already required one.
bool Graphic::IsRaycastLocationValid(Vector2 screenPoint) const {
    Vector2 local;
    if (!LocalPoint(screenPoint, local)) return false;
    const Rect r = rectTransform()->rect();
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

DrawState Graphic::StateFor(Texture* texture) const {
    DrawState s;
    s.texture = texture;
    s.material = materialForRendering();
    return s;
}

uint32_t Graphic::VertexColor(float alpha) const {
    Color c = color * tint_;
    c.a *= alpha;
    return PackColor(c);
}

// An override has to call this one, or the graphic is not registered.
void Graphic::OnEnable() { UISystem::AddGraphic(this); }
void Graphic::OnDisable() { UISystem::RemoveGraphic(this); }

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget).Field("material", &Graphic::material);
}

}  // namespace engine
