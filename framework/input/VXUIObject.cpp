/*
 * Ties the colour copy kept by VXObject to the colour field of a drawable, in both directions.
 */
#include "framework/input/VXUIObject.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Graphic.h"

namespace VX {

void VXUIObject::Reflect(engine::TypeBuilder<VXUIObject>& t) {
    t.Base<VXObject>().Field("graphic", &VXUIObject::graphic);
}

engine::Graphic* VXUIObject::Graphic() {
    if (!graphic) graphic = GetComponent<engine::Graphic>();
    return graphic.get();
}

void VXUIObject::Awake() {
    TimeSpaceType(VX::TimeSpaceType::UI);
    AutoProjection(true);
    // Runs the first fill, which reaches SetLocalColor below and so looks up the drawable if none
    // is set.
    VXObject::Awake();
}

void VXUIObject::SetColor() {
    if (engine::Graphic* g = Graphic()) g->color = _Color;
}

void VXUIObject::SetLocalColor() {
    if (engine::Graphic* g = Graphic()) _Color = g->color;
}

}  // namespace VX
