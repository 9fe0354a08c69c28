#pragma once
// Sending one event to an object: every enabled component of it that implements the handler
// interface, in component order. A handler that destroys things is safe: each receiver is looked
// up again before its call.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::ui_events {

/// Whether `o` has an enabled component implementing H.
template <class H>
bool HasHandler(const SceneObject* o) {
    if (!o || !IsAlive(o) || !o->activeInHierarchy()) return false;
    for (const auto& c : o->components()) {
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

/// The first of `start` and its ancestors that has a handler H, or none.
template <class H>
SceneObject* GetEventHandler(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->parent()) {
        if (HasHandler<H>(o)) return o;
    }
    return nullptr;
}

/// Calls `call(H&)` on every handler H of `target`; returns whether there was one.
template <class H, class F>
bool Execute(SceneObject* target, F&& call) {
    if (!target || !IsAlive(target)) return false;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components()) {
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
    }
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
    }
    return !receivers.empty();
}

/// Sends to the first handler up from `start`; returns the object that took it, or none.
template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* start, F&& call) {
    SceneObject* target = GetEventHandler<H>(start);
    if (target) Execute<H>(target, call);
    return target;
}

}  // namespace engine::ui_events
