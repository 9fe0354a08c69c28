#pragma once
// One drink button of the table view: a tap places drink `beverageIndex` on the table.

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BeverageBtn : public engine::Component {
public:
    /// Which drink of LandscapeController::beverageTemplateList it places (assigned at start-up).
    int32_t beverageIndex = 0;

    /// Places the drink through LandscapeController::Instance.
    void Deploy();

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<BeverageBtn>& t);
};

}  // namespace game
