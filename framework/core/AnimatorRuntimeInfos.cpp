/*
 * Registers the fields of the state record and its component for reflection, and gives a state its
 * text form and comparison.
 */
#include "framework/core/AnimatorRuntimeInfos.h"

#include "engine/reflect/TypeBuilder.h"

namespace VX {

void AnimatorRuntimeInfos::State::Reflect(engine::TypeBuilder<State>& t) {
    t.Field("LayerId", &State::LayerId)
        .Field("Id", &State::Id)
        .Field("Name", &State::Name)
        .Field("AnimationName", &State::AnimationName);
}

// A default state gives "[-1]  {}", with two spaces around the empty name.
std::string AnimatorRuntimeInfos::State::ToString() const {
    return "[" + std::to_string(Id) + "] " + Name + " {" + AnimationName + "}";
}

bool AnimatorRuntimeInfos::State::Equals(const State& state) const {
    // The integers are compared first, so differing ids skip the string comparisons.
    return LayerId == state.LayerId && Id == state.Id && Name == state.Name &&
           AnimationName == state.AnimationName;
}

void AnimatorRuntimeInfos::Reflect(engine::TypeBuilder<AnimatorRuntimeInfos>& t) {
    t.Field("States", &AnimatorRuntimeInfos::States);
}

}  // namespace VX
