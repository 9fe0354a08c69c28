#pragma once
// Events with listeners: calls bound in data (a target object, a component type, an operation by
// name and a fixed argument) and listeners added in code. Invoke runs the bound calls first, in
// their order, then the code listeners in the order they were added. Listeners may add or remove
// listeners while it runs; the changes apply from the next Invoke.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Value.h"

namespace engine {

/// One call bound in data.
struct PersistentCall {
    Ref<SceneObject> target;
    std::string component;  // type name on the target ("Controller")
    std::string operation;  // public operation of that type ("PlayJuiceIndex")
    Value argument;         // fixed argument, or none
    bool dynamic = false;   // pass the event's own argument instead of `argument`

    /// Runs the call. Returns false (doing nothing) when the target is gone, lacks the component or
    /// operation, or the argument does not fit.
    bool Invoke(const Value* eventArgument = nullptr) const;
};

namespace event_detail {
inline Value ToValue(int v) { return Value::Int(v); }
inline Value ToValue(float v) { return Value::Float(v); }
inline Value ToValue(bool v) { return Value::Bool(v); }
inline Value ToValue(const std::string& v) { return Value::Text(v); }
inline Value ToValue(Object* v) { return Value::ObjectRef(v); }
}  // namespace event_detail

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a code listener; returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
    }
    /// Removes the code listeners (the calls bound in data stay).
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto calls = persistent;  // copies: listeners may change the lists
        for (const auto& c : calls) {
            if constexpr (sizeof...(Args) == 1) {
                const Value v = event_detail::ToValue(args...);
                c.Invoke(&v);
            } else {
                c.Invoke(nullptr);
            }
        }
        const auto list = listeners_;
        for (const auto& [id, fn] : list) fn(args...);
    }

    /// The calls bound in data.
    std::vector<PersistentCall> persistent;

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

/// Bound calls are read and written as
///   {"target": {"ref": 5}, "component": "Controller", "operation": "SetBG",
///    "argument": {"int": 3} | {"float": 1.5} | {"bool": true} | {"text": "…"} | {"ref": 7}
///              | {"sprite": "name"} | {"asset": "name", "kind": "AudioClip"} | {"dynamic": true}}
/// and checked once the target resolves: the component must be on it, with that operation, taking
/// an argument of that kind.
template <>
struct FieldCodec<PersistentCall> {
    static constexpr const char* kind = "call";
    static void Read(const Json& j, PersistentCall& out, ReadContext& ctx);
    static Json Write(const PersistentCall& v, WriteContext& ctx);
    static void Copy(const PersistentCall& s, PersistentCall& d, CopyContext& ctx);
};

template <class... Args>
struct FieldCodec<Event<Args...>> {
    static constexpr const char* kind = "event";
    static void Read(const Json& j, Event<Args...>& out, ReadContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::Read(j, out.persistent, ctx);
    }
    static Json Write(const Event<Args...>& v, WriteContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::Write(v.persistent, ctx);
    }
    static void Copy(const Event<Args...>& s, Event<Args...>& d, CopyContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::Copy(s.persistent, d.persistent, ctx);
    }
};

/// Runs an operation by name on the first component of `typeName` on `target` (automation `call`,
/// the button core). Returns false with `error` set when it cannot.
bool InvokeOperation(SceneObject* target, const std::string& typeName, const std::string& operation,
                     const Value& argument, std::string* error = nullptr);

}  // namespace engine
