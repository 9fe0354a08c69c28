#pragma once
// A drop target: a drop on this object runs its events (a plain one, then one with the pointer data).

#include "engine/core/Component.h"
#include "engine/reflect/Event.h"
#include "engine/ui/EventHandlers.h"
#include "game/table/PointerEventDataEvent.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class NDropCallBackAction : public engine::Component, public engine::IDropHandler {
public:
    /// Runs on every drop.
    engine::Event<> invokeMethod;
    /// Runs on every drop, after invokeMethod, with the drop's pointer data.
    PointerEventDataEvent pointerEventDataEvent;

    void OnDrop(engine::PointerEventData& data) override;

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<NDropCallBackAction>& t);
};

}  // namespace game
