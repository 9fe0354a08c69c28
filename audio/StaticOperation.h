#pragma once
// Static operations of a component type, callable by name like its member operations (button
// bindings, the automation's `call`): the facade and the music engine are reached through statics.

#include <string>
#include <utility>

#include "engine/reflect/TypeBuilder.h"

namespace VX {

/// Declares `fn` (no argument) as a public operation of T; the target component is not used.
template <class T, class R>
void StaticOperation(engine::TypeBuilder<T>& t, std::string name, R (*fn)()) {
    engine::OperationInfo op;
    op.name = std::move(name);
    op.declaredBy = &t.info();
    op.invoke = [fn](engine::Component&, const engine::Value&) {
        fn();
        return true;
    };
    t.info().operations.push_back(std::move(op));
}

/// Declares `fn` (one argument) as a public operation of T.
template <class T, class R, class A>
void StaticOperation(engine::TypeBuilder<T>& t, std::string name, R (*fn)(A)) {
    using Arg = engine::reflect_detail::Bare<A>;
    using Traits = engine::reflect_detail::ArgTraits<Arg>;
    engine::OperationInfo op;
    op.name = std::move(name);
    op.argument = Traits::kind;
    op.argumentType = Traits::Type();
    op.declaredBy = &t.info();
    op.invoke = [fn](engine::Component&, const engine::Value& v) {
        Arg a{};
        if (!Traits::From(v, a)) return false;
        fn(a);
        return true;
    };
    t.info().operations.push_back(std::move(op));
}

}  // namespace VX
