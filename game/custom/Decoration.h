#pragma once
// A decoration button of the creator: the decoration template it places on the glass.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Decoration : public engine::Component {
public:
    /// The decoration template (a drag behaviour, an image and its own canvas).
    engine::Ref<engine::SceneObject> decorationTemplate;

    /// Places this decoration (CreateDrinkController::AddDecoration).
    void Select();

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<Decoration>& t);
};

}  // namespace game
