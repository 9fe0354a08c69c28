/*
 * Registers `CopyFrom` as an operation and supplies the empty base body that derived components
 * override.
 */
#include "framework/input/VXButtonData.h"

#include "engine/reflect/TypeBuilder.h"

namespace VX {

void VXButtonData::Reflect(engine::TypeBuilder<VXButtonData>& t) {
    t.Operation("CopyFrom", &VXButtonData::CopyFrom);
}

void VXButtonData::CopyFrom(VXButtonData* model) {
    (void)model;
}

}  // namespace VX
