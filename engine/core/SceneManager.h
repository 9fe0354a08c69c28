#pragma once
// The build list, and loading scenes by name or build index. A load asked for during a frame is
// carried out at the start of the next one: the active scene's objects are destroyed (their hooks
// run), the new scene's file is read by the loader, and its objects wake.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

/// One entry of the build list: the scene's name and the file it is read from.
struct BuildEntry {
    std::string name;
    std::string file;
};

/// Reads a scene into dormant root objects; returns false (after logging why) if it cannot.
/// Must not touch the current scenes.
using SceneLoader = std::function<bool(const BuildEntry& entry, std::vector<std::unique_ptr<SceneObject>>& roots)>;

class SceneManager {
public:
    static void SetBuildList(std::vector<BuildEntry> entries);
    static const std::vector<BuildEntry>& BuildList();
    static int sceneCountInBuildSettings();
    /// Build index of a scene name, or -1.
    static int BuildIndexOf(std::string_view name);

    /// Asks for a load at the start of the next frame (a later request in the same frame wins).
    /// An unknown name or index logs one line and loads nothing.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    /// Whether a load is waiting for the next frame.
    static bool isLoadPending();

    /// The active scene (never none once the engine runs: an empty "Untitled" scene at first).
    static Scene* GetActiveScene();
    /// The scene of objects that survive loads.
    static Scene* PersistentScene();

    /// The function that reads scene files (the data layer installs it).
    static void SetLoader(SceneLoader loader);
    /// Called when a scene load fails, after the failure was logged; may request another load (an
    /// error screen, or the main menu). By default the build list's first scene is loaded, unless it
    /// was the one that failed; then the scene stays empty.
    static void SetLoadFailedHandler(std::function<void(const BuildEntry&)> handler);
    /// Listeners told after a scene's objects have woken.
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int id);
    /// Number of loads carried out so far (the automation waits on it).
    static int64_t loadsCompleted();

    /// The engine's side: carries out the pending load, if any.
    static void CarryOutPendingLoad();
    static void Reset();
};

}  // namespace engine
