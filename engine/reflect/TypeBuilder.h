/*
 * Turns member pointers into type-erased functions stored in a TypeInfo, so that loaders, writers
 * and cloning can handle a type without knowing it at compile time. Each Field or Property call
 * wraps the FieldCodec of its value type in read, write and copy lambdas. Each Operation call
 * wraps a method in an invoke lambda, which converts a Value through ArgTraits first. Structs with
 * a Reflect function get a codec built on the same TypeInfo, so records can nest inside fields and
 * lists.
 */
#pragma once
// Declares a type's base, stored fields and public operations, inside its Reflect function:
//
//   void Glass::Reflect(TypeBuilder<Glass>& t) {
//       t.Field("fizz", &Glass::fizz)
//        .Field("juice", &Glass::juice)
//        .Operation("SetBG", &BtnBG::SetBG);
//   }
//
// Operations take no argument or one of: int, float, bool, text, a scene object, a component, or a
// shared asset (a sprite …); any result is ignored.

#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class TypeRegistry;

namespace reflect_detail {

// Drops const and reference, so a parameter of type const std::string& finds the traits of
// std::string and can be held in a local variable.
template <class A>
using Bare = std::remove_cvref_t<A>;

// Left undefined, so an operation with an unsupported argument type fails to compile.
template <class A>
struct ArgTraits;  // how an operation's argument type converts from a Value

template <class A>
    requires(std::is_integral_v<A> && !std::is_same_v<A, bool>)
struct ArgTraits<A> {
    static constexpr ArgKind kind = ArgKind::Int;
    static std::string Type() { return "int"; }
    // Floats lose their fraction (2.9 becomes 2) and booleans become 1 or 0. Text, objects and
    // assets are refused.
    static bool From(const Value& v, A& out) {
        if (v.kind == ArgKind::Int) out = static_cast<A>(v.i);
        else if (v.kind == ArgKind::Float) out = static_cast<A>(v.f);
        else if (v.kind == ArgKind::Bool) out = v.b ? 1 : 0;
        else return false;
        return true;
    }
};
template <class A>
    requires std::is_floating_point_v<A>
struct ArgTraits<A> {
    static constexpr ArgKind kind = ArgKind::Float;
    static std::string Type() { return "float"; }
    // Integers are accepted as well, but unlike the integer traits this refuses booleans.
    static bool From(const Value& v, A& out) {
        if (v.kind == ArgKind::Float) out = static_cast<A>(v.f);
        else if (v.kind == ArgKind::Int) out = static_cast<A>(v.i);
        else return false;
        return true;
    }
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static std::string Type() { return "bool"; }
    // Any nonzero integer counts as true; a float is refused.
    static bool From(const Value& v, bool& out) {
        if (v.kind == ArgKind::Bool) out = v.b;
        else if (v.kind == ArgKind::Int) out = v.i != 0;
        else return false;
        return true;
    }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::Text;
    static std::string Type() { return "text"; }
    static bool From(const Value& v, std::string& out) {
        if (v.kind != ArgKind::Text) return false;
        out = v.text;
        return true;
    }
};
template <class A>
    requires std::is_enum_v<A>
struct ArgTraits<A> {
    static constexpr ArgKind kind = ArgKind::Int;
    // Enums travel as their integer value, so they present themselves as int and take nothing but
    // an Int.
    static std::string Type() { return "int"; }
    static bool From(const Value& v, A& out) {
        if (v.kind != ArgKind::Int) return false;
        out = static_cast<A>(v.i);
        return true;
    }
};
// Scene objects and components, by pointer or by Ref.
template <class T>
bool ObjectFrom(const Value& v, T*& out) {
    if (v.kind != ArgKind::Object) return false;
    Object* o = v.object.get();
    // An empty reference is a valid argument: the operation is called with null. A false result is
    // kept for values that cannot be converted.
    if (!o) {
        out = nullptr;
        return true;
    }
    if (auto* t = dynamic_cast<T*>(o)) {
        out = t;
        return true;
    }
    // A scene object may stand in for one of its components. If it has none of type T the
    // conversion fails, so the operation is not called with a null that nobody passed.
    if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* so = dynamic_cast<SceneObject*>(o)) {
            out = so->GetComponent<T>();
            return out != nullptr;
        }
    }
    // The reverse case: a component stands for the object that carries it.
    if constexpr (std::is_same_v<T, SceneObject>) {
        if (auto* c = dynamic_cast<Component*>(o)) {
            out = c->sceneObject();
            return true;
        }
    }
    return false;
}
template <class T>
    requires std::is_base_of_v<Object, T>
