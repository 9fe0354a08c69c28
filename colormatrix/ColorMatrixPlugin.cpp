/*
 * Looks up the elements beside a plugin by index or by name.
 */
#include "colormatrix/ColorMatrixPlugin.h"

#include "colormatrix/ColorMatrixElement.h"
#include "colormatrix/ElementOrder.h"

namespace CM {

ColorMatrixElement* ColorMatrixPlugin::FindColorMatrix(int index) const {
    // Nothing here requires indices to be unique; among equal ones the first in sorted order wins.
    for (ColorMatrixElement* e : SortedElements(sceneObject())) {
        if (e->Index() == index) return e;
    }
    return nullptr;
}

ColorMatrixElement* ColorMatrixPlugin::FindColorMatrix(const std::string& name) const {
    for (ColorMatrixElement* e : sceneObject()->GetComponents<ColorMatrixElement>()) {
        if (e->NameInInspector == name) return e;
    }
    return nullptr;
}

int ColorMatrixPlugin::FindColorMatrixIndex(const std::string& name) const {
    const ColorMatrixElement* e = FindColorMatrix(name);
    // -1 is also the starting index of an element, so it does not prove that the name is missing.
    return e ? e->Index() : -1;
}

void ColorMatrixPlugin::Reflect(engine::TypeBuilder<ColorMatrixPlugin>& t) {
    t.Field("_index", &ColorMatrixPlugin::_index);
}

}  // namespace CM
