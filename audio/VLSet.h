#pragma once
// One musical section of the music engine: for each layer a few interchangeable clips, the sets
// that may follow it, and its bar length. Several sit on the engine's scene object.

#include <memory>
#include <string>
#include <vector>

#include "audio/LarkTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace VX {

class VLSet : public engine::Component {
  public:
    /// One clip of one layer.
    struct VLMiniClip {
        /// The layer.
        LarkTrackType track = LarkTrackType::Ruby;
        /// The clip.
        std::shared_ptr<engine::AudioClip> audioClip;
        /// Its fields for data files.
        static void Reflect(engine::TypeBuilder<VLMiniClip>& t);
    };

    /// The set's own name (the object's name is Component::name()).
    std::string name;
    /// Which section this is.
    LarkSetType type = LarkSetType::Set1;
    /// Allowed successors.
    std::vector<LarkSetType> setsToGoTo;
    /// Any set type may follow.
    bool canGoToAllSets = false;
    /// Bar length in seconds; 0 means the engine's default length.
    float lengthInSeconds = 0.f;
    /// The layers' clips (several per layer are picked at random).
    std::vector<VLMiniClip> clips;
    /// Not used by the engine.
    VLMiniClip currentClip;

    /// A random one of this set's clips for `trackType` (array order, one draw); none when it has none.
    const VLMiniClip* RandomClipForTrack(LarkTrackType trackType) const;

    bool wantsFrameHooks() const override { return false; }
    /// Fields and operations for data files and bindings by name.
    static void Reflect(engine::TypeBuilder<VLSet>& t);
};

}  // namespace VX
