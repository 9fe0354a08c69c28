#pragma once
// Eases in data files are written by name ("OutBack"); an integer (the enumeration's value) is read too.

#include "engine/anim/Ease.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

/// Reads a name or an integer; writes the name.
template <>
struct FieldCodec<Ease> {
    static constexpr const char* kind = "ease";
    static void Read(const Json& j, Ease& out, ReadContext& ctx);
    static Json Write(const Ease& v, WriteContext&) { return EaseName(v); }
    static void Copy(const Ease& s, Ease& d, CopyContext&) { d = s; }
};

}  // namespace engine
