/*
 * Picks one child glass by name and plays a state on the animators of every child. ShowInScene
 * finds the component for callers that hold no reference to it and passes the name on to Show.
 */
#include "game/drink/ViewGlasses.h"

#include "engine/anim/Animator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void ViewGlasses::Show(const std::string& glassName) {
    if (glassName.empty()) return;
    engine::SceneObject* self = sceneObject();
    // The name is looked up before any animator is touched; otherwise an unknown name would hide
    // every glass.
    bool found = false;
    for (size_t i = 0; i < self->childCount(); ++i) found = found || self->GetChild(i)->name() == glassName;
    if (!found) {
        engine::Log::Warning("ViewGlasses: no glass named '" + glassName + "' in the drink view");
        return;
    }
    // Children sharing the requested name are all shown.
    for (size_t i = 0; i < self->childCount(); ++i) {
        engine::SceneObject* glass = self->GetChild(i);
        const char* state = glass->name() == glassName ? "Show" : "Hide";
        // The glass moves and its front fades; a hidden drink view takes the poses when it is shown.
        for (engine::Animator* a : glass->GetComponentsInChildren<engine::Animator>(true)) a->Play(state);
    }
}

void ViewGlasses::ShowInScene(const std::string& glassName) {
    if (ViewGlasses* glasses = engine::FindObjectOfType<ViewGlasses>(true)) glasses->Show(glassName);
}

void ViewGlasses::Reflect(engine::TypeBuilder<ViewGlasses>& t) {
    t.Operation("Show", &ViewGlasses::Show);
}

}  // namespace game
