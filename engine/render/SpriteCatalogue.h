#pragma once
// Where sprites come from: the atlas pages the build writes (assets/atlas/<density>x/index.json,
// looked up under the Resources roots) and plain PNG files (sprites/<name>.png under a root, or a
// path). The atlas density is the one nearest above the screen's scale against the reference
// resolution, chosen on the first load.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteCatalogue {
public:
    /// The sprite named `name`, or none (no log line: the resource catalogue writes it).
    static std::shared_ptr<Sprite> Load(const std::string& name);
    /// The stand-in for names that do not resolve: opaque magenta, 1 world unit square.
    static std::shared_ptr<Sprite> Placeholder(const std::string& name);

    /// The density in use (1, 0.5, …; 0 before the first load picks one).
    static float density();
    /// Picks the density for a screen scale (screen size over the reference), among those present.
    static float PickDensity(float screenScale, const std::vector<float>& available);
    /// Uses `density` from now on (tests, benchmarks); 0 lets the next load pick.
    static void ForceDensity(float density);

    /// Every sprite name of the atlas in use.
    static std::vector<std::string> Names();

    static void Reset();
};

}  // namespace engine
