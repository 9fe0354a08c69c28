/*
 * Copies an object tree in two passes. MirrorTree first builds the dormant objects and components
 * and records each original with its counterpart in a CopyContext; CloneDormant then copies the
 * fields, with that complete map at hand to translate references. The Instantiate functions attach
 * the finished tree to a parent or to the active scene, and wake it last.
 */
#include "engine/reflect/Instantiate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// A component and its counterpart, waiting for the field pass. The pointers own nothing; the two
// trees must outlive the list.
struct Pair {
    const Component* from;
    Component* to;
    const TypeInfo* type;
};

// Mirrors the tree and its components (fields not yet copied), recording what maps to what.
std::unique_ptr<SceneObject> MirrorTree(const SceneObject& src, CopyContext& map, std::vector<Pair>& pairs,
                                        SceneObject* parent) {
    // Only the root call fills holder. For descendants the parent given to Create owns the new
    // object, and the returned pointer is empty.
    std::unique_ptr<SceneObject> holder;
    SceneObject* dst;
    if (parent) {
        dst = SceneObject::Create(src.name(), parent);
    } else {
        holder = SceneObject::CreateDormant(src.name());
        dst = holder.get();
    }
    dst->setTag(src.tag());
    dst->setLayer(src.layer());
    dst->SetActive(src.activeSelf());
    map.Map(&src, dst);
    for (size_t i = 0; i < src.components().size(); ++i) {
        const Component* c = src.components()[i].get();
        const TypeInfo* type = TypeRegistry::Of(*c);
        if (i == 0) {  // the transform: same kind as the original's
            // A new object already has a plain Transform, so it is swapped only for another
            // registered kind. This comes before the mapping below, which must record the
            // transform that stays.
            if (type && typeid(*c) != typeid(Transform) && type->create) {
                auto made = type->create();
                if (auto* t = dynamic_cast<Transform*>(made.get())) {
                    // The cast gives a second pointer to the same object, so made lets go before
                    // the new unique_ptr takes over; otherwise both would delete it.
                    made.release();
                    dst->ReplaceTransform(std::unique_ptr<Transform>(t));
                }
            }
            dst->transform()->CopyLocalFrom(*src.transform());
            map.Map(c, dst->transform());
            if (type) pairs.push_back({c, dst->transform(), type});
            continue;
        }
        if (!type || !type->create) {
            Log::Error("Instantiate: '" + src.name() + "' carries an unregistered component (" +
                       TypeRegistry::FullName(typeid(*c)) + "); it is left out of the copy");
            continue;
        }
        Component* made = dst->AddComponent(type->create());
        made->setEnabled(c->enabled());
        map.Map(c, made);
        pairs.push_back({c, made, type});
    }
    for (const auto& child : src.children()) MirrorTree(*child, map, pairs, dst);
    return holder;
}

}  // namespace

std::unique_ptr<SceneObject> CloneDormant(const SceneObject& original) {
    CopyContext map;
    std::vector<Pair> pairs;
    auto root = MirrorTree(original, map, pairs, nullptr);
    const TypeInfo* plainTransform = TypeRegistry::Of<Transform>();
    // Fields wait until the whole tree exists. A component on the root may refer to a grandchild,
    // which would have no counterpart yet if fields were copied during mirroring.
    for (const Pair& p : pairs) {
        if (p.type == plainTransform) continue;  // its local values were copied with the object
        for (const FieldInfo* f : p.type->AllFields()) f->copy(p.from, p.to, map);
    }
    return root;
}

SceneObject* Instantiate(const SceneObject* original, SceneObject* parent) {
    if (!original || !IsAlive(original)) return nullptr;
    std::unique_ptr<SceneObject> copy = CloneDormant(*original);
    // The move hands the tree to its new owner, so from here on it is reached through raw.
    SceneObject* raw = parent ? parent->AddChild(std::move(copy))
                              : SceneManager::GetActiveScene()->AddRoot(std::move(copy));
    // A copy placed under a dormant parent stays dormant with it.
    if (!parent || !parent->isDormant()) Engine::Wake(raw);
    return raw;
}

SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation, SceneObject* parent) {
    if (!original || !IsAlive(original)) return nullptr;
    std::unique_ptr<SceneObject> copy = CloneDormant(*original);
    SceneObject* raw = parent ? parent->AddChild(std::move(copy))
                              : SceneManager::GetActiveScene()->AddRoot(std::move(copy));
    // Placed after attaching, because a world position depends on the parent, and before waking,
    // so that Awake already sees the final placement.
    raw->transform()->setPosition(position);
    raw->transform()->setRotation(rotation);
    if (!parent || !parent->isDormant()) Engine::Wake(raw);
    return raw;
}

}  // namespace engine
