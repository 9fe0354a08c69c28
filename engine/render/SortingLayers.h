#pragma once
// Sorting layers by name, back to front. Renderers draw layer by layer, then by their order within
// the layer. "Default" is always a layer; a name not in the list draws as Default (one log line).

#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    /// Sets the layers from back to front ("Default" is added at the front of the list when missing).
    static void SetLayers(std::vector<std::string> backToFront);
    static const std::vector<std::string>& layers();
    /// The position of a layer from the back (what draws first), Default's for unknown names.
    static int IndexOf(const std::string& name);
    /// Counts changes of the list (renderers cache their layer's position against it).
    static unsigned version();
    static void Reset();
};

}  // namespace engine
