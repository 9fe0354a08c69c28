#pragma once
// A stored matrix set: one ColorMatrixData that several elements may share, turned into a matrix
// by GenMatrix.
//
// In data files a set is either written inline, {"Data": {…}} (it belongs to the one field that
// holds it; a copied object gets a copy), or named, "SkinHue" (loaded once from
// assets/colormatrix/SkinHue.json, which holds the same {"Data": {…}}, and shared by every field
// that names it).

#include <memory>
#include <string>

#include "colormatrix/ColorMatrixData.h"
#include "colormatrix/Mat4x4.h"
#include "engine/core/Asset.h"
#include "engine/reflect/FieldCodec.h"

namespace CM {

/// A data asset; a named one comes from the resource catalogue, an unnamed one from its owner.
class ScriptableColorMatrix : public engine::Asset {
  public:
    /// The resource-catalogue kind of named sets.
    static constexpr const char* kAssetKind = "ScriptableColorMatrix";

    /// The values; may be none.
    std::shared_ptr<ColorMatrixData> Data;

    ScriptableColorMatrix() = default;
    /// A set around `data` (shared, not copied).
    explicit ScriptableColorMatrix(std::shared_ptr<ColorMatrixData> data) : Data(std::move(data)) {}

    /// The matrix of the values, built on a clone of `inherit` (or the identity with [3,3] = 0):
    /// weighted extra matrices in list order, saturation, lightness, hue (about the grey axis),
    /// swap, inversion; then the range column; then the overall ratio.
    Mat4x4 GenMatrix(const Mat4x4* inherit) const;
    /// A new, unnamed set with a deep copy of Data (none stays none).
    std::shared_ptr<ScriptableColorMatrix> Clone() const;
    /// Exactly equal values and sub-matrices; the ranges within a squared distance below 1e-10.
    bool Equals(const ScriptableColorMatrix& other) const;

    /// A named set from assets/colormatrix/<name>.json, or none (with one log line) when the name is
    /// not a plain file name or the file is missing or unreadable. Used by the catalogue's loader.
    static std::shared_ptr<ScriptableColorMatrix> LoadNamed(const std::string& name);
};

}  // namespace CM

/// Stored as null, a name (shared, from the catalogue) or {"Data": {…}} (owned; copied with its object).
template <>
struct engine::FieldCodec<std::shared_ptr<CM::ScriptableColorMatrix>> {
    static constexpr const char* kind = "ScriptableColorMatrix";
    static void Read(const Json& j, std::shared_ptr<CM::ScriptableColorMatrix>& out, ReadContext& ctx);
    static Json Write(const std::shared_ptr<CM::ScriptableColorMatrix>& v, WriteContext& ctx);
    static void Copy(const std::shared_ptr<CM::ScriptableColorMatrix>& s,
                     std::shared_ptr<CM::ScriptableColorMatrix>& d, CopyContext&);
};
