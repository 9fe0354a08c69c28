/*
 * Keeps one process-wide table of type descriptions and answers lookups by name, by C++ type or by
 * live object. Insert takes ownership of a description and indexes it; the finders hand out plain
 * pointers into the table, and Create goes from a name to a new instance. The TypeInfo methods at
 * the end walk the base chain from the derived type upwards. A type and its bases must be fully
 * registered before AllFields is first called on it, because that result is cached.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Registry {
    // Owned through pointers, so a TypeInfo keeps its address when this vector grows; the maps
    // hold raw pointers that depend on it.
    std::vector<std::unique_ptr<TypeInfo>> types;
    // Looked up by the address of the type's type_info first: hashing a pointer is far cheaper than
    // hashing the mangled name, and copies of templates ask for every component's type.
    std::unordered_map<const std::type_info*, TypeInfo*> byTypeInfo;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::string, TypeInfo*> byName;  // short and full names
};
// Built on the first call, so registration also works while other static objects are still being
// initialised.
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

std::string TypeRegistry::FullName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : t.name();
    // The demangler returns malloc'd memory, or null on failure, which free accepts.
    std::free(d);
    return out;
}

std::string TypeRegistry::ShortName(const std::type_info& t) {
    std::string full = FullName(t);
    // Strip template arguments before looking for the last namespace separator.
    const size_t angle = full.find('<');
    // The search runs on the part before '<', but the cut is made in the full name:
    // "game::Box<ui::Item>" gives "Box<ui::Item>", not "Item>".
    const std::string head = angle == std::string::npos ? full : full.substr(0, angle);
    const size_t colon = head.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

namespace reflect_detail {
std::string ShortTypeName(const std::type_info& t) { return TypeRegistry::ShortName(t); }
}  // namespace reflect_detail

TypeInfo* TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    Registry& r = R();
    TypeInfo* raw = info.get();
    r.byType[raw->type] = raw;
    // The first type to claim a short name keeps it; full names are unique.
    r.byName.emplace(raw->name, raw);
    r.byName[raw->fullName] = raw;
    r.types.push_back(std::move(info));
    return raw;
}

TypeInfo* TypeRegistry::Mutable(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = R().byName.find(std::string(name));
    return it == R().byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) { return Mutable(type); }

const TypeInfo* TypeRegistry::Of(const Component& component) {
    Registry& r = R();
    // Component is polymorphic, so typeid gives the object's dynamic class. Only that exact class
    // is looked up; its bases are not tried.
    const std::type_info* key = &typeid(component);
    if (auto it = r.byTypeInfo.find(key); it != r.byTypeInfo.end()) return it->second;
    TypeInfo* t = Mutable(std::type_index(*key));
    // Only hits are cached, so a class asked for too early is still found once it has registered.
    if (t) r.byTypeInfo.emplace(key, t);
    return t;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& t : R().types) out.push_back(t.get());
    return out;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) {
    const TypeInfo* t = Find(name);
    // `create` is empty for abstract components and those without a default constructor, so they
    // fail here like unknown names.
    if (!t || !t->isComponent || !t->create) {
        Log::Error("TypeRegistry: no component type named '" + std::string(name) + "'");
        return nullptr;
    }
    return t->create();
}

// ---- TypeInfo ----

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const auto& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& operationName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const auto& op : t->operations) {
            if (op.name == operationName) return &op;
        }
    }
    return nullptr;
}

const std::vector<const FieldInfo*>& TypeInfo::AllFields() const {
    if (!allFieldsReady_) {
        std::vector<const TypeInfo*> chain;
        for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
        allFields_.clear();
        // Base first, by walking the chain backwards. The stored pointers go into the `fields`
        // vectors, so adding a field later could leave them dangling. A field redeclared in a
        // derived type is listed twice here, while FindField returns the derived one.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            for (const auto& f : (*it)->fields) allFields_.push_back(&f);
        }
        allFieldsReady_ = true;
    }
    return allFields_;
}

// A type counts as its own kind; a null `other` gives false, since the loop stops before comparing
// null.
bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == other) return true;
    }
    return false;
}

}  // namespace engine
