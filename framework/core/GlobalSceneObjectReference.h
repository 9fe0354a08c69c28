#pragma once
// Scene objects registered under a name while they live, so code can reach authored objects by
// name without searching the scenes.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace VX {

/// Main thread only. Registers its scene object under RefName when created, removes it when
/// destroyed (the name's list stays, possibly empty).
class GlobalSceneObjectReference : public engine::Component {
  public:
    /// Stored fields and public operations, for the type registry.
    static void Reflect(engine::TypeBuilder<GlobalSceneObjectReference>& t);

    /// The name to register under; authored.
    std::string RefName;

    /// Name → registered scene objects, in registration order.
    static inline std::map<std::string, std::vector<engine::Ref<engine::SceneObject>>> _refs;

    void Awake() override;
    void OnDestroy() override;

    /// The objects registered under `name` (none that was destroyed without its hook), or an empty
    /// list when the name is unknown; nothing is stored for an unknown name.
    static std::vector<engine::SceneObject*> Get(const std::string& name);

    /// The T component of each registered object of that name that has one, in registration order.
    template <class T>
    static std::vector<T*> Get(const std::string& name) {
        std::vector<T*> out;
        for (engine::SceneObject* o : Get(name)) {
            if (T* t = o->GetComponent<T>()) out.push_back(t);
        }
        return out;
    }

    /// Registers the reset hook "VX.globalRefs" (the map back to empty). Harmless twice.
    static void RegisterStatics();
};

}  // namespace VX
