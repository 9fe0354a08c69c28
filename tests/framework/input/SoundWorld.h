#pragma once
// The test world with the music engine: the audio types and the framework's input types
// registered, OpenAL's null back end open, the click sound going to VXLark as the audio side
// routes it, and a build list holding the button lab scene.

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace fizztest {

class SoundWorld : public TestWorld {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// The clips of the music engine's effect voices in the order they were taken (voice 0 up to
    /// the next voice to use); empty text for a voice without a clip.
    static std::vector<std::string> VoiceClips();
    /// The index of the next effect voice.
    static int NextVoice();
};

}  // namespace fizztest
