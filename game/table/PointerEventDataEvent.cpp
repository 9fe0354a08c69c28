#include "game/table/PointerEventDataEvent.h"

namespace game {

// Ids count up from 1, so removing a listener does not free its id for a later one.
int PointerEventDataEvent::AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void PointerEventDataEvent::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void PointerEventDataEvent::RemoveAllListeners() { listeners_.clear(); }

void PointerEventDataEvent::Invoke(engine::PointerEventData& data) const {
    if (!persistent.empty()) {
        const engine::Value dragged = engine::Value::ObjectRef(data.pointerDrag.get());
        const auto calls = persistent;  // copies: listeners may change the lists
        for (const auto& c : calls) c.Invoke(&dragged);
    }
    if (listeners_.empty()) return;
    // Copied only after the bound calls ran: a listener they add is still called this time, while
    // one added by a code listener waits for the next Invoke.
    const auto list = listeners_;
    for (const auto& [id, fn] : list) fn(data);
}

}  // namespace game
