/*
 * Converts a colour matrix to and from JSON, going through a flat array of 16 floats in row order
 * in both directions.
 */
#include "colormatrix/Mat4x4Codec.h"

#include <array>

namespace engine {

void FieldCodec<CM::Mat4x4>::Read(const Json& j, CM::Mat4x4& out, ReadContext& ctx) {
    std::array<float, 16> values{};
    const bool rows = j.is_array() && j.size() == 4 && j[0].is_array();
    if (rows) {
        for (size_t r = 0; r < 4; ++r) {
            if (!codec_detail::ReadFloats(j[r], &values[r * 4], 4, ctx, "matrix row")) return;
        }
    } else if (!codec_detail::ReadFloats(j, values.data(), 16, ctx, "matrix (4 rows of 4 numbers)")) {
        return;
    }
    // Reached only when all 16 numbers were read, so a failed read leaves out untouched; the span
    // constructor keeps column 3, which the plain-matrix constructor clears.
    out = CM::Mat4x4(std::span<const float>(values));
}

Json FieldCodec<CM::Mat4x4>::Write(const CM::Mat4x4& v, WriteContext&) {
    const std::array<float, 16> values = v.ToRowMajor();
    Json rows = Json::array();
    for (size_t r = 0; r < 4; ++r) rows.push_back(codec_detail::WriteFloats(&values[r * 4], 4));
    return rows;
}

}  // namespace engine
