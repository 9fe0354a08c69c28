/*
 * Ties a slider to the hue of one colour-matrix element and keeps that hue in a file. Awake gets
 * the element; Start restores the stored hue, then attaches the listener and starts the save loop.
 * Changes pass through ValueChangeCheck, which applies them and raises _updateRequired;
 * SaveRoutine later sees the flag and writes the hue.
 */
#include "common/skin/SkinUI.h"

#include <cmath>

#include "colormatrix/ColorMatrixTypes.h"
#include "common/Storage.h"
#include "engine/reflect/TypeRegistry.h"

namespace common {

void SkinUI::Awake() {
    if (CM::ColorMatrix* cm = GetComponent<CM::ColorMatrix>()) _matrixElement = cm->Matrix(kElement, false);
}

void SkinUI::Start() {
    if (const std::optional<Skin> skin = Storage::ReadJsonFile<Skin>(kFile)) {
        ValueChangeCheck(skin->Hue);
        // Not listening yet: this does not come back to ValueChangeCheck.
        if (engine::Slider* slider = Slider.get()) slider->setValue(skin->Hue);
    }
    if (engine::Slider* slider = Slider.get()) {
        engine::Ref<SkinUI> self(this);
        // Remembered apart from Slider so that OnDestroy removes the listener from the slider it
        // was added to, even if Slider has since been changed.
        _listening = slider;
        _listener = slider->onValueChanged.AddListener([self](float value) {
            if (SkinUI* skin = self.get()) skin->ValueChangeCheck(value);
        });
    }
    StartCoroutine(SaveRoutine());
}

void SkinUI::OnDestroy() {
    if (engine::Slider* slider = _listening.get()) slider->onValueChanged.RemoveListener(_listener);
}

void SkinUI::ValueChangeCheck(float value) {
    // A value that is not a number would be written as text the next run cannot read as a hue.
    if (!std::isfinite(value)) return;
    _lastValue = value;
    if (_matrixElement) _matrixElement->SetHueRotation(value);
    _updateRequired = true;
}

float SkinUI::CurrentHue() const {
    // With no element, or one without a target, the last accepted value stands in.
    return _matrixElement && _matrixElement->Target() ? _matrixElement->HueRotation() : _lastValue;
}

engine::Coroutine SkinUI::SaveRoutine() {
    for (;;) {
        // However many changes arrive between two looks, they cost one save, of the latest hue.
        if (_updateRequired) {
            Save(CurrentHue());
            _updateRequired = false;
        }
        co_await engine::WaitForSeconds{kSaveInterval};
    }
}

void SkinUI::Save(float hueValue) {
    Skin skin = Storage::ReadJsonFile<Skin>(kFile).value_or(Skin{});
    skin.Hue = hueValue;
    Storage::SaveJsonFileSoon(kFile, skin);  // the syncs would hold up the frame
}

void SkinUI::Reflect(engine::TypeBuilder<SkinUI>& t) {
    t.Field("Slider", &SkinUI::Slider)
        .Operation("ValueChangeCheck", &SkinUI::ValueChangeCheck)
        .Operation("Save", &SkinUI::Save);
}

void RegisterSkinTypes() {
    CM::RegisterColorMatrixTypes();
    engine::TypeRegistry::Add<SkinUI::Skin>();
    engine::TypeRegistry::Add<SkinUI>();
}

}  // namespace common
