#pragma once
// A record of animation states kept on a scene object (layer, id, name, clip name).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace VX {

/// Authored data only; no behaviour.
class AnimatorRuntimeInfos : public engine::Component {
  public:
    /// One animation state.
    struct State {
        /// Stored fields and public operations, for the type registry.
        static void Reflect(engine::TypeBuilder<State>& t);

        int32_t LayerId = -1;
        int32_t Id = -1;
        std::string Name;
        std::string AnimationName;

        /// "[" + Id + "] " + Name + " {" + AnimationName + "}".
        std::string ToString() const;
        /// All four fields equal.
        bool Equals(const State& state) const;
        friend bool operator==(const State& a, const State& b) { return a.Equals(b); }
    };

    /// Stored fields and public operations, for the type registry.

    /// Stored fields, for the type registry.
    static void Reflect(engine::TypeBuilder<AnimatorRuntimeInfos>& t);

    /// The states, as authored.
    std::vector<State> States;

    bool wantsFrameHooks() const override { return false; }
};

}  // namespace VX
