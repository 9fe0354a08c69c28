#pragma once
// A glass button of the creator: its binding names the glass template it shows.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
class SceneObject;
}  // namespace engine

namespace game {

class GlassBtn : public engine::Component {
public:
    /// Shows `glassTemplate` in the creator (CreateDrinkController::CreateGlass).
    void SelectGlass(engine::SceneObject* glassTemplate);

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<GlassBtn>& t);
};

}  // namespace game
