/*
 * Turns JSON text into dormant object trees and hands them over only when no fault was found.
 * ReadDocument is the core: it parses the text, lets a FileReader walk the objects and register
 * their ids, and has references resolved once the trees exist. Instances and template references
 * go through Resources::Template, which reads its own file by the same path, so reading is
 * re-entrant and each document has its own reader and id table. After most faults the reader
 * carries on, so that one pass can gather several. The scene loader and the check of all files
 * build on these functions.
 */
#include "engine/data/SceneFile.h"

#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 128;  // deeper trees are refused rather than risking the stack

// Text ids are used as they are and others in their JSON form, so the number 7 and the text "7"
// give the same key and clash within a file.
std::string IdKey(const Json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

// Holds the state of one document. The id table keeps raw pointers into trees owned elsewhere, so
// ids may be looked up only while those trees are alive.
class FileReader : public ReadContext {
public:
    explicit FileReader(std::string fileName) : fileName_(std::move(fileName)) {}

    // Returns the object, or null with `error` set. "ref" is tested first, so a reference that has
    // both keys goes by its id and ignores "template".
    Object* ResolveReference(const Json& ref, std::string& error) override {
        if (ref.contains("ref")) {
            auto it = ids_.find(IdKey(ref["ref"]));
            if (it == ids_.end()) {
                error = "no object or component with id " + ref["ref"].dump() + " in this file";
                return nullptr;
            }
            Object* o = it->second;
            if (ref.contains("path")) {
                if (!ref["path"].is_string()) {
                    error = "a reference's \"path\" must be text";
                    return nullptr;
                }
                // The id may belong to a component, in which case the path starts at the object
                // that owns it. For {"ref": "menu", "path": "A/B"} with "menu" on a component, the
                // search goes down from that component's object.
                SceneObject* so = dynamic_cast<SceneObject*>(o);
                if (!so) {
                    if (auto* c = dynamic_cast<Component*>(o)) so = c->sceneObject();
                }
                SceneObject* sub = so ? so->FindByPath(ref["path"].get<std::string>()) : nullptr;
                if (!sub) {
                    error = "no object at path '" + ref["path"].get<std::string>() + "' under id " + ref["ref"].dump();
                    return nullptr;
                }
                o = sub;
            }
            return o;
        }
        if (ref.contains("template") && ref["template"].is_string()) {
            const std::string name = ref["template"].get<std::string>();
            const SceneObject* t = Resources::Template(name);
            if (!t) error = "no template named '" + name + "'";
            // The const is cast away only to fit the return type. The tree is the catalogue's
            // shared copy and must not be changed through this pointer.
            return const_cast<SceneObject*>(t);
        }
        error = "a reference needs \"ref\" or \"template\": " + ref.dump();
        return nullptr;
    }

    std::shared_ptr<Asset> ResolveAsset(const std::string& kind, const std::string& name, std::string& error) override {
        auto a = Resources::LoadAsset(kind, name);
        if (!a) error = "no " + kind + " named '" + name + "'";
        return a;
    }

    void Register(const Json& id, Object* o) {
        const std::string key = IdKey(id);
        // emplace leaves the first owner of an id in place. The second use is recorded as a fault,
        // which refuses the whole document.
        if (!ids_.emplace(key, o).second) Fail("the id " + id.dump() + " is used twice");
    }

    // Reads one OBJECT under `parent` (or as a new dormant root when none).
    SceneObject* ReadObject(const Json& j, SceneObject* parent, std::unique_ptr<SceneObject>* rootOut, int depth) {
        // The root has depth 0, so objects down to depth 128 are read and one at 129 is refused
        // with everything below it. The count covers a single document: a template read for an
        // instance starts again at 0.
        if (depth > kMaxDepth) {
            Fail("objects nested deeper than " + std::to_string(kMaxDepth));
            return nullptr;
        }
        if (!j.is_object()) {
            Fail("expected an object {…}, found " + j.dump().substr(0, 60));
            return nullptr;
        }
        static const std::set<std::string> keys = {"name", "tag", "layer", "active", "id", "transform",
                                                   "components", "children", "instance", "comment"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!keys.count(it.key())) Fail("unknown key '" + it.key() + "'");
        }
        // An explicit name wins, then the template's name, then "New Object". {"instance":
        // "GlassPint"} without a name is therefore called GlassPint.
        const std::string name = j.value("name", j.contains("instance") && j["instance"].is_string()
                                                     ? j["instance"].get<std::string>()
                                                     : std::string("New Object"));
        PushPlace("/" + name);
        SceneObject* o = nullptr;
        // Instances are tested first because ReadInstance handles both the parented and the root
        // case. A parent owns the objects made under it, so `rootOut` is used only without a
        // parent and must then not be null.
        if (j.contains("instance")) {
            o = ReadInstance(j, parent, rootOut, name);
        } else if (parent) {
            o = SceneObject::Create(name, parent);
        } else {
            *rootOut = SceneObject::CreateDormant(name);
            o = rootOut->get();
        }
        if (!o) {
            // Each way out after PushPlace needs its PopPlace, or later faults would be reported
            // under the wrong place.
            PopPlace();
            return nullptr;
        }
        if (j.contains("tag")) {
            if (j["tag"].is_string()) o->setTag(j["tag"].get<std::string>());
            else Fail("\"tag\" must be text");
        }
        if (j.contains("layer")) {
            if (j["layer"].is_number_integer()) o->setLayer(j["layer"].get<int>());
            else Fail("\"layer\" must be an integer");
        }
        if (j.contains("active")) {
            if (j["active"].is_boolean()) o->SetActive(j["active"].get<bool>());
            else Fail("\"active\" must be true or false");
        }
        if (j.contains("id")) Register(j["id"], o);
        if (j.contains("transform")) ReadTransform(j["transform"], o);
        if (j.contains("components")) {
            // The last argument is true for an instance: its copy may already hold the component,
            // and the entry should then change that one rather than add another.
            if (!j["components"].is_array()) Fail("\"components\" must be a list");
            else for (const auto& c : j["components"]) ReadComponent(c, o, j.contains("instance"));
        }
        if (j.contains("children")) {
            // The result of a child is ignored. If it is null, the fault already recorded is
            // enough to refuse the document.
            if (!j["children"].is_array()) Fail("\"children\" must be a list");
            else for (const auto& c : j["children"]) ReadObject(c, o, nullptr, depth + 1);
        }
        PopPlace();
        return o;
    }

    std::vector<std::unique_ptr<SceneObject>> roots;

private:
    SceneObject* ReadInstance(const Json& j, SceneObject* parent, std::unique_ptr<SceneObject>* rootOut,
                              const std::string& name) {
        if (!j["instance"].is_string()) {
            Fail("\"instance\" must name a template");
            return nullptr;
        }
        const std::string templ = j["instance"].get<std::string>();
        const SceneObject* t = Resources::Template(templ);
        if (!t) {
            Fail("no template named '" + templ + "'");
            return nullptr;
        }
        // The catalogue's tree stays untouched, and later changes in this object's JSON apply to
        // the copy alone. Ownership of the copy passes to the parent or to `rootOut`, and the
        // pointer returned only observes it.
        std::unique_ptr<SceneObject> copy = CloneDormant(*t);
        copy->setName(name);
        if (parent) return parent->AddChild(std::move(copy));
        *rootOut = std::move(copy);
        return rootOut->get();
    }

    // `target` must really be an object of `type`, since the field readers receive it as a bare
    // void pointer. An unknown field is recorded and skipped, so the remaining fields are still
    // read and checked.
    void ReadFields(const TypeInfo& type, void* target, const Json& fields) {
        if (!fields.is_object()) {
            Fail("\"fields\" must be an object {…}");
            return;
        }
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const FieldInfo* f = type.FindField(it.key());
            if (!f) {
                Fail("unknown field '" + it.key() + "' of " + type.name);
                continue;
            }
            PushPlace("." + it.key());
            f->read(target, it.value(), *this);
            PopPlace();
        }
    }

    void ReadTransform(const Json& t, SceneObject* o) {
        if (!t.is_object()) {
            Fail("\"transform\" must be an object {…}");
            return;
        }
        PushPlace(" (transform)");
        if (t.contains("type")) {
            const std::string typeName = t["type"].is_string() ? t["type"].get<std::string>() : "";
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type || !type->create) {
                Fail("unknown transform type '" + typeName + "'");
                PopPlace();
                return;
            }
            // Replaces the transform only when the type differs. An instance that repeats the type
            // of its template's transform thus keeps the copied values that its own fields do not
            // set.
            if (TypeRegistry::Of(*o->transform()) != type) {
                auto made = type->create();
                auto* tr = dynamic_cast<Transform*>(made.get());
                if (!tr) {
                    Fail("'" + typeName + "' is not a kind of transform");
                    PopPlace();
                    return;
                }
                // The cast has succeeded, so ownership moves from `made` to a pointer of the
                // transform type. Without the release, both would delete the same object.
                made.release();
                o->ReplaceTransform(std::unique_ptr<Transform>(tr));
            }
        }
        // Looked up again because the transform may just have been replaced, and its fields must
        // be read by the type it has now.
        const TypeInfo* type = TypeRegistry::Of(*o->transform());
        if (!type) {
            Fail("the transform type is not registered");
            PopPlace();
            return;
        }
        // Transform fields stand beside "type" and "id" instead of under "fields". Both keys are
        // taken out of a copy, since ReadFields would otherwise look them up as fields of the
        // transform.
        Json fields = t;
        fields.erase("type");
        if (fields.contains("id")) {
            // Done after any replacement, so the id points at the transform that stays and not at
            // one already destroyed.
            Register(fields["id"], o->transform());
            fields.erase("id");
        }
        ReadFields(*type, o->transform(), fields);
        PopPlace();
    }

    void ReadComponent(const Json& c, SceneObject* o, bool changeExisting) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Fail("a component needs a \"type\": " + c.dump().substr(0, 60));
            return;
        }
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() != "type" && it.key() != "id" && it.key() != "enabled" && it.key() != "fields" &&
                it.key() != "comment")
                Fail("unknown key '" + it.key() + "' of a component");
        }
        const std::string typeName = c["type"].get<std::string>();
        PushPlace(" (" + typeName + ")");
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->isComponent || !type->create) {
            Fail("unknown component type '" + typeName + "'");
            PopPlace();
            return;
        }
        Component* target = nullptr;
        // Picks the first component that is of the named type or derived from it, so naming a base
        // type can reach a derived component. Two entries of one type in an instance both end up
        // on the same component, even when the first entry had to add it.
        if (changeExisting) {
            for (const auto& existing : o->components()) {
                const TypeInfo* t = TypeRegistry::Of(*existing);
                if (t && t->IsA(type)) {
                    target = existing.get();
                    break;
                }
            }
        }
        if (!target) target = o->AddComponent(type->create());
        if (!target) {
            Fail("cannot add a " + typeName);
            PopPlace();
            return;
        }
        if (c.contains("id")) Register(c["id"], target);
        if (c.contains("enabled")) {
            if (c["enabled"].is_boolean()) target->setEnabled(c["enabled"].get<bool>());
            else Fail("\"enabled\" must be true or false");
        }
        // Uses the target's own type and not the one named in the file: a component matched
        // through its base type also accepts the fields of its derived type.
        if (c.contains("fields")) ReadFields(*TypeRegistry::Of(*target), target, c["fields"]);
        PopPlace();
    }

    std::string fileName_;
    std::unordered_map<std::string, Object*> ids_;
};

