/*
 * Makes the local position, rotation and scale of Transform accessible by name through the type
 * registry.
 */
#include "engine/reflect/CoreTypes.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterCoreTypes() {
    // Further calls end here, so the properties are not added twice.
    if (TypeRegistry::Of<Transform>()) return;
    TypeRegistry::Add<Transform>();
    TypeBuilder<Transform> t(*TypeRegistry::Mutable(typeid(Transform)));
    t.Property<Vector3>("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .Property<Quaternion>("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
        .Property<Vector3>("localScale", &Transform::localScale, &Transform::setLocalScale);
}

}  // namespace engine
