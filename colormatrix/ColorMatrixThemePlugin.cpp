/*
 * Fades between two elements by writing LocalRatio on the elements of the scene object. Init
 * resolves the two slots, SetTheme refills them alternately, Update turns a moved Position into a
 * recomputation, and BeforeUpdate turns Position into ratios. The weights handed to condition
 * plugins come straight from Theme1, Theme2 and Position, so they do not depend on those ratios
 * being written first.
 */
#include "colormatrix/ColorMatrixThemePlugin.h"

#include "colormatrix/ColorMatrix.h"
#include "colormatrix/ColorMatrixElement.h"
#include "colormatrix/ColorMatrixThemeConditionPlugin.h"

namespace CM {

CM::ColorMatrix* FindThemedAncestor(const engine::SceneObject* from, const std::type_info& pluginType) {
    // The walk starts at the parent, so a theme plugin on `from` itself is not found. An ancestor
    // with a component but no such plugin is passed over.
    for (const engine::SceneObject* o = from ? from->parent() : nullptr; o; o = o->parent()) {
        CM::ColorMatrix* cm = o->GetComponent<CM::ColorMatrix>();
        if (cm && cm->HasPlugin(pluginType)) return cm;
    }
    return nullptr;
}

void ColorMatrixThemePlugin::SetAllLocalRatios(float ratio) const {
    for (ColorMatrixElement* e : sceneObject()->GetComponents<ColorMatrixElement>()) e->LocalRatio = ratio;
}

void ColorMatrixThemePlugin::Init() {
    _theme1 = FindColorMatrix(Theme1);
    _theme2 = FindColorMatrix(Theme2);
    SetAllLocalRatios(0);
    if (ColorMatrixElement* t = _theme1.get()) t->LocalRatio = 1;
}

void ColorMatrixThemePlugin::Update() {
    // _lastPosition starts at -1, so the first call asks for a recomputation even at Position 0.
    if (Position == _lastPosition) return;
    _lastPosition = Position;
    if (CM::ColorMatrix* cm = ColorMatrix.get()) cm->UpdateMatrix();
}

void ColorMatrixThemePlugin::BeforeUpdate() {
    // Clearing comes first, or an element that has left both slots would keep its old ratio. At
    // Position 0.25 the slots then get 0.75 and 0.25.
    SetAllLocalRatios(0);
    if (ColorMatrixElement* t = _theme1.get()) t->LocalRatio = 1 - Position;
    if (ColorMatrixElement* t = _theme2.get()) t->LocalRatio = Position;
}

void ColorMatrixThemePlugin::AfterUpdate() {
    if (!_initRequired) return;
    _initRequired = false;
    for (auto* condition : sceneObject()->GetComponentsInChildren<ColorMatrixThemeConditionPlugin>(true)) {
        if (condition->sceneObject() != sceneObject()) condition->Init();
    }
}

void ColorMatrixThemePlugin::OnDestroy() {
    // Otherwise the elements outside the fade would stay at the 0 that BeforeUpdate gave them.
    SetAllLocalRatios(1);
}

CM::ColorMatrix* ColorMatrixThemePlugin::FindInheritColorMatrix() {
    return FindThemedAncestor(sceneObject(), typeid(ColorMatrixThemePlugin));
}

void ColorMatrixThemePlugin::SetTheme(ColorMatrixElement* cme) {
    if (!cme) return;
    // Position jumps to the end where the refilled slot weighs 0, and flipping _from makes
    // AbsPosition read 0 there. The first call fills Theme2 at Position 0; the next fills Theme1
    // at Position 1, where AbsPosition is 1 - 1 = 0.
    if (_from) {
        Position = 0;
        Theme2 = cme->Index();
        _theme2 = cme;
    } else {
        Position = 1;
        Theme1 = cme->Index();
        _theme1 = cme;
    }
    _from = !_from;
}

void ColorMatrixThemePlugin::SetTheme(int index) {
    SetTheme(FindColorMatrix(index));
}

void ColorMatrixThemePlugin::SetTheme(const std::string& name) {
    SetTheme(FindColorMatrix(name));
}

float ColorMatrixThemePlugin::GetThemeValue(int index) const {
    if (index == Theme1) return 1 - Position;
    if (index == Theme2) return Position;
    return 0;
}

float ColorMatrixThemePlugin::GetActualValue(const std::vector<int>& activeThemeList) const {
    float sum = 0;
    // An index listed twice counts twice.
    for (const int index : activeThemeList) sum += GetThemeValue(index);
    return sum;
}

void ColorMatrixThemePlugin::Reflect(engine::TypeBuilder<ColorMatrixThemePlugin>& t) {
    t.Base<ColorMatrixPlugin>()
        .Field("Theme1", &ColorMatrixThemePlugin::Theme1)
        .Field("Theme2", &ColorMatrixThemePlugin::Theme2)
        .Field("Position", &ColorMatrixThemePlugin::Position)
        .Operation("SetTheme",
                   static_cast<void (ColorMatrixThemePlugin::*)(int)>(&ColorMatrixThemePlugin::SetTheme))
        .Operation("SetThemeByName", static_cast<void (ColorMatrixThemePlugin::*)(const std::string&)>(
                                         &ColorMatrixThemePlugin::SetTheme))
        .Operation("Init", &ColorMatrixThemePlugin::Init);
}

}  // namespace CM
