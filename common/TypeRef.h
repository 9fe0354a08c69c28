#pragma once
// A component type named in data: the name is stored, the registered type is looked up when the
// value is loaded.

#include <string>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"

namespace common {

/// Names a registered type; stored in data files as the name's text (or null for none).
struct TypeRef {
    /// The referenced type's name (short or full, as the type registry knows them).
    std::string _ref;
    /// The type found for `_ref` when the value was loaded; none for an empty or unknown name.
    const engine::TypeInfo* _type = nullptr;

    /// The type found, or none.
    const engine::TypeInfo* Type() const { return _type; }
    /// Sets the name and looks the type up at once (as loading does).
    void Set(std::string name);
    /// Looks `_ref` up; an unknown, non-empty name logs one warning and leaves no type.
    void OnAfterDeserialize();
    /// The type's full name, or "(None)".
    std::string ToString() const;
};

}  // namespace common

/// Read from "Name", {"_ref": "Name"} or null; written as the name (null when empty).
template <>
struct engine::FieldCodec<common::TypeRef> {
    static constexpr const char* kind = "TypeRef";
    static void Read(const Json& j, common::TypeRef& out, ReadContext& ctx);
    static Json Write(const common::TypeRef& v, WriteContext& ctx);
    static void Copy(const common::TypeRef& s, common::TypeRef& d, CopyContext&) { d = s; }
};