std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

SceneFileResult ReadDocument(const std::string& text, const std::string& fileName, bool asTemplate) {
    SceneFileResult result;
    Json doc;
    // The parse_error handler has to stand before the general one, because the first match is
    // taken and only parse_error carries the byte offset needed for line and column.
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        result.faults.push_back(LineAndColumn(text, e.byte) + ": not valid JSON (" + e.what() + ")");
        return result;
    } catch (const std::exception& e) {
        result.faults.push_back(std::string("not valid JSON (") + e.what() + ")");
        return result;
    }
    FileReader reader(fileName);
    // A template document is itself one object, while a scene wraps a list of them. Both are read
    // by the same ReadObject at depth 0 without a parent.
    if (asTemplate) {
        std::unique_ptr<SceneObject> root;
        reader.ReadObject(doc, nullptr, &root, 0);
        if (root) reader.roots.push_back(std::move(root));
    } else if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        reader.Fail("a scene file needs \"objects\": [ … ]");
    } else {
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "objects" && it.key() != "name" && it.key() != "comment")
                reader.Fail("unknown key '" + it.key() + "' at the top of the scene file");
        }
        for (const auto& o : doc["objects"]) {
            std::unique_ptr<SceneObject> root;
            reader.ReadObject(o, nullptr, &root, 0);
            // The reader keeps every root until the end, so ids of one root can still be reached
            // when references from another are resolved.
            if (root) reader.roots.push_back(std::move(root));
        }
    }
    // Runs after all objects are read, so that a reference may name an id that comes later in the
    // file. It is skipped after a fault, because objects left out by that fault would cause
    // further errors for references that are correct.
    if (!reader.failed()) reader.ResolveDeferred();
    result.faults = reader.faults();
    result.ok = result.faults.empty();
    // On failure the roots stay in the reader and are destroyed with it, so a caller never
    // receives part of a document.
    if (result.ok) result.roots = std::move(reader.roots);
    return result;
}

