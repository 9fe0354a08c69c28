#pragma once
// The editable values of one colour effect; a stored set turns them into a matrix.

#include <cstdint>
#include <memory>
#include <vector>

#include "colormatrix/Mat4x4.h"
#include "colormatrix/SubMatrix.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeBuilder.h"

namespace CM {

/// A plain record, owned by its stored set (through a shared pointer, as sets and elements share it).
struct ColorMatrixData {
    /// Overall strength: the finished matrix is blended toward identity by it.
    float Ratio = 1;
    /// Saturation factor (1 unchanged).
    float Saturation = 1;
    /// Added to red, green and blue.
    float Lightness = 0;
    /// Hue rotation in degrees.
    float HueRotation = 0;
    /// Weight of the channel swap.
    float SwapRatio = 0;
    /// Empty (no swap) or a channel map of three indices 0..2 (see Mat4x4::SwapType).
    std::vector<int32_t> Swap;
    /// Full colour inversion.
    bool Inversion = false;
    /// Extra matrices with their weights.
    std::vector<SubMatrix> Matrices;
    /// Range colour (x, y, z) and the packed range parameters (w).
    engine::Vector4 Range{0, 0, 0, 0};

    /// A deep copy: the same values, the sub-matrices copied, and a copy of the channel map too (a
    /// shared map would let a copied object change the original's colours).
    std::shared_ptr<ColorMatrixData> Clone() const { return std::make_shared<ColorMatrixData>(*this); }

    /// The channel map as Mat4x4 expects it; missing entries keep their own channel.
    Mat4x4::SwapType::Map SwapMap() const;

    /// Stored fields, by the names above.
    static void Reflect(engine::TypeBuilder<ColorMatrixData>& t);
};

}  // namespace CM

/// A record held by a shared pointer: null, or the record's fields. A copied object gets its own record.
template <>
struct engine::FieldCodec<std::shared_ptr<CM::ColorMatrixData>> {
    static constexpr const char* kind = "ColorMatrixData";
    static void Read(const Json& j, std::shared_ptr<CM::ColorMatrixData>& out, ReadContext& ctx);
    static Json Write(const std::shared_ptr<CM::ColorMatrixData>& v, WriteContext& ctx);
    static void Copy(const std::shared_ptr<CM::ColorMatrixData>& s, std::shared_ptr<CM::ColorMatrixData>& d,
                     CopyContext&) {
        d = s ? s->Clone() : nullptr;
    }
};
