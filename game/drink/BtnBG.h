#pragma once
// One button of the background chooser: its image's picture is the background it selects.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class TypeBuilder;
class Image;
}  // namespace engine

namespace game {

class BtnBG : public engine::Component {
  public:
    /// Its picture is the background this button selects.
    engine::Ref<engine::Image> image;
    /// Show the sun light with this background.
    bool isSunLight = false;
    /// Position in the controller's list (assigned when the backgrounds load).
    int32_t index = 0;

    /// Stores `index` under "btnBgsIndex" and applies this background through the controller.
    void SetBG();

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<BtnBG>& t);
};

}  // namespace game
