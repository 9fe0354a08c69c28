/*
 * Requests destruction only for objects still alive, so repeated or null calls are harmless.
 */
#include "framework/core/SafeDestroyExtension.h"

#include "engine/core/Object.h"

namespace VX {

void SafeDestroyExtension::SafeDestroy(engine::Object* obj, bool withUndo) {
    (void)withUndo;
    if (!engine::IsAlive(obj)) return;
    engine::Object::Destroy(obj);
}

}  // namespace VX
