/*
 * Reads and writes one element's values through a handle that tolerates the element or the
 * component being gone. Getters forward to the element or fall back to a default or null. Setters
 * go through Write, which sets the element's edit permission for a single call and then marks the
 * component for an update.
 */
#include "colormatrix/ColorMatrix.h"

namespace CM {

ColorMatrix::API::API(ColorMatrix* cm, ColorMatrixElement* target, bool globalcm)
    : _cm(cm), _target(target), _globalcm(globalcm) {}

template <class F>
void ColorMatrix::API::Write(F&& write) {
    if (ColorMatrixElement* e = _target.get()) {
        // With _globalcm false the permission stays down, so only an element with IsLocal takes
        // the value. Lowering it again afterwards keeps later direct setters from changing a
        // shared set.
        e->SetGlobalEdit(_globalcm);
        write(*e);
        e->SetGlobalEdit(false);
    }
    // Set even when the element is gone or refused the value.
    if (ColorMatrix* cm = _cm.get()) cm->_updateRequired = true;
}

// An access object whose element is gone reads the values of a new record.
#define CM_API_VALUE(Type, Name, Default)                      \
    Type ColorMatrix::API::Name() const {                      \
        return _target ? _target->Name() : Type(Default);      \
    }                                                          \
    void ColorMatrix::API::Set##Name(Type v) {                 \
        Write([&](ColorMatrixElement& e) { e.Set##Name(v); }); \
    }

CM_API_VALUE(float, Ratio, ColorMatrixData().Ratio)
CM_API_VALUE(float, HueRotation, ColorMatrixData().HueRotation)
CM_API_VALUE(float, Saturation, ColorMatrixData().Saturation)
CM_API_VALUE(float, Lightness, ColorMatrixData().Lightness)
CM_API_VALUE(bool, Inversion, ColorMatrixData().Inversion)
CM_API_VALUE(float, SwapRatio, ColorMatrixData().SwapRatio)
CM_API_VALUE(engine::Color, RangeColor, engine::Color(0, 0, 0, 0))
CM_API_VALUE(engine::Vector2, RangeRatio, engine::Vector2(0, 0))

#undef CM_API_VALUE

std::vector<int32_t>* ColorMatrix::API::Swap() const {
    ColorMatrixElement* e = _target.get();
    // Without values the element would return its shared scratch list, so the answer is null
    // instead. Edits made through the pointer bypass Write and do not set _updateRequired.
    return e && e->MatrixData && e->MatrixData->Data ? &e->Swap() : nullptr;
}

void ColorMatrix::API::SetSwap(std::vector<int32_t> v) {
    Write([&](ColorMatrixElement& e) { e.SetSwap(std::move(v)); });
}

std::vector<SubMatrix>* ColorMatrix::API::CustomMatrices() const {
    ColorMatrixElement* e = _target.get();
    return e && e->MatrixData && e->MatrixData->Data ? &e->CustomMatrices() : nullptr;
}

void ColorMatrix::API::SetCustomMatrices(std::vector<SubMatrix> v) {
    Write([&](ColorMatrixElement& e) { e.SetCustomMatrices(std::move(v)); });
}

}  // namespace CM
