#pragma once
// Scene and template files: JSON object trees.
//
//   scene file     {"objects": [OBJECT, …]}
//   template file  OBJECT
//   OBJECT         {"name": "Play", "tag": "Untagged", "layer": 0, "active": true, "id": "play",
//                   "transform": {"localPosition": [0, 1, 0], "localRotation": [0, 0, 90], "localScale": [1, 1, 1]}
//                              | {"type": "RectTransform", "anchorMin": [0.5, 0.5], …},
//                   "components": [{"type": "Button", "id": "playButton", "enabled": true,
//                                   "fields": {"onClick": [{"target": {"ref": "menu"}, "component": "MainMenu",
//                                                            "operation": "PlayButton"}]}}],
//                   "children": [OBJECT, …]}
//   an instance    {"instance": "GlassPint", "name": …, "id": …, "active": …, "transform": {…},
//                   "components": [{"type": "Glass", "fields": {…}}],   (changes the copy's Glass, or adds one)
//                   "children": [OBJECT, …]}                              (added to the copy)
//
// References: {"ref": id} (an object's or component's id in the same file), with "path": "A/B" to go
// down from that object; {"template": name}; null. Ids are numbers or text.
// A file with any fault — bad JSON, an unknown type, field or operation, a reference that does not
// resolve — is refused whole: one log line names the file, the place and the fault.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

struct SceneFileResult {
    bool ok = false;
    std::vector<std::unique_ptr<SceneObject>> roots;  // dormant
    std::vector<std::string> faults;                   // "place: message"
};

/// Reads a scene document (its "objects"). `fileName` is for messages.
SceneFileResult ReadSceneDocument(const std::string& text, const std::string& fileName);
/// Reads a template document (one object).
SceneFileResult ReadTemplateDocument(const std::string& text, const std::string& fileName);

/// Reads a file from disk as a scene (or, with `asTemplate`, a template). Logs the one line on failure.
SceneFileResult ReadSceneFile(const std::string& path, bool asTemplate = false);

/// Installs the scene loader that reads build-list entries from assets/scenes/<file>.
void InstallSceneFileLoader();

/// Reads every scene in the build list, every file in assets/scenes and every template; returns
/// every fault found, including assets that did not resolve. Empty means all is well.
std::vector<std::string> CheckAllSceneFiles();

}  // namespace engine
