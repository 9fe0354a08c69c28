/*
 * Makes the creator's and the table's component and data types known to the engine's type
 * registry, and ties their static state to the process reset. Both happen in one function, which
 * has to run before anything looks these types up in the registry.
 */
#include "game/custom/CustomTypes.h"

#include "engine/core/ProcessState.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/custom/CarouselCulling.h"
#include "game/custom/CreateDrinkController.h"
#include "game/custom/Decoration.h"
#include "game/custom/DecorationData.h"
#include "game/custom/DrinkData.h"
#include "game/custom/GlassBtn.h"
#include "game/custom/Juice.h"
#include "game/custom/NSaveManager.h"
#include "game/custom/ScrollCreate.h"
#include "game/custom/SetPreviewSize.h"
#include "game/custom/Soda.h"
#include "game/table/BeverageBtn.h"
#include "game/table/BeverageDrag.h"
#include "game/table/LandscapeController.h"
#include "game/table/NDragObject.h"
#include "game/table/NDropCallBackAction.h"
#include "game/table/RemoveBtnCollider.h"
#include "game/table/TableBackdropSkin.h"
#include "game/table/TableDropCallback.h"

namespace game {

void RegisterCustomTypes() {
    using engine::TypeRegistry;
    // A new type of this group needs its own line here; having a Reflect function alone does not
    // put it in the registry.
    TypeRegistry::Add<DecorationData>();
    TypeRegistry::Add<DrinkData>();
    TypeRegistry::Add<NSaveManager>();
    TypeRegistry::Add<CarouselCulling>();
    TypeRegistry::Add<CreateDrinkController>();
    TypeRegistry::Add<GlassBtn>();
    TypeRegistry::Add<Juice>();
    TypeRegistry::Add<Soda>();
    TypeRegistry::Add<Decoration>();
    TypeRegistry::Add<ScrollCreate>();
    TypeRegistry::Add<SetPreviewSize>();
    TypeRegistry::Add<NDragObject>();
    TypeRegistry::Add<NDropCallBackAction>();
    TypeRegistry::Add<LandscapeController>();
    TypeRegistry::Add<BeverageBtn>();
    TypeRegistry::Add<BeverageDrag>();
    TypeRegistry::Add<RemoveBtnCollider>();
    TypeRegistry::Add<TableDropCallback>();
    TypeRegistry::Add<TableBackdropSkin>();

    // These three classes keep static state that outlives a scene, so a reset has to clear it
    // explicitly. The lambda captures nothing and can run long after this function has returned.
    // Another class here that gains static state needs its reset added to the list.
    engine::AddProcessResetHook("game.custom", [] {
        NSaveManager::ResetStatics();
        CreateDrinkController::ResetStatics();
        LandscapeController::ResetStatics();
    });
}

}  // namespace game
