/*
 * Keeps a static map from name to scene objects, filled as components awake and trimmed as they
 * are destroyed. Lookups resolve the stored references at call time, so a dead object is skipped
 * rather than returned.
 */
#include "framework/core/GlobalSceneObjectReference.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/reflect/TypeBuilder.h"

namespace VX {

void GlobalSceneObjectReference::Reflect(engine::TypeBuilder<GlobalSceneObjectReference>& t) {
    t.Field("RefName", &GlobalSceneObjectReference::RefName);
}

void GlobalSceneObjectReference::RegisterStatics() {
    engine::AddProcessResetHook("VX.globalRefs", [] { _refs.clear(); });
}

void GlobalSceneObjectReference::Awake() {
    _refs[RefName].emplace_back(sceneObject());
}

void GlobalSceneObjectReference::OnDestroy() {
    // Looks under the current RefName, so the name must not change after Awake, or the entry stays
    // in the old list.
    auto it = _refs.find(RefName);
    if (it == _refs.end()) return;
    auto& list = it->second;
    auto at = std::find_if(list.begin(), list.end(), [this](const engine::Ref<engine::SceneObject>& r) {
        return r.handle() == sceneObject()->handle();
    });
    // Erases one entry only, matching the one Awake added.
    if (at != list.end()) list.erase(at);
}

std::vector<engine::SceneObject*> GlobalSceneObjectReference::Get(const std::string& name) {
    std::vector<engine::SceneObject*> out;
    auto it = _refs.find(name);
    if (it == _refs.end()) return out;
    for (const auto& r : it->second) {
        if (engine::SceneObject* o = r.get()) out.push_back(o);
    }
    return out;
}

}  // namespace VX
