#pragma once
// A value passed to an operation by name: the argument of a button binding or an automation call.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"

namespace engine {

/// The kinds of argument an operation called by name can take.
enum class ArgKind { None, Int, Float, Bool, Text, Object, Asset };

/// Name of a kind as written in data files and diagnostics: "none", "int", "float", "bool", "text",
/// "object", "asset".
const char* ArgKindName(ArgKind kind);

struct Value {
    ArgKind kind = ArgKind::None;
    int64_t i = 0;
    double f = 0;
    bool b = false;
    std::string text;
    Ref<Object> object;            // a scene object or a component
    std::shared_ptr<Asset> asset;  // a sprite, clip, material …

    static Value None() { return {}; }
    static Value Int(int64_t v) {
        Value x;
        x.kind = ArgKind::Int;
        x.i = v;
        return x;
    }
    static Value Float(double v) {
        Value x;
        x.kind = ArgKind::Float;
        x.f = v;
        return x;
    }
    static Value Bool(bool v) {
        Value x;
        x.kind = ArgKind::Bool;
        x.b = v;
        return x;
    }
    static Value Text(std::string v) {
        Value x;
        x.kind = ArgKind::Text;
        x.text = std::move(v);
        return x;
    }
    static Value ObjectRef(Object* o) {
        Value x;
        x.kind = ArgKind::Object;
        x.object = Ref<Object>(o);
        return x;
    }
    static Value AssetRef(std::shared_ptr<Asset> a) {
        Value x;
        x.kind = ArgKind::Asset;
        x.asset = std::move(a);
        return x;
    }
};

}  // namespace engine