void LogFaults(const std::string& fileName, const SceneFileResult& r) {
    if (r.ok || r.faults.empty()) return;
    std::string line = fileName + ": " + r.faults.front();
    // The first fault is written out and the rest are counted: three faults end in "(and 2 more)".
    // The full list stays in the result.
    if (r.faults.size() > 1) line += " (and " + std::to_string(r.faults.size() - 1) + " more)";
    Log::Error("Scene file refused: " + line);
}

}  // namespace

SceneFileResult ReadSceneDocument(const std::string& text, const std::string& fileName) {
    return ReadDocument(text, fileName, false);
}

SceneFileResult ReadTemplateDocument(const std::string& text, const std::string& fileName) {
    return ReadDocument(text, fileName, true);
}

SceneFileResult ReadSceneFile(const std::string& path, bool asTemplate) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SceneFileResult r;
        r.faults.push_back("cannot open the file");
        LogFaults(path, r);
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    SceneFileResult r = ReadDocument(ss.str(), path, asTemplate);
    LogFaults(path, r);
    return r;
}

void InstallSceneFileLoader() {
    SceneManager::SetLoader([](const BuildEntry& e, std::vector<std::unique_ptr<SceneObject>>& roots) {
        // The roots are searched at each load, so folders set after this installation still apply.
        auto file = Resources::FindFile(std::filesystem::path("scenes") / e.file);
        if (!file) {
            Log::Error("Scene file refused: scenes/" + e.file + ": not found in any assets folder");
            return false;
        }
        SceneFileResult r = ReadSceneFile(file->string());
        // ReadSceneFile has logged the reason by now. The caller's `roots` is assigned only on
        // success and keeps its contents otherwise.
        if (!r.ok) return false;
        roots = std::move(r.roots);
        return true;
    });
}

