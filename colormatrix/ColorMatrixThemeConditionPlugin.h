#pragma once
// Shows one element of its scene object in proportion to how much the parent component currently
// shows any of the listed themes (element indices of the parent's theme plugin).

#include <vector>

#include "colormatrix/ColorMatrixPlugin.h"
#include "engine/core/Object.h"

namespace CM {

class ColorMatrixElement;
class ColorMatrixThemePlugin;

/// Finds its target and the parent's theme once, at start.
class ColorMatrixThemeConditionPlugin : public ColorMatrixPlugin {
  public:
    using ColorMatrixPlugin::BeforeUpdate;

    /// Finds the target element and the parent's theme plugin (once).
    void Init();
    /// The target's LocalRatio ← the parent theme's weight of the listed themes.
    void BeforeUpdate() override;
    /// The nearest ancestor whose component has a theme plugin.
    CM::ColorMatrix* FindInheritColorMatrix() override;
    std::string EditorTitle() const override { return "Theme condition"; }

    /// Element indices of the parent's themes under which the target shows.
    const std::vector<int>& ActiveConditions() const { return _activeConditions; }
    void SetActiveConditions(std::vector<int> conditions) { _activeConditions = std::move(conditions); }
    /// Index of the target element on this scene object.
    int SelectedMatrix() const { return _selectedMatrix; }
    void SetSelectedMatrix(int index) { _selectedMatrix = index; }
    /// What Init found (none when missing).
    ColorMatrixElement* Target() const { return _target.get(); }
    ColorMatrixThemePlugin* Theme() const { return _theme.get(); }

    /// Init() before the first frame.
    void Start() override { Init(); }
    /// No per-frame work.
    bool wantsFrameHooks() const override { return false; }

    /// Stored fields: _activeConditions, _selectedMatrix.
    static void Reflect(engine::TypeBuilder<ColorMatrixThemeConditionPlugin>& t);

  private:
    std::vector<int> _activeConditions;
    int _selectedMatrix = -1;
    engine::Ref<ColorMatrixElement> _target;
    engine::Ref<ColorMatrixThemePlugin> _theme;
};

}  // namespace CM
