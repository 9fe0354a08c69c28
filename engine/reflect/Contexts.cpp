/*
 * Carries faults, references and copies through reading, writing and cloning. While reading,
 * faults are noted with their place and references are queued, to be resolved in one pass once the
 * objects exist. While copying, Map fills a table that Lookup sorts when first needed.
 */
#include "engine/reflect/Contexts.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void ReadContext::Fail(const std::string& message) {
    const std::string p = place();
    faults_.push_back(p.empty() ? message : p + ": " + message);
}

std::string ReadContext::place() const {
    std::string out;
    for (const auto& s : places_) out += s;
    return out;
}

void ReadContext::DeferReference(const Json& ref, std::function<std::string(Object*)> assign) {
    // The place is stored as text now, because the segments have been popped by the time the
    // reference is resolved.
    deferred_.push_back(Deferred{ref, place(), std::move(assign)});
}

void ReadContext::ResolveDeferred() {
    // The list is moved out first, so an assign that defers another reference adds to a fresh list
    // and does not disturb this loop. Such additions wait for the next call.
    auto list = std::move(deferred_);
    deferred_.clear();
    for (auto& d : list) {
        std::string error;
        Object* o = nullptr;
        // A null reference is valid and reaches assign as none; only a failed lookup is a fault.
        if (!d.ref.is_null()) {
            o = ResolveReference(d.ref, error);
            if (!o) {
                faults_.push_back(d.place + ": " + (error.empty() ? "reference does not resolve" : error));
                continue;
            }
        }
        const std::string fault = d.assign(o);
        if (!fault.empty()) faults_.push_back(d.place + ": " + fault);
    }
}

Object* CopyContext::Lookup(const Object* original) const {
    // Sorts once after the last Map, so later lookups are plain binary searches.
    if (!sorted_) {
        std::sort(map_.begin(), map_.end());
        sorted_ = true;
    }
    auto it = std::lower_bound(map_.begin(), map_.end(), original,
                               [](const auto& entry, const Object* key) { return entry.first < key; });
    return (it != map_.end() && it->first == original) ? it->second : const_cast<Object*>(original);
}

Json WriteContext::WriteReference(const Object* object) {
    if (!object || !IsAlive(object)) return nullptr;
    if (auto* so = dynamic_cast<const SceneObject*>(object)) return Json{{"object", so->path()}};
    if (auto* c = dynamic_cast<const Component*>(object)) {
        const TypeInfo* t = TypeRegistry::Of(*c);
        return Json{{"object", c->sceneObject()->path()}, {"component", t ? t->name : "?"}};
    }
    return nullptr;
}

Json WriteContext::WriteAsset(const std::string& kind, const Asset* asset) {
    if (!asset) return nullptr;
    return Json{{kind, asset->name()}};
}

}  // namespace engine