std::vector<std::string> CheckAllSceneFiles() {
    std::vector<std::string> faults;
    // The missing list grows at its end, so this size marks where the entries of this run begin.
    // With 2 entries before and 5 after, those at index 2 to 4 are reported at the end.
    const size_t missingBefore = Resources::MissingAssets().size();
    std::set<std::string> seen;
    auto check = [&](const std::filesystem::path& p, bool asTemplate) {
        // A scene in the build list usually turns up again in the folder scan below. Remembering
        // its path keeps it from being read and reported twice.
        if (!seen.insert(p.string()).second) return;
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // Calls ReadDocument directly instead of ReadSceneFile, which would log the first fault of
        // a scene. Here every fault is collected, and the trees are discarded when the result goes
        // out of scope.
        SceneFileResult r = ReadDocument(ss.str(), p.string(), asTemplate);
        for (const auto& f : r.faults) faults.push_back(p.string() + ": " + f);
    };
    for (const auto& e : SceneManager::BuildList()) {
        auto f = Resources::FindFile(std::filesystem::path("scenes") / e.file);
        if (!f) faults.push_back("scenes/" + e.file + ": the build list names a scene file that does not exist");
        else check(*f, false);
    }
    for (const auto& root : Resources::Roots()) {
        std::error_code ec;
        const auto dir = root / "scenes";
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            // build.json lies among the scenes but is not read as one, and a scene absent from the
            // build list is still checked.
            if (entry.path().extension() == ".json" && entry.path().filename() != "build.json")
                check(entry.path(), false);
        }
    }
    for (const auto& name : Resources::TemplateNames()) {
        // Goes through the catalogue, so good templates stay cached after the check. Template
        // returns only null on failure, so the entry names the template and leaves the details to
        // the log.
        if (!Resources::Template(name)) faults.push_back("templates/" + name + ": refused (see the log)");
    }
    const auto& missing = Resources::MissingAssets();
    for (size_t i = missingBefore; i < missing.size(); ++i) faults.push_back("asset does not resolve: " + missing[i]);
    return faults;
}

}  // namespace engine
