#pragma once
// The resource catalogue: templates (object trees in assets/templates/**/<name>.json) and shared
// assets (sprites, audio clips, …) by name. Assets are made by loaders that the rendering and audio
// layers install per kind; everything is cached until UnloadUnusedAssets or a process reset.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Resources {
  public:
    /// Folders searched, in order (Runtime::AssetRoots). A file or template in an earlier folder stands
    /// in front of one of the same name in a later folder, without a word; two templates of one name in
    /// the same folder are a fault of that folder and logged once (the first in path order is used).
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    /// The first existing file at `relative` under a root ("scenes/GameScene.json"), if any.
    static std::optional<std::filesystem::path> FindFile(const std::filesystem::path& relative);

    /// The template named `name`, loaded and cached on first use; none (with one log line) if there
    /// is no such file or it cannot be read. The returned tree is dormant and owned by the catalogue:
    /// copy it with Instantiate, never change or destroy it.
    static const SceneObject* Template(const std::string& name);
    /// Whether a template file of that name exists (without loading it).
    static bool HasTemplate(const std::string& name);
    /// Names of every template file, sorted.
    static std::vector<std::string> TemplateNames();

    /// Makes an asset of one kind by name, or returns none if there is none of that name.
    using AssetLoader = std::function<std::shared_ptr<Asset>(const std::string& name)>;
    /// Installs the loader of a kind ("Sprite", "AudioClip", …) and, optionally, the stand-in given
    /// for names that do not resolve (the magenta sprite, a silent clip).
    static void SetAssetLoader(
        const std::string& kind, AssetLoader loader,
        std::function<std::shared_ptr<Asset>(const std::string& name)> placeholder = {});
    /// An asset by kind and name (cached). A name that does not resolve logs one line, is recorded
    /// in MissingAssets, and yields the kind's stand-in (or none).
    static std::shared_ptr<Asset> LoadAsset(const std::string& kind, const std::string& name);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(T::kAssetKind, name));
    }
    /// Whether a kind can load that name (no stand-in, no log line).
    static bool AssetExists(const std::string& kind, const std::string& name);
    /// Every "kind:name" asked for that did not resolve.
    static const std::vector<std::string>& MissingAssets();

    /// Drops cached assets that nothing else holds; returns how many.
    static size_t UnloadUnusedAssets();

    static void Reset();
};

}  // namespace engine
