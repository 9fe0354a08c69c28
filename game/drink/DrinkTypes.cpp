/*
 * Makes the drink scene's component types known to the type registry and hooks the reset of their
 * static state into the engine's process reset. Registration comes first, one Add per type, and
 * then a single hook named "game.drink" is added. That hook calls the ResetStatics of the types
 * listed in it, so the shared Instance pointers, flags and counters go back together.
 */
#include "game/drink/DrinkTypes.h"

#include "engine/core/ProcessState.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/drink/Accle.h"
#include "game/drink/AccleSecond.h"
#include "game/drink/BeverageSetting.h"
#include "game/drink/BottleColliderScale.h"
#include "game/drink/BtnBG.h"
#include "game/drink/BubbleGravity.h"
#include "game/drink/ClickSpriteImage.h"
#include "game/drink/Controller.h"
#include "game/drink/Fizz.h"
#include "game/drink/ForceBottleCollider.h"
#include "game/drink/Glass.h"
#include "game/drink/GrivityControl.h"
#include "game/drink/Gyro.h"
#include "game/drink/JuiceOption.h"
#include "game/drink/MainMenu.h"
#include "game/drink/Menus.h"
#include "game/drink/Mixer.h"
#include "game/drink/PhysicCollider.h"
#include "game/drink/SetSpriteScreenIpad.h"
#include "game/drink/ShakeRefill.h"
#include "game/drink/ViewGlasses.h"
#include "game/drink/VisibleObject.h"
#include "services/NReview.h"

namespace game {

void RegisterDrinkTypes() {
    using engine::TypeRegistry;
    // TypeRegistry::Add is given just the type, so what a component offers by name is set in its
    // own Reflect.
    TypeRegistry::Add<MainMenu>();
    TypeRegistry::Add<Controller>();
    TypeRegistry::Add<BtnBG>();
    TypeRegistry::Add<BeverageSetting>();
    TypeRegistry::Add<Glass>();
    TypeRegistry::Add<ViewGlasses>();
    TypeRegistry::Add<ClickSpriteImage>();
    TypeRegistry::Add<Fizz>();
    TypeRegistry::Add<JuiceOption>();
    TypeRegistry::Add<AccleSecond>();
    TypeRegistry::Add<GrivityControl>();
    TypeRegistry::Add<Accle>();
    TypeRegistry::Add<Gyro>();
    TypeRegistry::Add<BubbleGravity>();
    TypeRegistry::Add<ForceBottleCollider>();
    TypeRegistry::Add<BottleColliderScale>();
    TypeRegistry::Add<PhysicCollider>();
    TypeRegistry::Add<VisibleObject>();
    TypeRegistry::Add<SetSpriteScreenIpad>();
    TypeRegistry::Add<Menus>();
    TypeRegistry::Add<Mixer>();
    TypeRegistry::Add<ShakeRefill>();
    TypeRegistry::Add<services::NReview>();

    // The lambda captures nothing, so it stays valid after this function returns. A listed type
    // that gains another static must restore it in its ResetStatics, or the old value survives a
    // process reset.
    engine::AddProcessResetHook("game.drink", [] {
        Controller::ResetStatics();
        Fizz::ResetStatics();
        JuiceOption::ResetStatics();
        AccleSecond::ResetStatics();
        GrivityControl::ResetStatics();
        Accle::ResetStatics();
        Menus::ResetStatics();
        services::NReview::ResetStatics();
    });
}

}  // namespace game