struct ArgTraits<T*> {
    static constexpr ArgKind kind = ArgKind::Object;
    // Only declared here; the body follows once ShortTypeName has been declared.
    static std::string Type();
    static bool From(const Value& v, T*& out) { return ObjectFrom<T>(v, out); }
};
template <class T>
    requires std::is_base_of_v<Object, T>
struct ArgTraits<Ref<T>> {
    static constexpr ArgKind kind = ArgKind::Object;
    static std::string Type() { return ArgTraits<T*>::Type(); }
    static bool From(const Value& v, Ref<T>& out) {
        // Goes through a raw pointer so that Ref and pointer arguments share the same conversion
        // rules.
        T* p = nullptr;
        if (!ObjectFrom<T>(v, p)) return false;
        out = p;
        return true;
    }
};
template <class T>
    requires std::is_base_of_v<Asset, T>
struct ArgTraits<std::shared_ptr<T>> {
    static constexpr ArgKind kind = ArgKind::Asset;
    static std::string Type() { return T::kAssetKind; }
    static bool From(const Value& v, std::shared_ptr<T>& out) {
        if (v.kind != ArgKind::Asset) return false;
        // No asset is a valid argument and clears the pointer, while an asset of another type
        // makes the cast below yield null and the conversion fail.
        if (!v.asset) {
            out.reset();
            return true;
        }
        out = std::dynamic_pointer_cast<T>(v.asset);
        return out != nullptr;
    }
};

std::string ShortTypeName(const std::type_info& t);

template <class T>
    requires std::is_base_of_v<Object, T>
std::string ArgTraits<T*>::Type() {
    return ShortTypeName(typeid(T));
}

}  // namespace reflect_detail

