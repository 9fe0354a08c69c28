/*
 * Reads, writes, copies and runs calls that are bound by name. Read checks the type and operation
 * names at once, but defers the target and object arguments until the objects exist. Running a
 * call looks up the component and operation again each time, so a component removed since then
 * makes the call return false. Both paths share FindTypedComponent and ArgumentFits, which keeps
 * loading and running in agreement on what a component or a fitting argument is.
 */
#include "engine/reflect/Event.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// The first component on `target` whose registered type is `typeName` or derives from it.
Component* FindTypedComponent(SceneObject* target, const TypeInfo* type) {
    // Goes in component order, so a second component of the same type is not reached. Components
    // of unregistered types are passed over.
    for (const auto& c : target->components()) {
        const TypeInfo* t = TypeRegistry::Of(*c);
        if (t && t->IsA(type)) return c.get();
    }
    return nullptr;
}

// Compares kinds, not values. An operation without an argument accepts anything and ignores it
// here; an Int fits a Float operation, while a Text fits neither Int nor Float.
bool ArgumentFits(const OperationInfo& op, const Value& v) {
    if (op.argument == ArgKind::None) return true;
    if (v.kind == op.argument) return true;
    // Numbers convert among themselves.
    const bool numeric = op.argument == ArgKind::Int || op.argument == ArgKind::Float || op.argument == ArgKind::Bool;
    return numeric && (v.kind == ArgKind::Int || v.kind == ArgKind::Float || v.kind == ArgKind::Bool);
}

}  // namespace

bool InvokeOperation(SceneObject* target, const std::string& typeName, const std::string& operation,
                     const Value& argument, std::string* error) {
    auto fail = [&](std::string m) {
        if (error) *error = std::move(m);
        return false;
    };
    if (!target || !IsAlive(target)) return fail("the target is none");
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return fail("no type named '" + typeName + "'");
    Component* c = FindTypedComponent(target, type);
    if (!c) return fail("'" + target->name() + "' has no " + typeName);
    // Looked up on the component's actual type, not on the named one, so a component of a derived
    // type is asked for its own operations. The type is known to be registered, or
    // FindTypedComponent would not have returned the component.
    const OperationInfo* op = TypeRegistry::Of(*c)->FindOperation(operation);
    if (!op) return fail(typeName + " has no operation '" + operation + "'");
    if (!ArgumentFits(*op, argument)) {
        return fail(typeName + "." + operation + " takes " + ArgKindName(op->argument) + ", not " +
                    ArgKindName(argument.kind));
    }
    // The kinds may agree and the operation can still refuse the value.
    if (!op->invoke(*c, argument)) return fail(typeName + "." + operation + ": the argument does not fit");
    return true;
}

bool PersistentCall::Invoke(const Value* eventArgument) const {
    SceneObject* t = target.get();
    if (!t) return false;
    // A dynamic call falls back to the fixed argument when the event passes none, as events
    // without exactly one parameter do.
    return InvokeOperation(t, component, operation, (dynamic && eventArgument) ? *eventArgument : argument);
}

// ---- Reading and writing ----

namespace {

bool ReadArgument(const Json& a, PersistentCall& out, ReadContext& ctx) {
    if (a.is_null()) return true;
    if (!a.is_object() || a.empty()) {
        ctx.Fail("expected an argument such as {\"int\": 3}, found " + a.dump());
        return false;
    }
    // Only the first key decides. The JSON library keeps keys sorted, so "asset" comes before
    // "kind" however the file orders them.
    const std::string key = a.begin().key();
    const Json& v = a.begin().value();
    // An integer must be written as one: 3 is accepted, while 3.0 ends up as an unknown argument.
    // The float case accepts both.
    if (key == "int" && v.is_number_integer()) out.argument = Value::Int(v.get<int64_t>());
    else if (key == "float" && v.is_number()) out.argument = Value::Float(v.get<double>());
    else if (key == "bool" && v.is_boolean()) out.argument = Value::Bool(v.get<bool>());
    else if (key == "text" && v.is_string()) out.argument = Value::Text(v.get<std::string>());
    else if (key == "dynamic") out.dynamic = v.is_boolean() && v.get<bool>();
    else if (key == "ref" || key == "template") {
        // The kind is set right away so that Read sees an object argument; the object itself
        // follows when references are resolved. The call must stay at the same address until then,
        // because the lambda writes through this pointer.
        out.argument.kind = ArgKind::Object;
        Value* slot = &out.argument;
        ctx.DeferReference(a, [slot](Object* o) -> std::string {
            slot->object = Ref<Object>(o);
            return {};
        });
    } else if ((key == "sprite" || key == "clip" || key == "material" || key == "asset") && v.is_string()) {
        std::string kind = key == "sprite" ? "Sprite" : key == "clip" ? "AudioClip" : key == "material" ? "Material" : "";
        if (key == "asset") kind = a.value("kind", "");
        std::string error;
        auto asset = ctx.ResolveAsset(kind, v.get<std::string>(), error);
        if (!asset) {
            ctx.Fail(error.empty() ? kind + " '" + v.get<std::string>() + "' not found" : error);
            return false;
        }
        out.argument = Value::AssetRef(std::move(asset));
    } else {
        ctx.Fail("unknown argument " + a.dump());
        return false;
    }
    return true;
}

}  // namespace

