/*
 * Reads and edits the values of one colour effect and generates its matrix from them. The plain
 * getters pass through Values, which falls back to defaults, and the setters through Editable,
 * which returns null when the edit is not allowed or there is nothing to edit. Setters leave the
 * matrix as it was, so UpdateMatrix has to run before Matrix() shows a change. EnsureStoredSet
 * gives a new element a set to work on.
 */
#include "colormatrix/ColorMatrixElement.h"

#include "colormatrix/RangeRatio.h"

namespace CM {
namespace {
// One constant record for all elements, so Values can return a reference that stays valid.
const ColorMatrixData& Defaults() {
    static const ColorMatrixData defaults;
    return defaults;
}
}  // namespace

const ColorMatrixData& ColorMatrixElement::Values() const {
    return MatrixData && MatrixData->Data ? *MatrixData->Data : Defaults();
}

ColorMatrixData* ColorMatrixElement::Editable() {
    return CanSet() && MatrixData && MatrixData->Data ? MatrixData->Data.get() : nullptr;
}

void ColorMatrixElement::SetRatio(float v) {
    if (auto* d = Editable()) d->Ratio = v;
}
void ColorMatrixElement::SetHueRotation(float v) {
    if (auto* d = Editable()) d->HueRotation = v;
}
void ColorMatrixElement::SetSaturation(float v) {
    if (auto* d = Editable()) d->Saturation = v;
}
void ColorMatrixElement::SetLightness(float v) {
    if (auto* d = Editable()) d->Lightness = v;
}
void ColorMatrixElement::SetInversion(bool v) {
    if (auto* d = Editable()) d->Inversion = v;
}
void ColorMatrixElement::SetSwapRatio(float v) {
    if (auto* d = Editable()) d->SwapRatio = v;
}

std::vector<int32_t>& ColorMatrixElement::Swap() {
    if (MatrixData && MatrixData->Data) return MatrixData->Data->Swap;
    static std::vector<int32_t> none;  // no set: a scratch list nobody reads
    // The list is shared by all elements, so anything an earlier caller put in is dropped.
    none.clear();
    return none;
}

void ColorMatrixElement::SetSwap(std::vector<int32_t> v) {
    if (auto* d = Editable()) d->Swap = std::move(v);
}

engine::Color ColorMatrixElement::RangeColor() const {
    const engine::Vector4& r = Values().Range;
    return {r.x, r.y, r.z, r.w};
}

void ColorMatrixElement::SetRangeColor(engine::Color c) {
    // c.a is ignored: the fourth place holds the packed range parameters, which a plain opacity
    // would overwrite.
    if (auto* d = Editable()) d->Range = {c.r, c.g, c.b, d->Range.w};
}

engine::Vector2 ColorMatrixElement::RangeRatio() const {
    return UnpackRangeRatio(Values().Range.w);
}

void ColorMatrixElement::SetRangeRatio(engine::Vector2 ratio) {
    if (auto* d = Editable()) d->Range.w = PackRangeRatio(ratio);
}

std::vector<SubMatrix>& ColorMatrixElement::CustomMatrices() {
    if (MatrixData && MatrixData->Data) return MatrixData->Data->Matrices;
    static std::vector<SubMatrix> none;
    none.clear();
    return none;
}

void ColorMatrixElement::SetCustomMatrices(std::vector<SubMatrix> v) {
    if (auto* d = Editable()) d->Matrices = std::move(v);
}

void ColorMatrixElement::UpdateMatrix(const Mat4x4* parent) {
    if (!MatrixData) {
        // The parent is not applied in this case.
        _matrix = Mat4x4();
        return;
    }
    _matrix = MatrixData->GenMatrix(parent);
    if (LocalRatio < 1) _matrix.Ratio(LocalRatio);
}

void ColorMatrixElement::EnsureStoredSet() {
    if (MatrixData) return;
    // Own values that are already present are kept, and later edits through the set change this
    // same record.
    if (!_localData) _localData = std::make_shared<ColorMatrixData>();
    MatrixData = std::make_shared<ScriptableColorMatrix>(_localData);
}

std::string ColorMatrixElement::EditorTitle() const {
    const engine::Vector4& r = Values().Range;
    // A given name wins. Without one, range (1, 0.5, 0, 0) reads "Matrix (1.000000, 0.500000,
    // 0.000000, 0.000000)", and a zero range leaves the title empty.
    if (NameInInspector.empty() && r != engine::Vector4(0)) {
        return "Matrix (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.z) +
               ", " + std::to_string(r.w) + ")";
    }
    return NameInInspector;
}

void ColorMatrixElement::CopyToLocalData() {
    // A clone, so later edits of the set do not reach the element's own values.
    if (MatrixData && MatrixData->Data) _localData = MatrixData->Data->Clone();
}

void ColorMatrixElement::Reflect(engine::TypeBuilder<ColorMatrixElement>& t) {
    t.Field("_index", &ColorMatrixElement::_index)
        .Field("IsLocal", &ColorMatrixElement::IsLocal)
        .Field("MatrixData", &ColorMatrixElement::MatrixData)
        .Field("_localData", &ColorMatrixElement::_localData)
        .Field("NameInInspector", &ColorMatrixElement::NameInInspector);
}

}  // namespace CM
