/*
 * The template arrives as the operation's argument, not from a field of the button; without a
 * current CreateDrinkController the selection is dropped.
 */
#include "game/custom/GlassBtn.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/custom/CreateDrinkController.h"

namespace game {

void GlassBtn::Reflect(engine::TypeBuilder<GlassBtn>& t) { t.Operation("SelectGlass", &GlassBtn::SelectGlass); }

void GlassBtn::SelectGlass(engine::SceneObject* glassTemplate) {
    if (CreateDrinkController* c = CreateDrinkController::Instance.get()) c->CreateGlass(glassTemplate);
}

}  // namespace game
