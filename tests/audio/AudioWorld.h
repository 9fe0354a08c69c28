#pragma once
// The test world with the audio folder's types registered and OpenAL open (null back end unless a
// test chooses the wave back end), and a resource root of the test's own in front of the game's, for
// a "Lark" template made for one case with short tone clips.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "tests/support/TestWorld.h"

namespace fizztest {

/// The audio folder's types (RegisterAudioTypes) and the game's build list.
engine::GameDefinition AudioGame();

class AudioWorld : public TestWorld {
  protected:
    void TearDown() override;

    /// Starts the headless world with audio.
    void StartAudio();
    /// Puts a resource root of this test first: templates/Lark.json holding `larkJson` (none when
    /// empty), and one
    /// mono tone WAV of `seconds` per name in `toneClips` under sounds/.
    void UseOwnLark(const std::string& larkJson, const std::vector<std::string>& toneClips,
                    float seconds = 0.5f);
    /// Whether the build synthesised the game's sounds (the authored template needs them).
    static bool HaveSynthesisedSounds();
    /// Runs frames until `seconds` of game time (1/60 s a frame) have passed.
    void RunSeconds(float seconds);

    std::filesystem::path ownRoot_;
};

/// Writes a 16-bit mono 44.1 kHz WAV file of a sine tone.
void WriteToneWav(const std::filesystem::path& file, float seconds, float hz = 440.f, float amplitude = 0.5f);

}  // namespace fizztest
