#pragma once
// The one registry of component and record types. Each type registers once, through its own
// `static void Reflect(TypeBuilder<T>&)`; a module's registration function adds its types:
//
//   void RegisterDrinkTypes() {
//       TypeRegistry::Add<Controller>();
//       TypeRegistry::Add<Glass>();
//   }
//
// Scene files, button bindings by operation name and the button core's class-and-operation lookup
// all go through here.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace engine {

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    /// Registers T (and nothing happens if it already is). T may have
    /// `static void Reflect(TypeBuilder<T>&)` declaring its base, fields and operations.
    template <class T>
    static const TypeInfo& Add();

    /// A type by its short name ("Controller") or full name ("game::Controller"), or none.
    static const TypeInfo* Find(std::string_view name);
    /// The registered type of a C++ type, or none.
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Of() {
        return Find(std::type_index(typeid(T)));
    }
    /// The registered type of a live component (its most derived registered type), or none.
    static const TypeInfo* Of(const Component& component);
    /// Every registered type, in registration order.
    static std::vector<const TypeInfo*> All();

    /// Makes a component by type name, or none (with a log line) if unknown or not a component.
    static std::unique_ptr<Component> Create(std::string_view name);

    /// The C++ name of a type without its namespace, and with it ("VX::VXTime").
    static std::string ShortName(const std::type_info& t);
    static std::string FullName(const std::type_info& t);

    // Used by Add.
    static TypeInfo* Insert(std::unique_ptr<TypeInfo> info);
    static TypeInfo* Mutable(std::type_index type);
};

}  // namespace engine

#include "engine/reflect/TypeBuilder.h"

namespace engine {
template <class T>
const TypeInfo& TypeRegistry::Add() {
    if (const TypeInfo* existing = Find(std::type_index(typeid(T)))) return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->name = ShortName(typeid(T));
    info->fullName = FullName(typeid(T));
    info->type = std::type_index(typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) {
        info->isComponent = true;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
    }
    TypeInfo* raw = Insert(std::move(info));
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
        TypeBuilder<T> builder(*raw);
        T::Reflect(builder);
    }
    return *raw;
}
}  // namespace engine
