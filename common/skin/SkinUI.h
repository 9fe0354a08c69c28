#pragma once
// The skin slider: its value is the hue rotation, in degrees, of the element named "Skin" of the
// colour-matrix component on the same scene object; the value is kept in the JSON file
// persistent-data-folder/Data/PlayerSkin ({"Hue":90}), written at most once per half second and
// only after a change.

#include <optional>

#include "colormatrix/ColorMatrix.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Slider.h"

namespace common {

/// Sits on the object whose ColorMatrix has the local element "Skin".
class SkinUI : public engine::Component {
  public:
    /// What the file "PlayerSkin" holds.
    struct Skin {
        /// Hue rotation in degrees.
        float Hue = 0;
        /// Stored field: Hue.
        static void Reflect(engine::TypeBuilder<Skin>& t) { t.Field("Hue", &Skin::Hue); }
    };

    /// The file's name in the storage folder.
    static constexpr const char* kFile = "PlayerSkin";
    /// The element recoloured.
    static constexpr const char* kElement = "Skin";
    /// Seconds (scaled) between two looks at whether to save.
    static constexpr float kSaveInterval = 0.5f;

    /// Set in the scene; its value is the hue rotation in degrees.
    engine::Ref<engine::Slider> Slider;

    /// The slider's change handler: the element's hue ← value (visible from the next frame); the
    /// value is saved by the next look of the save routine.
    void ValueChangeCheck(float value);
    /// Writes `hueValue` into the file, keeping any other member it has.
    void Save(float hueValue);
    /// Whether a change waits to be saved.
    bool UpdateRequired() const { return _updateRequired; }

    /// Finds the access object of the element "Skin".
    void Awake() override;
    /// Restores the stored hue, listens to the slider, starts the save routine.
    void Start() override;
    /// Stops listening to the slider.
    void OnDestroy() override;
    /// No per-frame work (the save routine is a timed routine).
    bool wantsFrameHooks() const override { return false; }

    /// Stored field: Slider. Operations: ValueChangeCheck, Save.
    static void Reflect(engine::TypeBuilder<SkinUI>& t);

  private:
    engine::Coroutine SaveRoutine();
    float CurrentHue() const;

    bool _updateRequired = false;
    std::optional<CM::ColorMatrix::API> _matrixElement;
    float _lastValue = 0;  // saved when there is no element to read the hue from
    engine::Ref<engine::Slider> _listening;
    int _listener = 0;
};

/// Registers SkinUI and everything it uses (the colour-matrix library included); call once at
/// start-up, again after a process reset.
void RegisterSkinTypes();

}  // namespace common
