/*
 * Keeps the ordered list of layer names and turns a name into its position, 0 being drawn first.
 * SetLayers and Reset replace the list and raise the version, which tells holders of a cached
 * position to ask IndexOf again. "Default" stays in the list through both, and the fallback in
 * IndexOf relies on that to end its recursion.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {
struct LayerState {
    std::vector<std::string> layers{"Default"};
    std::set<std::string> reported;
    unsigned version = 1;
};
LayerState& S() {
    static LayerState s;
    static const bool hooked = [] {
        AddProcessResetHook("engine.render.sortingLayers", [] { SortingLayers::Reset(); });
        return true;
    }();
    (void)hooked;
    return s;
}
}  // namespace

void SortingLayers::SetLayers(std::vector<std::string> backToFront) {
    // {"Back", "Front"} becomes {"Default", "Back", "Front"}; a list that names Default keeps it
    // where it is.
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        backToFront.insert(backToFront.begin(), "Default");
    S().layers = std::move(backToFront);
    ++S().version;
}

unsigned SortingLayers::version() { return S().version; }

const std::vector<std::string>& SortingLayers::layers() { return S().layers; }

int SortingLayers::IndexOf(const std::string& name) {
    LayerState& s = S();
    for (size_t i = 0; i < s.layers.size(); ++i) {
        if (s.layers[i] == name) return int(i);
    }
    // An empty name means Default and is not logged.
    if (name.empty()) return IndexOf("Default");
    if (s.reported.insert(name).second) Log::Warning("Sorting layers: no layer named '" + name + "'; drawn as Default");
    return IndexOf("Default");
}

void SortingLayers::Reset() {
    // The version outlives the reset, or cached positions could look current.
    const unsigned v = S().version;
    S() = LayerState{};
    S().version = v + 1;
}

}  // namespace engine
