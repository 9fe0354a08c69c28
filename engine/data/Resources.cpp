/*
 * Turns names into shared templates and assets, caching what it finds in one process-wide
 * ResourceState that the methods reach through S(). A template lookup goes from the cache to a
 * file index, built on first need from the roots, and then to ReadSceneFile, which can call back
 * into Template for templates nested in the one being read. An asset lookup builds a "kind:name"
 * key, asks the loader installed for that kind and falls back to its placeholder. Missing names
 * are remembered on both paths, so the error line for one is written once.
 */
#include "engine/data/Resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/data/SceneFile.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct KindLoaders {
    Resources::AssetLoader load;
    std::function<std::shared_ptr<Asset>(const std::string&)> placeholder;
};

struct ResourceState {
    std::vector<fs::path> roots;
    bool indexed = false;
    std::map<std::string, fs::path> templateFiles;  // name -> file
    std::unordered_map<std::string, std::unique_ptr<SceneObject>> templates;
    // Names found absent or unreadable. They are checked before the index, so a bad file is not
    // parsed and logged again on each request.
    std::set<std::string> failedTemplates;
    std::set<std::string> loadingTemplates;  // a template that includes itself must not recurse
    std::unordered_map<std::string, KindLoaders> loaders;
    std::unordered_map<std::string, std::shared_ptr<Asset>> assets;  // "kind:name"
    std::vector<std::string> missing;
    std::set<std::string> missingSet;
};

ResourceState& S() {
    static ResourceState s;
    // A static initialiser runs a single time, so the first call to S() registers the reset hook
    // and later calls skip it.
    static const bool hooked = [] {
        AddProcessResetHook("engine.resources", [] { Resources::Reset(); });
        return true;
    }();
    (void)hooked;
    return s;
}

void IndexTemplates() {
    ResourceState& s = S();
    if (s.indexed) return;
    // Set before the scan, so that roots without a templates folder still count as indexed and are
    // not scanned again until SetRoots or Reset clears the flag.
    s.indexed = true;
    for (const fs::path& root : s.roots) {
        const fs::path dir = root / "templates";
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
        }
        // In path order, so that of two files of one name in a folder the same one is used everywhere.
        std::sort(files.begin(), files.end());
        // Kept per root, to tell a clash inside one folder from an override between folders. Names
        // are file stems, so subfolders do not separate them: with a/Cup.json and b/Cup.json under
        // one root, the first is indexed and the second only appears in the warning.
        std::map<std::string, fs::path> inRoot;
        for (const fs::path& file : files) {
            const std::string name = file.stem().string();
            auto [pos, added] = inRoot.emplace(name, file);
            if (!added) {
                Log::Warning("Resources: two templates named '" + name + "' in " + root.string() + ": " +
                             pos->second.string() + " and " + file.string() + "; the first is used");
                continue;
            }
            // An earlier folder's template stands in front of a later one's of the same name: that is
            // what the folders' order is for (the player's own folder before the installed assets).
            s.templateFiles.emplace(name, file);
        }
    }
}

}  // namespace

// Drops the index so that the next template lookup scans the new folders. Trees already loaded
// stay cached, which keeps pointers handed out earlier valid.
void Resources::SetRoots(std::vector<fs::path> roots) {
    S().roots = std::move(roots);
    S().indexed = false;
    S().templateFiles.clear();
}

const std::vector<fs::path>& Resources::Roots() {
    return S().roots;
}

