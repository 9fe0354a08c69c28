/*
 * Checks where sound is heard from and how a source described in a scene document comes to life.
 * The first test builds objects step by step and reads the static hearing position after each
 * change, so its checks depend on the order of creation. The second writes a WAV, parses the scene
 * JSON, attaches and wakes the object, then reads the fields back.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Camera.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;
using fizztest::AudioTest;

namespace {

TEST_F(AudioTest, TheMainCameraHearsUnlessAListenerIsEnabled) {
    // With neither a camera nor a listener, hearing falls back to the origin.
    EXPECT_EQ(AudioListener::HearingPosition(), Vector3(0));
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    cam->transform()->setPosition({3, 4, -10});
    EXPECT_EQ(AudioListener::HearingPosition(), Vector3(3, 4, -10));

    SceneObject* ears = SceneObject::Create("Ears");
    ears->transform()->setPosition({-7, 0, 0});
    ears->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::HearingPosition(), Vector3(-7, 0, 0));
    // Deactivating the object is enough to hand hearing back to the camera; the listener component
    // need not be removed.
    ears->SetActive(false);
    EXPECT_EQ(AudioListener::HearingPosition(), Vector3(3, 4, -10));

    // Master volume is capped at 1, so asking for 2 reads back as 1.
    AudioListener::setVolume(2.f);
    EXPECT_EQ(AudioListener::volume(), 1.f);
}

// A source authored in a scene file: fields by name, the clip by its name, and it plays on waking.
TEST_F(AudioTest, ASourceFromAScenePlaysOnAwakeWithItsFields) {
    fizztest::WriteToneWav(root_ / "sounds" / "theme.wav", 2.f);
    SceneFileResult r = ReadSceneDocument(R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "fields": {"clip": "theme", "volume": 0.25, "pitch": 1.5, "loop": true,
          "spatialBlend": 0.5, "maxDistance": 800, "rolloffMode": 1, "dopplerLevel": 0, "playOnAwake": true}}]}]})",
                                          "speaker.json");
    ASSERT_TRUE(r.ok) << (r.faults.empty() ? "" : r.faults.front());
    SceneObject* holder = SceneObject::Create("Holder");
    // The parsed root is moved into the holder, so from here on only the returned pointer may be
    // used.
    SceneObject* speaker = holder->AddChild(std::move(r.roots[0]));
    Engine::Wake(speaker);
    auto* source = speaker->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "theme");
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.5f);
    EXPECT_EQ(source->rolloffMode(), AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(source->dopplerLevel(), 0.f);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
