#pragma once
// Releases, every frame, the loaded assets that nothing references any more.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace services {

/// The asset sweeper.
class NMemory : public engine::Component {
public:
    /// Drops every cached asset nothing else holds.
    void Update() override;

    /// Fields and operations, for scene files and bindings by name.
    static void Reflect(engine::TypeBuilder<NMemory>& t);
};

}  // namespace services
