#include "game/custom/CarouselCulling.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace game {

void CarouselCulling::Reflect(engine::TypeBuilder<CarouselCulling>& t) { t.Field("entries", &CarouselCulling::entries); }

void CarouselCulling::Awake() {
    if (!entries.empty()) return;
    for (const auto& child : sceneObject()->children()) entries.emplace_back(child.get());
}

void CarouselCulling::Start() {
    // Inside an overlay canvas world positions are screen pixels; elsewhere the camera projects them.
    onCanvas_ = GetComponentInParent<engine::Canvas>() != nullptr;
}

void CarouselCulling::LateUpdate() {
    const engine::Transform* content = transform();
    const bool onCanvas = onCanvas_;
    const engine::Camera* camera = onCanvas ? nullptr : engine::Camera::main();
    if (!onCanvas && !camera) return;
    const float width = static_cast<float>(engine::Screen::width());
    for (const auto& ref : entries) {
        engine::SceneObject* entry = ref.get();
        if (!entry) continue;
        const engine::Vector3 world = content->TransformPoint(entry->transform()->localPosition());
        const float x = onCanvas ? world.x : camera->WorldToScreenPoint(world).x;
        const bool near = x > -0.5f * width && x < 1.5f * width;
        if (entry->activeSelf() != near) entry->SetActive(near);
    }
}

}  // namespace game
