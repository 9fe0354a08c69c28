/*
 * Finds a component's material slot by its run-time type, first as a Graphic, then as a Renderer,
 * with the same tests in all three functions.
 */
#include "colormatrix/OverrideMaterialSlot.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace CM {

std::shared_ptr<engine::Material> GetOverrideMaterial(engine::Component* graphic) {
    if (auto* g = dynamic_cast<engine::Graphic*>(graphic)) return g->material;
    if (auto* r = dynamic_cast<engine::Renderer*>(graphic)) return r->material;
    return nullptr;
}

bool SetOverrideMaterial(engine::Component* graphic, std::shared_ptr<engine::Material> material) {
    if (auto* g = dynamic_cast<engine::Graphic*>(graphic)) {
        g->setMaterial(std::move(material));
        return true;
    }
    if (auto* r = dynamic_cast<engine::Renderer*>(graphic)) {
        r->material = std::move(material);
        return true;
    }
    // Also reached for a null graphic, since dynamic_cast of a null pointer yields null.
    return false;
}

std::shared_ptr<engine::Material> GetDefaultMaterial(engine::Component* graphic) {
    if (auto* g = dynamic_cast<engine::Graphic*>(graphic)) return g->defaultMaterial();
    // Every renderer gets Material::Default(), whereas a Graphic is asked for its own.
    if (dynamic_cast<engine::Renderer*>(graphic)) return engine::Material::Default();
    return nullptr;
}

}  // namespace CM
