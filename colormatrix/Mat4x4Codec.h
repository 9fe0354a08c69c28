#pragma once
// How a colour matrix is stored in scene and template files: four rows of four numbers
// [[r0c0, r0c1, r0c2, r0c3], …, [r3c0, …, r3c3]]; sixteen numbers in a flat list, row by row, are
// read as well. All sixteen entries are kept, range data included.

#include "colormatrix/Mat4x4.h"
#include "engine/reflect/FieldCodec.h"

template <>
struct engine::FieldCodec<CM::Mat4x4> {
    static constexpr const char* kind = "Mat4x4";
    static void Read(const Json& j, CM::Mat4x4& out, ReadContext& ctx);
    static Json Write(const CM::Mat4x4& v, WriteContext& ctx);
    static void Copy(const CM::Mat4x4& s, CM::Mat4x4& d, CopyContext&) { d = s.Clone(); }
};
