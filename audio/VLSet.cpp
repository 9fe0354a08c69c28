/*
 * Chooses a clip for one layer of a musical section and describes the section's fields to the type
 * registry.
 */
#include "audio/VLSet.h"

#include "engine/reflect/TypeBuilder.h"
#include "framework/core/VXDice.h"

namespace VX {

const VLSet::VLMiniClip* VLSet::RandomClipForTrack(LarkTrackType trackType) const {
    // Holds pointers into clips, as does the result, so changing clips makes the result invalid.
    // With tracks Ruby, Topaz, Ruby, a request for Ruby chooses between entries 0 and 2.
    std::vector<const VLMiniClip*> candidates;
    for (const VLMiniClip& c : clips) {
        if (c.track == trackType) candidates.push_back(&c);
    }
    // Returns before the draw, so a layer without clips uses up no random number.
    if (candidates.empty()) return nullptr;
    return VXDice::TrueRandomMemberOf(candidates, false);
}

void VLSet::VLMiniClip::Reflect(engine::TypeBuilder<VLMiniClip>& t) {
    t.Field("track", &VLMiniClip::track).Field("audioClip", &VLMiniClip::audioClip);
}

void VLSet::Reflect(engine::TypeBuilder<VLSet>& t) {
    t.Field("name", &VLSet::name)
        .Field("type", &VLSet::type)
        .Field("setsToGoTo", &VLSet::setsToGoTo)
        .Field("canGoToAllSets", &VLSet::canGoToAllSets)
        .Field("lengthInSeconds", &VLSet::lengthInSeconds)
        .Field("clips", &VLSet::clips)
        .Field("currentClip", &VLSet::currentClip);
}

}  // namespace VX
