/*
 * Starts a world with audio on and sends button clicks to VXLark, so tests can observe real effect
 * voices instead of recorded requests. The voice helpers then read which clips were taken and
 * which voice comes next.
 */
#include "tests/framework/input/SoundWorld.h"

#include "audio/AudioTypes.h"
#include "audio/VLSoundData.h"
#include "audio/VXLark.h"
#include "framework/input/VXClickSound.h"
#include "tests/framework/input/ButtonWorld.h"

namespace fizztest {

void SoundWorld::SetUp() {
    TestWorld::SetUp();
    WorldOptions options;
    options.audio = true;
    // Both sets of types are registered because the sound tests use buttons and probes too.
    options.game.registerTypes = [] {
        game::RegisterAudioTypes();
        RegisterButtonTestTypes();
    };
    options.buildList =
        std::string(FIZZ_TEST_SOURCE_DIR) + "/tests/framework/input/data/buttonlab_build.json";
    StartWorld(options);
    VX::VXClickSound::SetPlayer([](const std::string& effect, bool randomPitch) {
        VX::VXLark::PlaySoundEffect(effect, randomPitch);
    });
}

void SoundWorld::TearDown() {
    VX::VXClickSound::SetPlayer(nullptr);
    TestWorld::TearDown();
}

std::vector<std::string> SoundWorld::VoiceClips() {
    std::vector<std::string> clips;
    VX::VXLark* lark = VX::VXLark::Existing();
    VX::VLSoundData* data = lark ? lark->SoundEffectData() : nullptr;
    if (!data) return clips;
    const auto& voices = data->AudioSources();
    // Voices below the current index are those already taken. The size check keeps the loop inside
    // the list.
    for (int i = 0; i < data->CurrentSourceIndex() && i < int(voices.size()); ++i) {
        const engine::AudioSource* v = voices[size_t(i)].get();
        // A voice without a clip still adds an entry, so positions in the result match voice
        // numbers.
        clips.push_back(v && v->clip() ? v->clip()->name() : "");
    }
    return clips;
}

int SoundWorld::NextVoice() {
    VX::VXLark* lark = VX::VXLark::Existing();
    VX::VLSoundData* data = lark ? lark->SoundEffectData() : nullptr;
    // Returns -1 when there is no sound data, which differs from 0, where no voice has been used
    // yet.
    return data ? data->CurrentSourceIndex() : -1;
}

}  // namespace fizztest
