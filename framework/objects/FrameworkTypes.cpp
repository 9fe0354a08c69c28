#include "framework/objects/FrameworkTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/core/AnimatorRuntimeInfos.h"
#include "framework/core/CoreStatics.h"
#include "framework/core/GlobalSceneObjectReference.h"
#include "framework/core/VXAppStart.h"
#include "framework/objects/VXObject.h"
#include "framework/time/VXTime.h"

namespace VX {

void RegisterFrameworkTypes() {
    engine::TypeRegistry::Add<VXAppStart>();
    engine::TypeRegistry::Add<GlobalSceneObjectReference>();
    engine::TypeRegistry::Add<AnimatorRuntimeInfos>();
    engine::TypeRegistry::Add<VXTime>();
    engine::TypeRegistry::Add<VXObject>();

    RegisterCoreStatics();
    GlobalSceneObjectReference::RegisterStatics();
    VXTime::RegisterStatics();
}

}  // namespace VX
