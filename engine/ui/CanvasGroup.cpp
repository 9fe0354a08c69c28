/*
 * Combines the settings of the enabled groups met on the way from an object up through its
 * parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject* object) {
    Effect e;
    for (const SceneObject* o = object; o; o = o->parent()) {
        bool stop = false;
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            // Two nested groups at 0.5 give 0.25; with no group the defaults stand.
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            // Only noted here, so the other groups on this same object still count before the walk
            // ends.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return e;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
