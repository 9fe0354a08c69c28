#pragma once
// The creator's preview frame on tall, narrow screens: narrower and a little higher, so the glass
// keeps its room above the item panels.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SetPreviewSize : public engine::Component {
public:
    /// At a camera aspect of 0.5 or less: this frame's width becomes 500 and its local y 110.
    void Start() override;

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<SetPreviewSize>& t);
};

}  // namespace game
