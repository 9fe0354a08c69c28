#pragma once
// One placed decoration of a saved drink: which template, and where it was left on the glass.

#include <string>

#include "engine/core/Math.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct DecorationData {
    /// Name of the decoration's template in the resource catalogue.
    std::string name;
    /// Position relative to the glass's decoration layer when the drink was saved.
    engine::Vector3 localPos{0, 0, 0};
    /// Rotation in scene space when the drink was saved, as Euler angles in degrees.
    engine::Vector3 eulerAngles{0, 0, 0};

    static void Reflect(engine::TypeBuilder<DecorationData>& t);
};

}  // namespace game