void FieldCodec<PersistentCall>::Read(const Json& j, PersistentCall& out, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("component") || !j.contains("operation") ||
        !j["component"].is_string() || !j["operation"].is_string()) {
        ctx.Fail("expected a call {\"target\", \"component\", \"operation\"[, \"argument\"]}, found " + j.dump());
        return;
    }
    out.component = j["component"].get<std::string>();
    out.operation = j["operation"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(out.component);
    if (!type || !type->isComponent) {
        ctx.Fail("unknown component type '" + out.component + "'");
        return;
    }
    const OperationInfo* op = type->FindOperation(out.operation);
    if (!op) {
        ctx.Fail(out.component + " has no operation '" + out.operation + "'");
        return;
    }
    if (j.contains("argument") && !ReadArgument(j["argument"], out, ctx)) return;
    // A dynamic argument has no kind before the event fires, so InvokeOperation checks it then. A
    // fixed argument of kind None is refused here if the operation wants one.
    if (!out.dynamic && out.argument.kind != ArgKind::Object && !ArgumentFits(*op, out.argument)) {
        ctx.Fail(out.component + "." + out.operation + " takes " + ArgKindName(op->argument) + ", not " +
                 ArgKindName(out.argument.kind));
        return;
    }
    // As with object arguments, the call must not move before the deferred references are
    // resolved.
    PersistentCall* slot = &out;
    ctx.DeferReference(j["target"], [slot, type](Object* o) -> std::string {
        // The reference may name a component, in which case its object becomes the target and the
        // component is still found by type name. A null target gives no object and is therefore a
        // fault.
        SceneObject* so = dynamic_cast<SceneObject*>(o);
        if (!so) {
            if (auto* c = dynamic_cast<Component*>(o)) so = c->sceneObject();
        }
        if (!so) return "the call's target does not resolve to an object";
        slot->target = so;
        if (!FindTypedComponent(so, type)) return "the target '" + so->name() + "' has no " + slot->component;
        return {};
    });
}

Json FieldCodec<PersistentCall>::Write(const PersistentCall& v, WriteContext& ctx) {
    Json j{{"target", ctx.WriteReference(v.target.get())}, {"component", v.component}, {"operation", v.operation}};
    switch (v.argument.kind) {
        case ArgKind::None: break;
        case ArgKind::Int: j["argument"] = {{"int", v.argument.i}}; break;
        case ArgKind::Float: j["argument"] = {{"float", v.argument.f}}; break;
        case ArgKind::Bool: j["argument"] = {{"bool", v.argument.b}}; break;
        case ArgKind::Text: j["argument"] = {{"text", v.argument.text}}; break;
        case ArgKind::Object: j["argument"] = ctx.WriteReference(v.argument.object.get()); break;
        case ArgKind::Asset: j["argument"] = {{"asset", v.argument.asset ? v.argument.asset->name() : ""}}; break;
    }
    // Replaces any fixed argument written above, as the format has room for one argument only.
    if (v.dynamic) j["argument"] = {{"dynamic", true}};
    return j;
}

// Takes everything over, then redirects the references. If a template's call targets its own
// child, the copy's call targets the copied child; a target outside the template stays the same,
// and one that is gone becomes none.
void FieldCodec<PersistentCall>::Copy(const PersistentCall& s, PersistentCall& d, CopyContext& ctx) {
    d = s;
    d.target = s.target.get() ? dynamic_cast<SceneObject*>(ctx.Lookup(s.target.get())) : nullptr;
    if (s.argument.kind == ArgKind::Object && s.argument.object.get()) {
        d.argument.object = Ref<Object>(ctx.Lookup(s.argument.object.get()));
    }
}

}  // namespace engine
