/*
 * Switches the active scene in two stages: LoadScene only records a build index, and
 * CarryOutPendingLoad later does the work. It reads the new roots, destroys the old scene's
 * objects, installs and wakes the new scene, then tells the listeners. The persistent scene is not
 * touched by a load. Both scenes are created on first request, so their getters do not return
 * null.
 */
#include "engine/core/SceneManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
struct SceneState {
    std::vector<BuildEntry> build;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    int pending = -1;
    SceneLoader loader;
    std::function<void(const BuildEntry&)> onFailed;
    std::vector<std::pair<int, std::function<void(Scene&)>>> listeners;
    int nextListener = 1;
    int64_t loads = 0;
};
SceneState& S() {
    static SceneState s;
    return s;
}

// The limit of 8 rounds keeps hooks that create new roots each time from looping forever.
void DestroyAllRoots(Scene* scene) {
    // Hooks may create objects in the scene being unloaded; destroy those too.
    for (int round = 0; round < 8 && !scene->rootObjects().empty(); ++round) {
        // Weak references, because destroying one tree can change the root list or free another
        // root in this round.
        std::vector<Ref<SceneObject>> roots;
        for (const auto& r : scene->rootObjects()) roots.emplace_back(r.get());
        for (auto& r : roots) Engine::DestroyTreeNow(r.get());
    }
}
}  // namespace

void SceneManager::SetBuildList(std::vector<BuildEntry> entries) { S().build = std::move(entries); }
const std::vector<BuildEntry>& SceneManager::BuildList() { return S().build; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().build.size()); }

int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& b = S().build;
    for (size_t i = 0; i < b.size(); ++i) {
        if (b[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("SceneManager: no scene named '" + std::string(name) + "' in the build list");
        return;
    }
    // One slot holds the request, so the last valid one before the load wins; a name that is not
    // found leaves an earlier request standing.
    S().pending = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("SceneManager: no scene at build index " + std::to_string(buildIndex));
        return;
    }
    S().pending = buildIndex;
}

bool SceneManager::isLoadPending() { return S().pending >= 0; }

Scene* SceneManager::GetActiveScene() {
    SceneState& s = S();
    if (!s.active) s.active = std::make_unique<Scene>("Untitled", -1);
    return s.active.get();
}

Scene* SceneManager::PersistentScene() {
    SceneState& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    return s.persistent.get();
}

void SceneManager::SetLoader(SceneLoader loader) { S().loader = std::move(loader); }
void SceneManager::SetLoadFailedHandler(std::function<void(const BuildEntry&)> handler) {
    S().onFailed = std::move(handler);
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    S().listeners.emplace_back(S().nextListener, std::move(listener));
    return S().nextListener++;
}
void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(S().listeners, [id](const auto& p) { return p.first == id; });
}

int64_t SceneManager::loadsCompleted() { return S().loads; }

void SceneManager::CarryOutPendingLoad() {
    SceneState& s = S();
    if (s.pending < 0) return;
    const int index = s.pending;
    // Cleared before the loader and any hooks run, so a LoadScene call made by them stays pending
    // for the next call instead of being wiped.
    s.pending = -1;
    // A copy, so the entry stays valid if a callback replaces the build list.
    const BuildEntry entry = s.build[static_cast<size_t>(index)];

    // Read the file first: a scene that cannot be read leaves the current one untouched.
    std::vector<std::unique_ptr<SceneObject>> roots;
    bool ok = false;
    if (s.loader) {
        ok = s.loader(entry, roots);
    } else {
        Log::Error("SceneManager: no scene loader is installed; cannot load '" + entry.name + "'");
    }
    if (!ok) {
        roots.clear();
        if (s.onFailed) {
            s.onFailed(entry);
        } else if (index != 0 && !s.build.empty()) {
            // With no handler, a failed load falls back to the first scene: if index 3 fails, 0 is
            // tried on the next call. If 0 itself fails nothing is queued, which avoids retrying
            // it forever.
            s.pending = 0;
        }
        return;
    }

    DestroyAllRoots(GetActiveScene());
    Engine::NotifySceneUnloaded();
    s.active = std::make_unique<Scene>(entry.name, index);
    std::vector<SceneObject*> woken;
    // Every root is attached before the first one wakes, so a component waking in one root can
    // already find objects in the others.
    for (auto& r : roots) woken.push_back(s.active->AddRoot(std::move(r)));
    for (SceneObject* r : woken) Engine::Wake(r);
    // Counted before the listeners run, so they see this load included.
    ++s.loads;
    // Copied so that listeners may add or remove listeners; such changes take effect from the next
    // load.
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners) fn(*s.active);
}

// Frees both scenes directly, without DestroyTreeNow or the unload notice, then clears the rest,
// including the loader, listeners and pending request.
void SceneManager::Reset() {
    SceneState& s = S();
    s.active.reset();
    s.persistent.reset();
    s = SceneState{};
}

}  // namespace engine
