#pragma once
// Exposes up to five animation plugins of its scene object as plain fields, so that animation
// tracks (which set fields by name) can switch them on and move them.

#include <vector>

#include "colormatrix/ColorMatrixPlugin.h"
#include "engine/core/Object.h"

namespace CM {

class ColorMatrixAnimationPlugin;

class ColorMatrixReelAnimationPlugin : public ColorMatrixPlugin {
public:
    bool AnimationIsActive0 = false;
    float AnimationPosition0 = 0;
    bool AnimationIsActive1 = false;
    float AnimationPosition1 = 0;
    bool AnimationIsActive2 = false;
    float AnimationPosition2 = 0;
    bool AnimationIsActive3 = false;
    float AnimationPosition3 = 0;
    bool AnimationIsActive4 = false;
    float AnimationPosition4 = 0;

    /// The driven animation plugins, by Index (fixed when the plugin is created).
    const std::vector<engine::Ref<ColorMatrixAnimationPlugin>>& Animations() const { return _animations; }
    std::string EditorTitle() const override { return "Reel animation"; }

    void Awake() override;
    /// Each raised flag n switches animation plugin n on and gives it position n; a lowered flag
    /// leaves that plugin as it is.
    void Update() override;

    /// Stored fields: the five AnimationIsActive / AnimationPosition pairs.
    static void Reflect(engine::TypeBuilder<ColorMatrixReelAnimationPlugin>& t);

private:
    std::vector<engine::Ref<ColorMatrixAnimationPlugin>> _animations;
};

}  // namespace CM
