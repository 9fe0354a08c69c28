#pragma once
// An event whose one argument is the pointer data of a drop. Code listeners get the pointer data
// itself; calls bound in a scene get their fixed argument, or, when marked dynamic, the object
// that was dragged (pointer data has no form a bound call can take).

#include <functional>
#include <utility>
#include <vector>

#include "engine/reflect/Event.h"
#include "engine/ui/PointerEventData.h"

namespace game {

class PointerEventDataEvent {
public:
    using Listener = std::function<void(engine::PointerEventData&)>;

    /// Adds a code listener; returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    /// Removes the code listeners (the calls bound in data stay).
    void RemoveAllListeners();
    size_t listenerCount() const { return listeners_.size(); }

    /// Runs the bound calls, then the code listeners, in their order.
    void Invoke(engine::PointerEventData& data) const;

    /// The calls bound in data.
    std::vector<engine::PersistentCall> persistent;

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace game

namespace engine {
/// Stored as the list of its bound calls, as any event.
template <>
struct FieldCodec<game::PointerEventDataEvent> {
    static constexpr const char* kind = "event";
    static void Read(const Json& j, game::PointerEventDataEvent& out, ReadContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::Read(j, out.persistent, ctx);
    }
    static Json Write(const game::PointerEventDataEvent& v, WriteContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::Write(v.persistent, ctx);
    }
    static void Copy(const game::PointerEventDataEvent& s, game::PointerEventDataEvent& d, CopyContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::Copy(s.persistent, d.persistent, ctx);
    }
};
}  // namespace engine
