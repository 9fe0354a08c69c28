/*
 * Converts the editable colour values to and from their stored form, and the swap list into a
 * fixed map. The codec for the shared pointer maps null to JSON null and otherwise delegates to
 * the record's own codec. Which pointers share a record is not stored: each non-null read makes a
 * new one.
 */
#include "colormatrix/ColorMatrixData.h"

namespace CM {

Mat4x4::SwapType::Map ColorMatrixData::SwapMap() const {
    Mat4x4::SwapType::Map map = Mat4x4::SwapType::RGB;
    // A short list overrides only the first channels, {2, 1} giving 2, 1, 2; entries past the
    // third are ignored.
    for (size_t i = 0; i < 3 && i < Swap.size(); ++i) map[i] = Swap[i];
    return map;
}

void ColorMatrixData::Reflect(engine::TypeBuilder<ColorMatrixData>& t) {
    t.Field("Ratio", &ColorMatrixData::Ratio)
        .Field("Saturation", &ColorMatrixData::Saturation)
        .Field("Lightness", &ColorMatrixData::Lightness)
        .Field("HueRotation", &ColorMatrixData::HueRotation)
        .Field("SwapRatio", &ColorMatrixData::SwapRatio)
        .Field("Swap", &ColorMatrixData::Swap)
        .Field("Inversion", &ColorMatrixData::Inversion)
        .Field("Matrices", &ColorMatrixData::Matrices)
        .Field("Range", &ColorMatrixData::Range);
}

}  // namespace CM

namespace engine {

void FieldCodec<std::shared_ptr<CM::ColorMatrixData>>::Read(const Json& j,
                                                            std::shared_ptr<CM::ColorMatrixData>& out,
                                                            ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    // Filled before it replaces out, so other holders of the old record see no change.
    auto data = std::make_shared<CM::ColorMatrixData>();
    FieldCodec<CM::ColorMatrixData>::Read(j, *data, ctx);
    out = std::move(data);
}

Json FieldCodec<std::shared_ptr<CM::ColorMatrixData>>::Write(const std::shared_ptr<CM::ColorMatrixData>& v,
                                                             WriteContext& ctx) {
    if (!v) return nullptr;
    return FieldCodec<CM::ColorMatrixData>::Write(*v, ctx);
}

}  // namespace engine
