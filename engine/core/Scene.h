#pragma once
// A scene: the root objects of one loaded scene file. Two scenes are alive at a time: the active
// scene, replaced by each load, and the persistent scene that holds objects surviving loads.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, bool persistent = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Position in the build list, or -1.
    int buildIndex() const { return buildIndex_; }
    /// The scene of objects that survive loads ("DontDestroyOnLoad").
    bool isPersistent() const { return persistent_; }

    const std::vector<std::unique_ptr<SceneObject>>& rootObjects() const { return roots_; }
    /// Takes a root; the object's hooks are the caller's business (Engine::Wake for a dormant tree).
    SceneObject* AddRoot(std::unique_ptr<SceneObject> root);
    /// Gives up a root (for moving it elsewhere); none if it is not a root of this scene.
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* root);
    /// Moves a root within the root order.
    void SetRootIndex(SceneObject* root, int index);
    int RootIndex(const SceneObject* root) const;

private:
    friend class Engine;
    std::string name_;
    int buildIndex_;
    bool persistent_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
