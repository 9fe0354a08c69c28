#pragma once
// Reading WAV files into clips (any PCM or float format SDL reads; converted to 16-bit, more than two
// channels mixed down to stereo).

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// The clip in `file`, named `name`: streamed from the file when it is 16-bit PCM and longer than
/// AudioClip::kStreamAboveSeconds, else read whole. A file that cannot be read as a WAV gives one log
/// line and a silent clip of that name (SilentClip), so the game goes on.
std::shared_ptr<AudioClip> LoadWavClip(const std::string& name, const std::filesystem::path& file);

/// One second of mono silence at 44.1 kHz: what plays for a sound that is missing or unreadable.
std::shared_ptr<AudioClip> SilentClip(const std::string& name);

}  // namespace engine
