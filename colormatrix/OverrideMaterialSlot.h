#pragma once
// The material slot of a graphic that the colour-matrix component draws through instead of a
// renderer (a UI image, or any renderer named as the override type).

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace CM {

/// The material the graphic draws with now (none when it has no slot or uses its default).
std::shared_ptr<engine::Material> GetOverrideMaterial(engine::Component* graphic);
/// Gives the graphic `material`; false when it has no material slot.
bool SetOverrideMaterial(engine::Component* graphic, std::shared_ptr<engine::Material> material);
/// The material the graphic draws with when it is given none.
std::shared_ptr<engine::Material> GetDefaultMaterial(engine::Component* graphic);

}  // namespace CM
