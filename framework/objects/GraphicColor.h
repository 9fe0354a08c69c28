#pragma once
// How the framework reaches the colour of a drawable component (an image, a text label, a sprite
// renderer) without depending on the layers that define them: each drawable kind registers once,
// and the framework finds the first drawable on a scene object and reads or writes its colour.

#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace VX {

/// All-static. The registered kinds are facts about the program, like type registrations, and
/// persist across process-state resets.
class GraphicColor {
  public:
    GraphicColor() = delete;

    /// Registers a drawable kind: T has `engine::Color color() const` and `setColor(engine::Color)`.
    /// Registering a kind again does nothing.
    template <class T>
    requires requires(T& t, const T& c, engine::Color col) {
        { c.color() } -> std::convertible_to<engine::Color>;
        t.setColor(col);
    }
    static void Register() {
        for (const Kind& k : kinds_) {
            if (k.type == std::type_index(typeid(T))) return;
        }
        kinds_.push_back(Kind{
            std::type_index(typeid(T)),
            [](const engine::Component* c) { return dynamic_cast<const T*>(c) != nullptr; },
            [](const engine::Component* c) { return engine::Color(static_cast<const T*>(c)->color()); },
            [](engine::Component* c, const engine::Color& col) { static_cast<T*>(c)->setColor(col); },
        });
    }

    /// Registers a drawable kind whose colour is the public field `Field` (engine::Graphic::color,
    /// engine::SpriteRenderer::color). Registering a kind again does nothing.
    template <class T, engine::Color T::*Field>
    static void RegisterField() {
        for (const Kind& k : kinds_) {
            if (k.type == std::type_index(typeid(T))) return;
        }
        kinds_.push_back(Kind{
            std::type_index(typeid(T)),
            [](const engine::Component* c) { return dynamic_cast<const T*>(c) != nullptr; },
            [](const engine::Component* c) { return static_cast<const T*>(c)->*Field; },
            [](engine::Component* c, const engine::Color& col) { static_cast<T*>(c)->*Field = col; },
        });
    }

    /// The first component of `object` that is a registered drawable, or none.
    static engine::Component* Find(const engine::SceneObject* object);
    /// Whether `component` is a registered drawable.
    static bool IsGraphic(const engine::Component* component);
    /// The drawable's colour into `out`; false (out unchanged) when it is none or not a drawable.
    static bool Get(const engine::Component* component, engine::Color& out);
    /// Sets the drawable's colour; false when it is none or not a drawable.
    static bool Set(engine::Component* component, const engine::Color& color);

  private:
    struct Kind {
        std::type_index type;
        bool (*matches)(const engine::Component*);
        engine::Color (*get)(const engine::Component*);
        void (*set)(engine::Component*, const engine::Color&);
    };
    static const Kind* KindOf(const engine::Component* component);

    static inline std::vector<Kind> kinds_;
};

}  // namespace VX
