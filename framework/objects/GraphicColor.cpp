/*
 * Reads and writes drawable colours through a table of function pointers, with KindOf as the
 * single lookup behind the other methods. A component that is not alive or matches no kind gives
 * null or false.
 */
#include "framework/objects/GraphicColor.h"

namespace VX {

const GraphicColor::Kind* GraphicColor::KindOf(const engine::Component* component) {
    if (!engine::IsAlive(component)) return nullptr;
    for (const Kind& k : kinds_) {
        if (k.matches(component)) return &k;
    }
    return nullptr;
}

engine::Component* GraphicColor::Find(const engine::SceneObject* object) {
    if (!engine::IsAlive(object)) return nullptr;
    for (const auto& c : object->components()) {
        // The object's component order decides which drawable wins, not the order of registration.
        if (KindOf(c.get())) return c.get();
    }
    return nullptr;
}

bool GraphicColor::IsGraphic(const engine::Component* component) {
    return KindOf(component) != nullptr;
}

bool GraphicColor::Get(const engine::Component* component, engine::Color& out) {
    const Kind* k = KindOf(component);
    if (!k) return false;
    // The accessor casts with static_cast, which is valid only because KindOf has just matched the
    // type.
    out = k->get(component);
    return true;
}

bool GraphicColor::Set(engine::Component* component, const engine::Color& color) {
    const Kind* k = KindOf(component);
    if (!k) return false;
    k->set(component, color);
    return true;
}

}  // namespace VX
