#pragma once
// What the type registry knows of one type: its names, its base, how to make one, its stored
// fields and its public operations (in declaration order).

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/reflect/Contexts.h"
#include "engine/reflect/Value.h"

namespace engine {

class Component;

/// One stored field. Functions take the owning object as void* (a T* for the field's type T).
struct FieldInfo {
    std::string name;
    std::string kind;  // "int", "float", "reference", "list", "Sprite", …
    std::function<void(void* owner, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* owner, WriteContext& ctx)> write;
    std::function<void(const void* from, void* to, CopyContext& ctx)> copy;
};

/// One public operation callable by name (button bindings, the button core, automation `call`).
struct OperationInfo {
    std::string name;
    ArgKind argument = ArgKind::None;
    /// For Object and Asset arguments: the expected type ("SceneObject", "Sprite", a component name).
    std::string argumentType;
    const struct TypeInfo* declaredBy = nullptr;
    /// Calls it on `target` (which must be of the declaring type) with `value` converted to the
    /// argument; returns false, doing nothing, if `value` cannot be converted.
    std::function<bool(Component& target, const Value& value)> invoke;
};

struct TypeInfo {
    std::string name;      // the class name without namespace: "Controller"
    std::string fullName;  // with namespace: "VX::VXTime"
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;  // the registered base, or none
    bool isComponent = false;
    /// Makes a new instance (components only).
    std::function<std::unique_ptr<Component>()> create;
    /// Own fields and operations, in declaration order (the base's are on the base).
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    /// A field by name, here or on a base.
    const FieldInfo* FindField(const std::string& fieldName) const;
    /// An operation by name, here or on a base (the most derived declaration wins).
    const OperationInfo* FindOperation(const std::string& operationName) const;
    /// Every field, the base's first (worked out once, on first use after registration).
    const std::vector<const FieldInfo*>& AllFields() const;
    /// Whether this type is `other` or derives from it.
    bool IsA(const TypeInfo* other) const;

private:
    mutable std::vector<const FieldInfo*> allFields_;
    mutable bool allFieldsReady_ = false;
};

}  // namespace engine
