#pragma once
// Cross-fades between two elements of its scene object ("themes"): at Position 0 only Theme1
// shows, at 1 only Theme2; every other element collapses to the identity.

#include <string>
#include <vector>

#include "colormatrix/ColorMatrixPlugin.h"
#include "engine/core/Object.h"

namespace CM {

class ColorMatrixElement;

/// Watches Position every frame; when destroyed, every element shows fully again.
class ColorMatrixThemePlugin : public ColorMatrixPlugin {
  public:
    using ColorMatrixPlugin::AfterUpdate;
    using ColorMatrixPlugin::BeforeUpdate;
    using ColorMatrixPlugin::FindColorMatrix;

    /// The four values of getInfos().
    struct Infos {
        int Theme1;     ///< Index of the first theme
        float Weight1;  ///< 1 − Position
        int Theme2;     ///< Index of the second theme
        float Weight2;  ///< Position
    };

    /// Index of the element shown at Position 0.
    int Theme1 = 0;
    /// Index of the element shown at Position 1.
    int Theme2 = 0;
    /// Cross-fade position 0..1 (animations may drive it).
    float Position = 0;

    /// Finds the two theme elements; every element gets LocalRatio 0, Theme1 1.
    void Init();
    /// Position seen from the slot filled last: 0 the old theme, 1 the theme set last.
    float AbsPosition() const { return _from ? 1 - Position : Position; }
    void SetAbsPosition(float value) { Position = _from ? 1 - value : value; }
    /// Puts `cme` into the free slot without changing what shows; animating AbsPosition 0 → 1 then
    /// fades to it. An element that is none changes nothing.
    void SetTheme(ColorMatrixElement* cme);
    /// The element with that Index (nothing when there is none).
    void SetTheme(int index);
    /// The element with that name (nothing when there is none).
    void SetTheme(const std::string& name);
    /// The summed weight of the listed element indices (Theme1 counts 1 − Position, Theme2 Position).
    float GetActualValue(const std::vector<int>& activeThemeList) const;
    /// The weight of one element index (Theme1 wins when both slots hold it).
    float GetThemeValue(int index) const;
    /// (Theme1, 1 − Position, Theme2, Position).
    Infos getInfos() const { return {Theme1, 1 - Position, Theme2, Position}; }
    /// The elements found for the slots (none when missing).
    ColorMatrixElement* Theme1Element() const { return _theme1.get(); }
    ColorMatrixElement* Theme2Element() const { return _theme2.get(); }

    /// Sets the elements' LocalRatio for the cross-fade.
    void BeforeUpdate() override;
    /// Authoring time only: re-initialises the theme conditions below it.
    void AfterUpdate() override;
    /// The nearest ancestor whose component has a theme plugin.
    CM::ColorMatrix* FindInheritColorMatrix() override;
    std::string EditorTitle() const override { return "Theme"; }

    /// Init() before the first frame.
    void Start() override { Init(); }
    /// Asks the component to recompute when Position changed.
    void Update() override;
    /// Every element of the object gets LocalRatio 1.
    void OnDestroy() override;

    /// Stored fields: Theme1, Theme2, Position.
    static void Reflect(engine::TypeBuilder<ColorMatrixThemePlugin>& t);

  private:
    void SetAllLocalRatios(float ratio) const;

    bool _from = true;
    engine::Ref<ColorMatrixElement> _theme1;
    engine::Ref<ColorMatrixElement> _theme2;
    float _lastPosition = -1;
    bool _initRequired = false;
};

/// The nearest ancestor of `from` (its parent first) whose colour-matrix component has a plugin of
/// exactly the type `pluginType`, or none.
CM::ColorMatrix* FindThemedAncestor(const engine::SceneObject* from, const std::type_info& pluginType);

}  // namespace CM
