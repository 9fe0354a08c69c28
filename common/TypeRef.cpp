/*
 * Pairs a type name with the registered type found for it; Read goes through Set, so the lookup
 * happens as the value is loaded. Write uses the name alone, so a name that found no type is still
 * written back unchanged.
 */
#include "common/TypeRef.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace common {

void TypeRef::Set(std::string name) {
    _ref = std::move(name);
    OnAfterDeserialize();
}

void TypeRef::OnAfterDeserialize() {
    _type = nullptr;
    if (_ref.empty()) return;
    _type = engine::TypeRegistry::Find(_ref);
    if (!_type) engine::Log::Warning("'" + _ref + "' was referenced but class type was not found.");
}

std::string TypeRef::ToString() const {
    return _type ? _type->fullName : "(None)";
}

}  // namespace common

namespace engine {

void FieldCodec<common::TypeRef>::Read(const Json& j, common::TypeRef& out, ReadContext& ctx) {
    if (j.is_null()) {
        out.Set("");
    } else if (j.is_string()) {
        out.Set(j.get<std::string>());
    } else if (j.is_object() && j.size() == 1 && j.contains("_ref") &&
               (j["_ref"].is_string() || j["_ref"].is_null())) {
        out.Set(j["_ref"].is_string() ? j["_ref"].get<std::string>() : "");
    } else {
        // An object with any member besides _ref also ends here, and out keeps its earlier value.
        ctx.Fail("expected a type name, found " + j.dump().substr(0, 80));
    }
}

Json FieldCodec<common::TypeRef>::Write(const common::TypeRef& v, WriteContext&) {
    if (v._ref.empty()) return nullptr;
    return v._ref;
}

}  // namespace engine
