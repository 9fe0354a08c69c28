#pragma once
// A soda button of the creator: the soda template with the height and place of its fizz.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Soda : public engine::Component {
public:
    /// The soda template (a particle emitter with its BeverageSetting).
    engine::Ref<engine::SceneObject> template_;
    /// Height of the fizz area with this soda.
    float fizzSize = 0;
    /// Local y of the fizz area with this soda.
    float fizzY = 0;

    /// Adds this soda (CreateDrinkController::AddSoda).
    void SelectSoda();

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<Soda>& t);
};

}  // namespace game
