#pragma once
// The table's remove button: a drink over it, close to its centre, turns pink; leaving its trigger
// zone restores the drink's colour.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class RemoveBtnCollider : public engine::Component {
public:
    /// Every physics step a drink touches the zone: within 0.4 of the button it is tinted.
    void OnTriggerStay2D(engine::Collider2D* other) override;
    /// The drink leaves the zone: its colour comes back.
    void OnTriggerExit2D(engine::Collider2D* other) override;

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<RemoveBtnCollider>& t);
};

}  // namespace game
