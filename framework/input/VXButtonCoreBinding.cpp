// The button core's Auto binding through the type registry, and the Manual send by name.

#include <string_view>

#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"
#include "framework/input/VXButtonCore.h"

namespace VX {

namespace {

// The game's and the framework's own component types, as opposed to the engine's (transforms,
// images, colliders …), which a button never binds to.
bool IsSystemOwn(const engine::TypeInfo& type) {
    // The prefix test includes the colons, so only names inside the `engine` namespace itself are
    // filtered out; a name such as `engineering::Panel` would still pass.
    return !std::string_view(type.fullName).starts_with("engine::");
}

// Both pointers are borrowed for the length of one lookup; what has to last is stored in
// `methodTarget` and `methodInfoList`.
struct OwnComponent {
    engine::Component* component;
    const engine::TypeInfo* type;
};

// The system's own components of `target`, in their order.
std::vector<OwnComponent> OwnComponentsOf(const engine::SceneObject* target) {
    std::vector<OwnComponent> own;
    for (const auto& c : target->components()) {
        const engine::TypeInfo* type = engine::TypeRegistry::Of(*c);
        // Skipped components take up no position, so authored class indices count only the entries
        // kept here. On an object with two engine components followed by two game components, the
        // second game component has index 1.
        if (type && IsSystemOwn(*type)) own.push_back({c.get(), type});
    }
    return own;
}

VoidDelegate BindVoid(engine::Component* target, const engine::OperationInfo* op) {
    // A mismatch in argument kind gives an empty delegate, which BoltDelegates reads as the cue to
    // try BindInt.
    if (!target || !op || op->argument != engine::ArgKind::None) return {};
    return VoidDelegate(
        target, [target, op] { op->invoke(*target, engine::Value::None()); }, op->name.c_str());
}

IntDelegate BindInt(engine::Component* target, const engine::OperationInfo* op) {
    if (!target || !op || op->argument != engine::ArgKind::Int) return {};
    return IntDelegate(
        target, [target, op](int32_t value) { op->invoke(*target, engine::Value::Int(value)); },
        op->name.c_str());
}

SceneObjectDelegate BindSceneObject(engine::Component* target, const engine::OperationInfo* op) {
    // The object kind alone is not enough: the declared type must be SceneObject too, because a
    // scene object reference is what gets passed to the operation.
    if (!target || !op || op->argument != engine::ArgKind::Object || op->argumentType != "SceneObject")
        return {};
    return SceneObjectDelegate(
        target,
        [target, op](engine::SceneObject* object) { op->invoke(*target, engine::Value::ObjectRef(object)); },
        op->name.c_str());
}

}  // namespace

// The three lookups share `methodTarget` and `methodInfoList`, so each delegate has to be built
// before the next FindBinding call overwrites them. A lookup that fails leaves its delegates as
// they were.
void VXButtonCore::BoltDelegates() {
    if (editMode != EditMode::Auto) return;

    if (FindBinding(dropTarget.get(), dropClassIndex, dropClassName, dropMethodIndex, dropMethodName)) {
        dropDelegate = BindSceneObject(methodTarget.get(), methodInfoList[size_t(dropMethodIndex)]);
    }

    if (FindBinding(clickTarget.get(), actionClassIndex, actionClassName, actionMethodIndex,
                    actionMethodName)) {
        const engine::OperationInfo* op = methodInfoList[size_t(actionMethodIndex)];
        actionVoidDelegate = BindVoid(methodTarget.get(), op);
        // Clearing the integer form first means at most one of the pair is set. An operation
        // taking an object leaves both empty.
        actionIntDelegate = nullptr;
        if (!actionVoidDelegate) actionIntDelegate = BindInt(methodTarget.get(), op);
    }

    if (FindBinding(holdTarget.get(), holdClassIndex, holdClassName, holdMethodIndex, holdMethodName)) {
        const engine::OperationInfo* op = methodInfoList[size_t(holdMethodIndex)];
        holdVoidDelegate = BindVoid(methodTarget.get(), op);
        holdIntDelegate = nullptr;
        if (!holdVoidDelegate) holdIntDelegate = BindInt(methodTarget.get(), op);
    }
}

bool VXButtonCore::FindBinding(engine::SceneObject* target, int32_t& classIndex, std::string& className,
                               int32_t& methodIndex, std::string& methodName) {
    if (!GetClassAndMethodFor(target, classIndex)) return false;
    // Remembered before CalibrateIndex can move `classIndex`, so the check below can tell whether
    // the lookup has to be repeated.
    const engine::Component* picked = methodTarget.get();
    CalibrateIndex(classIndex, className, classNames);
    // The authored class name wins over a stale index: take the operations from the component the
    // re-aligned index names, not from the one the stale index picked.
    const std::vector<OwnComponent> own = OwnComponentsOf(target);
    // With components A and B, a stored index 0 and the name "B", the first lookup lists A's
    // operations, CalibrateIndex moves the index to 1, and this second lookup lists B's.
    if (size_t(classIndex) < own.size() && own[size_t(classIndex)].component != picked) {
        GetClassAndMethodFor(target, classIndex);
    }
    // Has to come after the possible second lookup, which refills `methodNames`.
    CalibrateIndex(methodIndex, methodName, methodNames);
    // A class that declares no operations ends here with index 0 and size 0, so false is returned
    // and BoltDelegates never indexes an empty list.
    return methodIndex >= 0 && size_t(methodIndex) < methodInfoList.size();
}

bool VXButtonCore::GetClassAndMethodFor(engine::SceneObject* targetObject, int32_t classIndex) {
    if (!engine::IsAlive(targetObject)) return false;
    const std::vector<OwnComponent> own = OwnComponentsOf(targetObject);
    if (own.empty()) return false;

    classNames.clear();
    for (const OwnComponent& c : own) classNames.push_back(c.type->name);

    // Falls back to 0 for a negative or too large index, just as CalibrateIndex does, so both
    // agree on the component unless the name moves the index.
    const size_t chosen = classIndex >= 0 && size_t(classIndex) < own.size() ? size_t(classIndex) : 0;
    methodTarget = own[chosen].component;
    methodInfoList.clear();
    methodNames.clear();
    // The registry keeps only what the type itself declares, in declaration order.
    for (const engine::OperationInfo& op : own[chosen].type->operations) {
        // Both lists are filled in step, so an index matched in `methodNames` selects the same
        // operation in `methodInfoList`.
        methodInfoList.push_back(&op);
        methodNames.push_back(op.name);
    }
    return true;
}

void VXButtonCore::CalibrateIndex(int32_t& index, std::string& targetName,
                                  const std::vector<std::string>& stringList) {
    if (index < 0 || size_t(index) >= stringList.size()) index = 0;
    if (stringList.empty()) {
        targetName.clear();
        return;
    }
    // Testing the current entry before searching matters with duplicates: for the names A, A and
    // index 1, the index stays at 1 instead of jumping to the first A.
    if (stringList[size_t(index)] == targetName || targetName.empty()) return;
    for (size_t i = 0; i < stringList.size(); ++i) {
        if (stringList[i] == targetName) {
            index = int32_t(i);
            return;
        }
    }
}

void VXButtonCore::SendOperation(engine::SceneObject* target, const std::string& operationName) {
    // Taken first: an operation may add or remove components of the target.
    std::vector<engine::Ref<engine::Component>> components;
    // Engine components are included here, since this path does not apply the IsSystemOwn filter
    // that Auto binding uses.
    for (const auto& c : target->components()) components.emplace_back(c.get());
    for (const auto& ref : components) {
        engine::Component* c = ref.get();
        // An operation run earlier in this loop may have destroyed this component.
        if (!c) continue;
        const engine::TypeInfo* type = engine::TypeRegistry::Of(*c);
        if (!type) continue;
        if (const engine::OperationInfo* op = type->FindOperation(operationName))
            op->invoke(*c, engine::Value::None());
    }
}

}  // namespace VX
