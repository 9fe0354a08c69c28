#pragma once
// The audio module's one entry point.

#include "engine/audio/AudioSettings.h"

namespace engine {

/// Registers AudioSource and AudioListener with the type registry, installs the "AudioClip" loader
/// (sounds/<name>.wav under the resource roots; a missing name gives a silent clip), points the
/// sound-group package at its file, and adds the Audio subsystem, which opens the device. Calling it
/// again while installed changes nothing; after ResetProcessState it installs afresh.
void InstallAudio(const AudioSettings& settings = {});

}  // namespace engine
