/*
 * Awake looks up the camera once, and each update switches the listed objects by their projected
 * x. Without a camera they keep their present state.
 */
#include "game/drink/VisibleObject.h"

#include "engine/core/Application.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace game {

void VisibleObject::Reflect(engine::TypeBuilder<VisibleObject>& t) {
    t.Field("listCheck", &VisibleObject::listCheck).Field("cam", &VisibleObject::cam);
}

void VisibleObject::Awake() {
    engine::SceneObject* holder = engine::SceneObject::Find("Main Camera");
    cam = holder ? holder->GetComponent<engine::Camera>() : nullptr;
}

void VisibleObject::Update() {
    engine::Camera* camera = cam.get();
    if (!camera) return;
    const float width = static_cast<float>(engine::Screen::width());
    for (const auto& ref : listCheck) {
        engine::SceneObject* o = ref.get();
        if (!o) continue;
        const float x = camera->WorldToScreenPoint(o->transform()->position()).x;
        // On a screen 1000 wide, x must lie between -500 and 1500. The half-screen margin switches
        // objects on before their centre reaches the edge.
        o->SetActive(x > -0.5f * width && x < 1.5f * width);
    }
}

}  // namespace game
