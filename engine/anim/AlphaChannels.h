#pragma once
// Which components the Animator's alpha track may fade: types registered here, in order of
// preference (a CanvasGroup before the graphic beside it). InstallAnim registers the engine's own;
// a game may add its own after it.

#include <typeindex>

#include "engine/anim/TweenAccessor.h"
#include "engine/anim/Tweens.h"

namespace engine {

class Component;
class SceneObject;

class AlphaChannels {
  public:
    AlphaChannels() = delete;

    /// A fadeable component found on an object: the component and how to read and write its alpha.
    struct Found {
        Component* component = nullptr;
        const TweenAccessor* accessor = nullptr;
        explicit operator bool() const { return component != nullptr; }
    };

    /// Adds T after the types already registered; registering a type again changes nothing.
    template <AlphaTarget T>
    requires std::derived_from<T, Component>
    static void Register() {
        Add(
            typeid(T), +[](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
            anim_detail::AlphaAccessor<T>());
    }

    /// The first registered type that `object` carries (the earliest registered wins), or none.
    static Found Find(const SceneObject* object);

    /// Forgets every registered type (process reset).
    static void Reset();

  private:
    static void Add(std::type_index type, bool (*is)(Component*), const TweenAccessor& accessor);
};

}  // namespace engine
