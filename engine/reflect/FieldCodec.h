#pragma once
// How a field of each C++ type is read from a data file, written out and copied into a template's
// copy. Specialise FieldCodec<T> next to a type to make it storable:
//
//   template <> struct engine::FieldCodec<MyType> {
//       static constexpr const char* kind = "MyType";
//       static void Read(const Json& j, MyType& out, ReadContext& ctx);
//       static Json Write(const MyType& v, WriteContext& ctx);
//       static void Copy(const MyType& src, MyType& dst, CopyContext& ctx) { dst = src; }
//   };
//
// Built in: bool, integers, floats (NaN and infinities as the strings "NaN", "Infinity",
// "-Infinity"), enums (as integers), text, vectors, quaternions (Euler degrees), colours ([r,g,b,a] or
// "#RRGGBB[AA]"), rectangles, Ref<T> to objects and components, shared assets, std::vector of any of
// these, and records: plain structs with a static Reflect(TypeBuilder<T>&).

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Contexts.h"

namespace engine {

template <class T, class Enable = void>
struct FieldCodec;  // no codec: the type cannot be a field

// ---- Numbers --------------------------------------------------------------------------------

namespace codec_detail {
bool ReadNumber(const Json& j, double& out);
Json WriteNumber(double v);
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
    static constexpr const char* kind = "bool";
    static void Read(const Json& j, bool& out, ReadContext& ctx) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) out = j.get<int64_t>() != 0;
        else ctx.Fail("expected true or false, found " + j.dump());
    }
    static Json Write(const bool& v, WriteContext&) { return v; }
    static void Copy(const bool& s, bool& d, CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr const char* kind = "int";
    static void Read(const Json& j, T& out, ReadContext& ctx) {
        if (!j.is_number_integer()) {
            ctx.Fail("expected an integer, found " + j.dump());
            return;
        }
        if constexpr (std::is_signed_v<T>) {
            const int64_t v = j.get<int64_t>();
            if (v < int64_t(std::numeric_limits<T>::min()) || v > int64_t(std::numeric_limits<T>::max())) {
                ctx.Fail("integer " + j.dump() + " out of range");
                return;
            }
            out = static_cast<T>(v);
        } else {
            if (j.is_number_unsigned() || j.get<int64_t>() >= 0) {
                const uint64_t v = j.get<uint64_t>();
                if (v > uint64_t(std::numeric_limits<T>::max())) {
                    ctx.Fail("integer " + j.dump() + " out of range");
                    return;
                }
                out = static_cast<T>(v);
            } else {
                ctx.Fail("expected a non-negative integer, found " + j.dump());
            }
        }
    }
    static Json Write(const T& v, WriteContext&) { return v; }
    static void Copy(const T& s, T& d, CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr const char* kind = "float";
    static void Read(const Json& j, T& out, ReadContext& ctx) {
        double v;
        if (codec_detail::ReadNumber(j, v)) out = static_cast<T>(v);
        else ctx.Fail("expected a number, found " + j.dump());
    }
    static Json Write(const T& v, WriteContext&) { return codec_detail::WriteNumber(v); }
    static void Copy(const T& s, T& d, CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr const char* kind = "enum";
    static void Read(const Json& j, T& out, ReadContext& ctx) {
        if (j.is_number_integer()) out = static_cast<T>(j.get<int64_t>());
        else ctx.Fail("expected an integer (enum value), found " + j.dump());
    }
    static Json Write(const T& v, WriteContext&) { return static_cast<int64_t>(v); }
    static void Copy(const T& s, T& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* kind = "text";
    static void Read(const Json& j, std::string& out, ReadContext& ctx) {
        if (j.is_string()) out = j.get<std::string>();
        else ctx.Fail("expected text, found " + j.dump());
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
    static void Copy(const std::string& s, std::string& d, CopyContext&) { d = s; }
};

// ---- Vectors, rotations, colours --------------------------------------------------------------

namespace codec_detail {
bool ReadFloats(const Json& j, float* out, size_t n, ReadContext& ctx, const char* what);
Json WriteFloats(const float* v, size_t n);
}  // namespace codec_detail

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
                                      std::is_same_v<V, Vector4>>> {
    static constexpr const char* kind = "vector";
    static void Read(const Json& j, V& out, ReadContext& ctx) {
        V v(0);
        if (codec_detail::ReadFloats(j, &v[0], V::length(), ctx, "vector")) out = v;
    }
    static Json Write(const V& v, WriteContext&) { return codec_detail::WriteFloats(&v[0], V::length()); }
    static void Copy(const V& s, V& d, CopyContext&) { d = s; }
};

/// Rotations are written as Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
    static constexpr const char* kind = "rotation";
    static void Read(const Json& j, Quaternion& out, ReadContext& ctx);
    static Json Write(const Quaternion& v, WriteContext&);
    static void Copy(const Quaternion& s, Quaternion& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Color> {
    static constexpr const char* kind = "color";
    static void Read(const Json& j, Color& out, ReadContext& ctx);
    static Json Write(const Color& v, WriteContext&);
    static void Copy(const Color& s, Color& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Rect> {
    static constexpr const char* kind = "rect";
    static void Read(const Json& j, Rect& out, ReadContext& ctx);
    static Json Write(const Rect& v, WriteContext&);
    static void Copy(const Rect& s, Rect& d, CopyContext&) { d = s; }
};

// ---- References --------------------------------------------------------------------------------

/// References to scene objects and components: {"ref": id} (an id of the same file; for a component
/// field the id may name an object, whose first component of the type is taken), optionally with
/// "path" into the object's descendants, {"template": name}, or null.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static constexpr const char* kind = "reference";
    static void Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_object()) {
            ctx.Fail("expected a reference such as {\"ref\": 3}, found " + j.dump());
            return;
        }
        Ref<T>* slot = &out;
        ctx.DeferReference(j, [slot, j](Object* o) -> std::string {
            if (!o) {
                *slot = nullptr;
                return {};
            }
            if (auto* t = dynamic_cast<T*>(o)) {
                *slot = t;
                return {};
            }
            if constexpr (std::is_base_of_v<Component, T>) {
                if (auto* so = dynamic_cast<SceneObject*>(o)) {
                    if (T* c = so->GetComponent<T>()) {
                        *slot = c;
                        return {};
                    }
                    return "the object '" + so->name() + "' of " + j.dump() + " has no component of the field's type";
                }
            }
            if constexpr (std::is_same_v<T, SceneObject>) {
                if (auto* c = dynamic_cast<Component*>(o)) {
                    *slot = c->sceneObject();
                    return {};
                }
            }
            return "the reference " + j.dump() + " is not of the field's type";
        });
    }
    static Json Write(const Ref<T>& v, WriteContext& ctx) { return ctx.WriteReference(v.get()); }
    static void Copy(const Ref<T>& s, Ref<T>& d, CopyContext& ctx) {
        T* p = s.get();
        d = p ? dynamic_cast<T*>(ctx.Lookup(p)) : nullptr;
    }
};

/// Shared assets by name: {"sprite": "name"} / {"clip": …} or just "name". T names its kind in
/// `static constexpr const char* kAssetKind` ("Sprite").
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static constexpr const char* kind = T::kAssetKind;
    static void Read(const Json& j, std::shared_ptr<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        std::string name;
        if (j.is_string()) {
            name = j.get<std::string>();
        } else if (j.is_object() && j.size() == 1 && j.begin().value().is_string()) {
            name = j.begin().value().get<std::string>();
        } else {
            ctx.Fail(std::string("expected the name of a ") + T::kAssetKind + ", found " + j.dump());
            return;
        }
        std::string error;
        auto a = ctx.ResolveAsset(T::kAssetKind, name, error);
        if (!a) {
            ctx.Fail(error.empty() ? std::string(T::kAssetKind) + " '" + name + "' not found" : error);
            return;
        }
        out = std::dynamic_pointer_cast<T>(a);
        if (!out) ctx.Fail("'" + name + "' is not a " + T::kAssetKind);
    }
    static Json Write(const std::shared_ptr<T>& v, WriteContext& ctx) { return ctx.WriteAsset(T::kAssetKind, v.get()); }
    static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, CopyContext&) { d = s; }
};

// ---- Lists ---------------------------------------------------------------------------------------

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* kind = "list";
    static void Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Fail("expected a list, found " + j.dump().substr(0, 80));
            return;
        }
        // Sized once, so deferred references can point at the elements.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.PushPlace("[" + std::to_string(i) + "]");
            FieldCodec<T>::Read(j[i], out[i], ctx);
            ctx.PopPlace();
        }
    }
    static Json Write(const std::vector<T>& v, WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& x : v) a.push_back(FieldCodec<T>::Write(x, ctx));
        return a;
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, CopyContext& ctx) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], ctx);
    }
};

template <>
struct FieldCodec<std::vector<bool>> {
    static constexpr const char* kind = "list";
    static void Read(const Json& j, std::vector<bool>& out, ReadContext& ctx);
    static Json Write(const std::vector<bool>& v, WriteContext&) { return Json(v); }
    static void Copy(const std::vector<bool>& s, std::vector<bool>& d, CopyContext&) { d = s; }
};

}  // namespace engine
