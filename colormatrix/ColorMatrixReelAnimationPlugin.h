#pragma once
// Exposes up to five animation plugins of its scene object as plain fields, so that animation
// tracks (which set fields by name) can switch them on and move them.

#include <vector>

#include "colormatrix/ColorMatrixPlugin.h"
#include "engine/core/Object.h"

namespace CM {

class ColorMatrixAnimationPlugin;

/// Drives at most five animation plugins; a lowered flag leaves its plugin as it is.
class ColorMatrixReelAnimationPlugin : public ColorMatrixPlugin {
  public:
    /// Switches animation plugin 0 (by Index) on and gives it AnimationPosition0.
    bool AnimationIsActive0 = false;
    /// The position given to animation plugin 0 while its flag is raised.
    float AnimationPosition0 = 0;
    /// Switches animation plugin 1 (by Index) on and gives it AnimationPosition1.
    bool AnimationIsActive1 = false;
    /// The position given to animation plugin 1 while its flag is raised.
    float AnimationPosition1 = 0;
    /// Switches animation plugin 2 (by Index) on and gives it AnimationPosition2.
    bool AnimationIsActive2 = false;
    /// The position given to animation plugin 2 while its flag is raised.
    float AnimationPosition2 = 0;
    /// Switches animation plugin 3 (by Index) on and gives it AnimationPosition3.
    bool AnimationIsActive3 = false;
    /// The position given to animation plugin 3 while its flag is raised.
    float AnimationPosition3 = 0;
    /// Switches animation plugin 4 (by Index) on and gives it AnimationPosition4.
    bool AnimationIsActive4 = false;
    /// The position given to animation plugin 4 while its flag is raised.
    float AnimationPosition4 = 0;

    /// The driven animation plugins, by Index (fixed when the plugin is created).
    const std::vector<engine::Ref<ColorMatrixAnimationPlugin>>& Animations() const { return _animations; }
    std::string EditorTitle() const override { return "Reel animation"; }

    /// Collects the animation plugins of the object (once).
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
