/*
 * Drives the LocalRatio of one element from the themes of an ancestor's theme plugin. Init caches
 * both references, and BeforeUpdate then copies the summed weight of the listed themes across.
 */
#include "colormatrix/ColorMatrixThemeConditionPlugin.h"

#include "colormatrix/ColorMatrix.h"
#include "colormatrix/ColorMatrixElement.h"
#include "colormatrix/ColorMatrixThemePlugin.h"

namespace CM {

void ColorMatrixThemeConditionPlugin::Init() {
    _target = FindColorMatrix(_selectedMatrix);
    CM::ColorMatrix* parent = ParentColorMatrix.get();
    _theme = parent ? parent->GetComponent<ColorMatrixThemePlugin>() : nullptr;
}

void ColorMatrixThemeConditionPlugin::BeforeUpdate() {
    ColorMatrixElement* target = _target.get();
    const ColorMatrixThemePlugin* theme = _theme.get();
    // With parent themes 0 and 2 at Position 0.25, the conditions {2} give 0.25 and {0, 2} give 1.
    // If either reference is missing, LocalRatio keeps its last value.
    if (target && theme) target->LocalRatio = theme->GetActualValue(_activeConditions);
}

CM::ColorMatrix* ColorMatrixThemeConditionPlugin::FindInheritColorMatrix() {
    return FindThemedAncestor(sceneObject(), typeid(ColorMatrixThemePlugin));
}

void ColorMatrixThemeConditionPlugin::Reflect(engine::TypeBuilder<ColorMatrixThemeConditionPlugin>& t) {
    t.Base<ColorMatrixPlugin>()
        .Field("_activeConditions", &ColorMatrixThemeConditionPlugin::_activeConditions)
        .Field("_selectedMatrix", &ColorMatrixThemeConditionPlugin::_selectedMatrix)
        .Operation("Init", &ColorMatrixThemeConditionPlugin::Init);
}

}  // namespace CM
