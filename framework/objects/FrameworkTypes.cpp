/*
 * Start-up registration in three groups: component types, drawable kinds whose colour can be
 * reached generically, and hooks for statics.
 */
#include "framework/objects/FrameworkTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "framework/core/AnimatorRuntimeInfos.h"
#include "framework/core/CoreStatics.h"
#include "framework/core/GlobalSceneObjectReference.h"
#include "framework/core/VXAppStart.h"
#include "framework/objects/GraphicColor.h"
#include "framework/objects/VXObject.h"
#include "framework/time/VXTime.h"

namespace VX {

void RegisterFrameworkTypes() {
    engine::TypeRegistry::Add<VXAppStart>();
    engine::TypeRegistry::Add<GlobalSceneObjectReference>();
    engine::TypeRegistry::Add<AnimatorRuntimeInfos>();
    engine::TypeRegistry::Add<VXTime>();
    engine::TypeRegistry::Add<VXObject>();

    // Kinds are matched with dynamic_cast, so registering the base class also covers every
    // drawable derived from it. Registration order is search order, so a kind added later for a
    // derived class would not be reached.
    GraphicColor::RegisterField<engine::Graphic, &engine::Graphic::color>();
    GraphicColor::RegisterField<engine::SpriteRenderer, &engine::SpriteRenderer::color>();

    RegisterCoreStatics();
    GlobalSceneObjectReference::RegisterStatics();
    VXTime::RegisterStatics();
}

}  // namespace VX