// Writes straight into the TypeInfo it was given and keeps only a reference to it, so that object
// must outlive the builder. The declaring calls return the builder for chaining, and fields and
// operations are appended in the order of the calls.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Declares the registered base (registered first if it is not yet).
    template <class B>
    TypeBuilder& Base();

    /// Overrides the names taken from the C++ type.
    TypeBuilder& Name(std::string shortName, std::string fullName = "") {
        info_.name = std::move(shortName);
        if (!fullName.empty()) info_.fullName = std::move(fullName);
        return *this;
    }

    /// A stored field held in a data member.
    template <class F>
    TypeBuilder& Field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldCodec<F>::kind;
        // The lambda captures just the member pointer, so one TypeInfo serves every instance. As
        // void* carries no type, owner must be the address of a T; the cast cannot check this.
        f.read = [member](void* owner, const Json& j, ReadContext& ctx) {
            FieldCodec<F>::Read(j, static_cast<T*>(owner)->*member, ctx);
        };
        f.write = [member](const void* owner, WriteContext& ctx) {
            return FieldCodec<F>::Write(static_cast<const T*>(owner)->*member, ctx);
        };
        f.copy = [member](const void* from, void* to, CopyContext& ctx) {
            FieldCodec<F>::Copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A stored field reached through a getter and a setter (values, not references; no Ref fields).
    template <class V, class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldCodec<V>::kind;
        f.read = [getter, setter](void* owner, const Json& j, ReadContext& ctx) {
            T* t = static_cast<T*>(owner);
            // Starts from the current value, so a record that names only some of its fields keeps
            // the others when the setter stores it.
            V v = (t->*getter)();
            const bool before = ctx.failed();
            FieldCodec<V>::Read(j, v, ctx);
            if (ctx.failed() == before) (t->*setter)(v);
        };
        f.write = [getter](const void* owner, WriteContext& ctx) {
            return FieldCodec<V>::Write((static_cast<const T*>(owner)->*getter)(), ctx);
        };
        // The value passes from getter to setter without the CopyContext, so a reference would
        // still point at the original's objects. This is why Ref fields are excluded.
        f.copy = [getter, setter](const void* from, void* to, CopyContext&) {
            (static_cast<T*>(to)->*setter)((static_cast<const T*>(from)->*getter)());
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A public operation without argument.
    template <class R>
    TypeBuilder& Operation(std::string name, R (T::*fn)()) {
        OperationInfo op;
        op.name = std::move(name);
        // Keeps the address of the TypeInfo, which must therefore stay in place for as long as the
        // operation is in use.
        op.declaredBy = &info_;
        // The cast is unchecked: the component must be a T or derive from it.
        op.invoke = [fn](Component& c, const Value&) {
            (static_cast<T&>(c).*fn)();
            return true;
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    /// A public operation with one argument.
    template <class R, class A>
    TypeBuilder& Operation(std::string name, R (T::*fn)(A)) {
        using Arg = reflect_detail::Bare<A>;
        using Traits = reflect_detail::ArgTraits<Arg>;
        OperationInfo op;
        op.name = std::move(name);
        op.argument = Traits::kind;
        op.argumentType = Traits::Type();
        op.declaredBy = &info_;
        op.invoke = [fn](Component& c, const Value& v) {
            // The converted argument lives in this local until the call returns, so a method
            // taking a reference has something to bind to.
            Arg a{};
            // A value of the wrong kind returns false and the method is not called.
            if (!Traits::From(v, a)) return false;
            (static_cast<T&>(c).*fn)(a);
            return true;
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

/// Records: plain structs with a static Reflect(TypeBuilder<T>&) are stored as JSON objects of
/// their fields.
template <class T>
concept ReflectedRecord = !std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> &&
                          requires(TypeBuilder<T>& b) { T::Reflect(b); };

namespace reflect_detail {
// These take a TypeInfo and untyped pointers, so one compiled body serves all record types, and
// the template below only supplies the right TypeInfo.
void ReadRecord(const TypeInfo& info, const Json& j, void* out, ReadContext& ctx);
Json WriteRecord(const TypeInfo& info, const void* v, WriteContext& ctx);
void CopyRecord(const TypeInfo& info, const void* from, void* to, CopyContext& ctx);
}  // namespace reflect_detail

// Chosen for types that satisfy ReflectedRecord. Objects are excluded by that concept, and a
// record must be default constructible, as lists create their elements before reading them.
template <ReflectedRecord T>
struct FieldCodec<T> {
    static constexpr const char* kind = "record";
    // Defined after TypeRegistry.h is included, since it needs the full registry class.
    static const TypeInfo& Info();
    static void Read(const Json& j, T& out, ReadContext& ctx) { reflect_detail::ReadRecord(Info(), j, &out, ctx); }
    static Json Write(const T& v, WriteContext& ctx) { return reflect_detail::WriteRecord(Info(), &v, ctx); }
    static void Copy(const T& s, T& d, CopyContext& ctx) { reflect_detail::CopyRecord(Info(), &s, &d, ctx); }
};

}  // namespace engine

#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Defined down here because it calls into TypeRegistry, which is only forward declared above the
// class.
template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B>: B must be a base of T");
    // Links to the base's own TypeInfo rather than copying its fields into this one.
    info_.base = &TypeRegistry::Add<B>();
    return *this;
}

// Asks the registry for T whenever a record is read, written or copied, so a record type needs no
// separate registration before it is used as a field.
template <ReflectedRecord T>
const TypeInfo& FieldCodec<T>::Info() {
    return TypeRegistry::Add<T>();
}

}  // namespace engine
