/*
 * Makes the colour-matrix module known to the engine in one call: its reflected types, the loader
 * for its asset kind, its shader, and a hook that restores its static state on a process reset.
 */
#include "colormatrix/ColorMatrixTypes.h"

#include "colormatrix/ColorMatrix.h"
#include "colormatrix/ColorMatrixAnimationPlugin.h"
#include "colormatrix/ColorMatrixColorToColorPlugin.h"
#include "colormatrix/ColorMatrixElement.h"
#include "colormatrix/ColorMatrixPlugin.h"
#include "colormatrix/ColorMatrixReelAnimationPlugin.h"
#include "colormatrix/ColorMatrixShader.h"
#include "colormatrix/ColorMatrixThemeConditionPlugin.h"
#include "colormatrix/ColorMatrixThemePlugin.h"
#include "colormatrix/ScriptableColorMatrix.h"
#include "colormatrix/SubMatrix.h"
#include "engine/core/ProcessState.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"

namespace CM {

void RegisterColorMatrixTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<SubMatrix>();
    TypeRegistry::Add<ColorMatrixData>();
    TypeRegistry::Add<ColorMatrixAnimationPlugin::AnimationKey>();
    TypeRegistry::Add<ColorMatrixElement>();
    TypeRegistry::Add<ColorMatrix>();
    // The plugin base is added ahead of the plugins whose Reflect names it as their base.
    TypeRegistry::Add<ColorMatrixPlugin>();
    TypeRegistry::Add<ColorMatrixThemePlugin>();
    TypeRegistry::Add<ColorMatrixThemeConditionPlugin>();
    TypeRegistry::Add<ColorMatrixAnimationPlugin>();
    TypeRegistry::Add<ColorMatrixColorToColorPlugin>();
    TypeRegistry::Add<ColorMatrixReelAnimationPlugin>();

    // Lets assets of this kind be loaded by name through Resources, which gets them back as plain
    // engine::Asset pointers.
    engine::Resources::SetAssetLoader(ScriptableColorMatrix::kAssetKind,
                                      [](const std::string& name) -> std::shared_ptr<engine::Asset> {
                                          return ScriptableColorMatrix::LoadNamed(name);
                                      });
    // Only the general form is registered here; VariantShader adds each variant when it is first
    // asked for.
    RegisterColorMatrixShader();
    // Static members outlive a process reset, so without this hook the refresh flag and the
    // replacement list would carry over into the next run.
    engine::AddProcessResetHook("colormatrix.statics", [] {
        ColorMatrix::InEditorRefreshGlobalCM = false;
        ColorMatrix::ShaderReplaceList.reset();
    });
}

}  // namespace CM
