/*
 * Forwards a component's queries to its owning scene object and its routine calls to the engine,
 * naming itself as their owner. The name and tag queries need an owner to be set.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return object_ ? object_->transform() : nullptr; }
const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On a dormant object only the flag changes; Engine::Wake reads it when it later syncs the
    // components.
    if (object_ && !object_->isDormant()) Engine::SyncEnabledState(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

CoroutineId Component::StartCoroutine(Coroutine routine) { return Engine::StartCoroutine(this, std::move(routine)); }
void Component::StopCoroutine(CoroutineId id) { Engine::StopCoroutine(this, id); }
void Component::StopAllCoroutines() { Engine::StopAllCoroutines(this); }

}  // namespace engine
