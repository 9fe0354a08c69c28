#pragma once
// A random word source that lives across scenes: the first one started stays (and survives scene
// loads), later ones remove their own object.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace services {

/// The word source (see above).
class NWord : public engine::Component {
public:
    /// The one kept; none until one has started (a destroyed one counts as none).
    static engine::Ref<NWord> Instance;

    /// The words drawn from.
    std::vector<std::string> word;

    /// Before the first frame: becomes Instance and survives scene loads, or, when another one is
    /// Instance already, destroys its own object.
    void Start() override;
    /// Has no per-frame work.
    bool wantsFrameHooks() const override { return false; }

    /// A word drawn uniformly with the engine's random generator; its position plus one is kept in
    /// `index`. An empty list gives empty text and leaves `index` alone.
    std::string GetWord();
    /// One more than the position of the last word drawn; 0 before any.
    int index() const { return index_; }

    /// Fields and operations, for scene files and bindings by name.
    static void Reflect(engine::TypeBuilder<NWord>& t);
    /// Back to program start (the process reset).
    static void ResetStatics();

private:
    int index_ = 0;
};

}  // namespace services
