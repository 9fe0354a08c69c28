/*
 * Copies numbered flag and position fields into the animation plugins of the same scene object.
 * Awake fixes the list of plugins, and Update walks it together with the fields; the plugins then
 * react to the new Position in their own Update. A sixth pair would need both arrays and the loop
 * limit enlarged and new entries in Reflect.
 */
#include "colormatrix/ColorMatrixReelAnimationPlugin.h"

#include "colormatrix/ColorMatrixAnimationPlugin.h"
#include "colormatrix/ElementOrder.h"

namespace CM {

void ColorMatrixReelAnimationPlugin::Awake() {
    _animations.clear();
    // Slots are ranks, not Index values: plugins with Index 3, 7 and 9 become 0, 1 and 2.
    for (ColorMatrixAnimationPlugin* a : SortedByIndex<ColorMatrixAnimationPlugin>(sceneObject()))
        _animations.emplace_back(a);
}

void ColorMatrixReelAnimationPlugin::Update() {
    const bool active[5] = {AnimationIsActive0, AnimationIsActive1, AnimationIsActive2, AnimationIsActive3,
                            AnimationIsActive4};
    const float position[5] = {AnimationPosition0, AnimationPosition1, AnimationPosition2, AnimationPosition3,
                               AnimationPosition4};
    for (size_t n = 0; n < 5 && n < _animations.size(); ++n) {
        ColorMatrixAnimationPlugin* a = _animations[n].get();
        // A plugin that is gone keeps its slot, so the others keep their numbers.
        if (!active[n] || !a) continue;
        a->IsActive = true;
        a->Position = position[n];
    }
}

void ColorMatrixReelAnimationPlugin::Reflect(engine::TypeBuilder<ColorMatrixReelAnimationPlugin>& t) {
    using P = ColorMatrixReelAnimationPlugin;
    t.Base<ColorMatrixPlugin>()
        .Field("AnimationIsActive0", &P::AnimationIsActive0)
        .Field("AnimationPosition0", &P::AnimationPosition0)
        .Field("AnimationIsActive1", &P::AnimationIsActive1)
        .Field("AnimationPosition1", &P::AnimationPosition1)
        .Field("AnimationIsActive2", &P::AnimationIsActive2)
        .Field("AnimationPosition2", &P::AnimationPosition2)
        .Field("AnimationIsActive3", &P::AnimationIsActive3)
        .Field("AnimationPosition3", &P::AnimationPosition3)
        .Field("AnimationIsActive4", &P::AnimationIsActive4)
        .Field("AnimationPosition4", &P::AnimationPosition4);
}

}  // namespace CM
