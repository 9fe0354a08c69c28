/*
 * Turns a scene object into JSON in one pass: its own properties first, then the transform, the
 * other components and the children's names. DumpObject hands the same WriteContext to each
 * DumpComponent call, which reads the stored fields through reflection.
 */
#include "engine/app/Dump.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
// A component whose type is not registered still gets an entry, with a name made from its typeid
// and an empty fields object.
nlohmann::json DumpComponent(const Component& c, WriteContext& ctx) {
    const TypeInfo* t = TypeRegistry::Of(c);
    nlohmann::json j;
    j["type"] = t ? t->name : TypeRegistry::ShortName(typeid(c));
    j["enabled"] = c.enabled();
    nlohmann::json fields = nlohmann::json::object();
    if (t) {
        for (const FieldInfo* f : t->AllFields()) fields[f->name] = f->write(&c, ctx);
    }
    j["fields"] = fields;
    return j;
}
}  // namespace

nlohmann::json DumpObject(const SceneObject& o) {
    WriteContext ctx;
    nlohmann::json j;
    j["name"] = o.name();
    j["path"] = o.path();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["activeSelf"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    const Transform* tr = o.transform();
    nlohmann::json t = DumpComponent(*tr, ctx);
    const Vector3 p = tr->position();
    t["position"] = {p.x, p.y, p.z};
    const Vector3 e = tr->eulerAngles();
    t["eulerAngles"] = {e.x, e.y, e.z};
    j["transform"] = t;
    nlohmann::json comps = nlohmann::json::array();
    // Starts at 1 because the transform is written apart, under its own key.
    for (size_t i = 1; i < o.components().size(); ++i) comps.push_back(DumpComponent(*o.components()[i], ctx));
    j["components"] = comps;
    nlohmann::json kids = nlohmann::json::array();
    for (const auto& c : o.children()) kids.push_back(c->name());
    j["children"] = kids;
    return j;
}

}  // namespace engine
