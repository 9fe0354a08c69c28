/*
 * Binds the three values of a placed decoration to field names, so reflection can reach them.
 */
#include "game/custom/DecorationData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void DecorationData::Reflect(engine::TypeBuilder<DecorationData>& t) {
    t.Field("name", &DecorationData::name)
        .Field("localPos", &DecorationData::localPos)
        .Field("eulerAngles", &DecorationData::eulerAngles);
}

}  // namespace game