std::optional<fs::path> Resources::FindFile(const fs::path& relative) {
    for (const fs::path& root : S().roots) {
        std::error_code ec;
        const fs::path p = root / relative;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

const SceneObject* Resources::Template(const std::string& name) {
    ResourceState& s = S();
    if (auto it = s.templates.find(name); it != s.templates.end()) return it->second.get();
    if (s.failedTemplates.count(name)) return nullptr;
    IndexTemplates();
    auto file = s.templateFiles.find(name);
    if (file == s.templateFiles.end()) {
        Log::Error("Resources: no template named '" + name + "'");
        s.failedTemplates.insert(name);
        return nullptr;
    }
    // Reached when the read below asks for a template that is still being read. If A holds an
    // instance of B and B one of A, reading A asks for B, which asks for A again. That call
    // returns null here, so B is refused and then A, instead of the two recursing without end.
    if (s.loadingTemplates.count(name)) {
        Log::Error("Resources: the template '" + name + "' contains itself");
        return nullptr;
    }
    s.loadingTemplates.insert(name);
    SceneFileResult r = ReadSceneFile(file->second.string(), /*asTemplate=*/true);
    s.loadingTemplates.erase(name);
    // ReadSceneFile has already logged its faults, so only the name is recorded. An empty root
    // list counts as failure because front() needs an element.
    if (!r.ok || r.roots.empty()) {
        s.failedTemplates.insert(name);
        return nullptr;
    }
    std::unique_ptr<SceneObject> root = std::move(r.roots.front());
    root->MarkTemplate();
    // Taken before the move. The map holds a unique_ptr, so the tree keeps its address even when
    // later insertions rehash the map.
    const SceneObject* raw = root.get();
    s.templates[name] = std::move(root);
    return raw;
}

// Answers from the index alone, so a file that exists but would be refused on reading still gives
// true.
bool Resources::HasTemplate(const std::string& name) {
    IndexTemplates();
    return S().templateFiles.count(name) > 0;
}

std::vector<std::string> Resources::TemplateNames() {
    IndexTemplates();
    std::vector<std::string> out;
    for (const auto& [name, path] : S().templateFiles) out.push_back(name);
    return out;
}

void Resources::SetAssetLoader(const std::string& kind, AssetLoader loader,
                               std::function<std::shared_ptr<Asset>(const std::string&)> placeholder) {
    S().loaders[kind] = KindLoaders{std::move(loader), std::move(placeholder)};
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& kind, const std::string& name) {
    ResourceState& s = S();
    const std::string key = kind + ":" + name;
    if (auto it = s.assets.find(key); it != s.assets.end()) return it->second;
    auto l = s.loaders.find(kind);
    std::shared_ptr<Asset> a;
    if (l != s.loaders.end() && l->second.load) a = l->second.load(name);
    if (!a) {
        // insert() reports true only for a new key, which keeps the missing list free of
        // duplicates and in order of first request.
        if (s.missingSet.insert(key).second) {
            s.missing.push_back(key);
            Log::Error("Resources: no " + kind + " named '" + name + "'");
        }
        if (l != s.loaders.end() && l->second.placeholder) a = l->second.placeholder(name);
        if (!a) return nullptr;
    }
    if (a->name().empty()) a->setName(name);
    s.assets[key] = a;
    return a;
}

bool Resources::AssetExists(const std::string& kind, const std::string& name) {
    ResourceState& s = S();
    const std::string key = kind + ":" + name;
    if (s.missingSet.count(key)) return false;
    if (auto it = s.assets.find(key); it != s.assets.end()) return true;
    auto l = s.loaders.find(kind);
    if (l == s.loaders.end() || !l->second.load) return false;
    auto a = l->second.load(name);
    if (!a) return false;
    if (a->name().empty()) a->setName(name);
    // Keeps the probed asset, so a LoadAsset that follows does not load it a second time.
    s.assets[key] = a;
    return true;
}

const std::vector<std::string>& Resources::MissingAssets() {
    return S().missing;
}

size_t Resources::UnloadUnusedAssets() {
    size_t n = 0;
    auto& assets = S().assets;
    for (auto it = assets.begin(); it != assets.end();) {
        // A count of 1 means the cache holds the last pointer. An asset held by another cached
        // asset may survive this pass and go in a later one, depending on the order in which the
        // map visits them.
        if (it->second.use_count() == 1) {
            it = assets.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

// Destroys the template trees, so pointers from Template dangle afterwards, while assets live on
// for whoever still shares them. Loaders are dropped too and must be installed again before
// LoadAsset can resolve names.
void Resources::Reset() {
    ResourceState& s = S();
    s.templates.clear();
    s.failedTemplates.clear();
    s.assets.clear();
    s.missing.clear();
    s.missingSet.clear();
    s.loaders.clear();
    s.indexed = false;
    s.templateFiles.clear();
    // Roots stay: they describe the installation, not the run.
}

}  // namespace engine
