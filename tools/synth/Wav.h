#pragma once
// 16-bit PCM WAV output.

#include <string>

#include "tools/synth/Dsp.h"

namespace synth {

/// Writes `s` as 44.1 kHz 16-bit PCM; returns false (and says why on stderr) when the file cannot be written.
bool WriteWav(const std::string& path, const Sound& s);

}  // namespace synth
