#pragma once
// One named colour effect of a scene object: its stored set, the matrix generated from it last,
// and the guard on who may change the values (a shared set only through a one-shot permission).

#include <memory>
#include <string>
#include <vector>

#include "colormatrix/ColorMatrixData.h"
#include "colormatrix/Mat4x4.h"
#include "colormatrix/ScriptableColorMatrix.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeBuilder.h"

namespace CM {

/// Sits beside a ColorMatrix component, which collects, generates and merges its elements.
class ColorMatrixElement : public engine::Component {
  public:
    /// Extra strength: below 1 the generated matrix is blended toward identity once more (not stored).
    float LocalRatio = 1;
    /// The stored set belongs to this element alone and may be edited.
    bool IsLocal = true;
    /// The stored set; shared when not local.
    std::shared_ptr<ScriptableColorMatrix> MatrixData;
    /// The element's name; the component finds elements by it.
    std::string NameInInspector;

    /// Position among the elements of the scene object (orders the merge).
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    /// The matrix generated last (the identity with [3,3] = 0 before the first generation).
    const Mat4x4& Matrix() const { return _matrix; }
    void SetMatrix(const Mat4x4& matrix) { _matrix = matrix; }

    /// IsLocal, or the one-shot permission is raised.
    bool CanSet() const { return IsLocal || _setGlobal; }
    /// Raises or lowers the permission to edit a shared set.
    void SetGlobalEdit(bool v) { _setGlobal = v; }

    // The values of the stored set. Setters change nothing unless CanSet(); none regenerates the
    // matrix. Without a set (or a set without values) getters give a new record's defaults.
    /// Overall strength.
    float Ratio() const { return Values().Ratio; }
    void SetRatio(float v);
    /// Hue rotation in degrees.
    float HueRotation() const { return Values().HueRotation; }
    void SetHueRotation(float v);
    /// Saturation factor.
    float Saturation() const { return Values().Saturation; }
    void SetSaturation(float v);
    /// Offset on red, green and blue.
    float Lightness() const { return Values().Lightness; }
    void SetLightness(float v);
    /// Full inversion.
    bool Inversion() const { return Values().Inversion; }
    void SetInversion(bool v);
    /// Weight of the channel swap.
    float SwapRatio() const { return Values().SwapRatio; }
    void SetSwapRatio(float v);
    /// The channel map itself (not a copy): changing its entries changes the set.
    std::vector<int32_t>& Swap();
    void SetSwap(std::vector<int32_t> v);
    /// (Range.x, Range.y, Range.z, Range.w): the alpha reads the packed range parameters.
    engine::Color RangeColor() const;
    /// Writes Range.x, y, z from red, green and blue; the packed parameters stay.
    void SetRangeColor(engine::Color c);
    /// The two range parameters unpacked from Range.w.
    engine::Vector2 RangeRatio() const;
    void SetRangeRatio(engine::Vector2 ratio);
    /// The extra matrices themselves (not a copy).
    std::vector<SubMatrix>& CustomMatrices();
    void SetCustomMatrices(std::vector<SubMatrix> v);

    /// Regenerates Matrix() from the stored set on top of `parent` (none: the identity), then blends
    /// it by LocalRatio when that is below 1. Without a set: the identity with [3,3] = 0.
    void UpdateMatrix(const Mat4x4* parent);

    /// Gives the element a stored set when it has none: its own values (made with defaults when
    /// missing), shared between the element and the set. Runs when the element is created.
    void EnsureStoredSet();

    /// For an editor: the name, or "Matrix" and the range when the range is not zero.
    std::string EditorTitle() const;
    /// For an editor: copies the stored values into the element's own values.
    void CopyToLocalData();
    /// For an editor: drops the element's own values.
    void DropLocalData() { _localData.reset(); }
    /// The element's own values (none unless set in the scene or made at creation).
    const std::shared_ptr<ColorMatrixData>& LocalData() const { return _localData; }
    void SetLocalData(std::shared_ptr<ColorMatrixData> data) { _localData = std::move(data); }

    /// The creation step: EnsureStoredSet().
    void Awake() override { EnsureStoredSet(); }
    /// No per-frame work.
    bool wantsFrameHooks() const override { return false; }

    /// Stored fields: _index, IsLocal, MatrixData, _localData, NameInInspector.
    static void Reflect(engine::TypeBuilder<ColorMatrixElement>& t);

  private:
    const ColorMatrixData& Values() const;
    ColorMatrixData* Editable();

    int _index = -1;
    std::shared_ptr<ColorMatrixData> _localData;
    Mat4x4 _matrix;
    bool _setGlobal = false;
};

}  // namespace CM
