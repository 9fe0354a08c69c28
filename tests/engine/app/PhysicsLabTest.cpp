// The engine's layers together, headless: boxes dropped into a turning bucket of water with a trigger
// zone that chimes, the sound played, and a picture of the frame saved to the gallery.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/SceneFile.h"
#include "engine/device/Gallery.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ScreenCapture.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Sways its object about z, ±amplitude degrees, once every `period` seconds.
class Swayer : public Component {
public:
    float amplitude = 15;
    float period = 2;
    // The angle comes from the clock and is not added up step by step, so it cannot drift. With
    // the defaults, at 0.5 s the sine is sin(pi / 2) = 1 and the angle 15 degrees; at 1.5 s it is
    // -15.
    void FixedUpdate() override {
        const float angle = amplitude * std::sin(Time::time() * 6.2831853f / period);
        transform()->setLocalEulerAngles({0, 0, angle});
    }
    static void Reflect(TypeBuilder<Swayer>& t) { t.Field("amplitude", &Swayer::amplitude).Field("period", &Swayer::period); }
};

// Plays a sound group when something enters its trigger.
class Chime : public Component {
public:
    std::string group = "ice drop";
    // Counts entries, not different boxes: one that bobs out of the zone and back in adds another.
    int entered = 0;
    void OnTriggerEnter2D(Collider2D*) override {
        ++entered;
        SoundGroupPlayer::Play(group);
    }
    // Only the group is registered as a field; the counter is left to the code.
    static void Reflect(TypeBuilder<Chime>& t) { t.Field("group", &Chime::group); }
};

// One box of the row as JSON. The x values run -1.2, -0.6, 0, 0.6, 1.2 for i = 0 to 4; at 0.8 wide
// and 0.6 apart, neighbours overlap by 0.2 at the start. They begin at y = 4, above the bucket's
// trigger zones.
std::string Box(int i) {
    const float x = -1.2f + 0.6f * float(i);
    return R"({"name": "Box)" + std::to_string(i) + R"(", "transform": {"localPosition": [)" + std::to_string(x) +
           R"(, 4, 0]}, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "ice_cube_0"}},
        {"type": "Rigidbody2D", "fields": {"mass": 0.5}},
        {"type": "BoxCollider2D", "fields": {"size": [0.8, 0.8]}}]})";
}

// The floor, walls, water and chime zone are children of the bucket, so they turn with it. In
// bucket space the floor's top is at -2 + 0.2 = -1.8 and the walls' inner faces are at -2.8 and
// 2.8. The water's collider reaches from -2 to 1 and the chime zone from 1 to 1.4, so a box
// falling in from above meets the chime zone before the water. The limits checked in the test
// depend on these numbers.
std::string LabScene() {
    std::string boxes;
    // The comma goes before each box but the first, since JSON allows none after the last.
    for (int i = 0; i < 5; ++i) boxes += (i ? "," : "") + Box(i);
    return R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -10]},
       "components": [{"type": "Camera", "fields": {"orthographicSize": 6}}]},
      {"name": "Bucket", "transform": {"localPosition": [0, -2, 0]},
       "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 1}}, {"type": "Swayer"}],
       "children": [
         {"name": "Floor", "transform": {"localPosition": [0, -2, 0]}, "components": [{"type": "BoxCollider2D", "fields": {"size": [6, 0.4]}}]},
         {"name": "Left", "transform": {"localPosition": [-3, 1.5, 0]}, "components": [{"type": "BoxCollider2D", "fields": {"size": [0.4, 7]}}]},
         {"name": "Right", "transform": {"localPosition": [3, 1.5, 0]}, "components": [{"type": "BoxCollider2D", "fields": {"size": [0.4, 7]}}]},
         {"name": "Water", "transform": {"localPosition": [0, -0.5, 0]}, "components": [
            {"type": "BoxCollider2D", "fields": {"size": [5.6, 3], "isTrigger": true}},
            {"type": "BuoyancyEffector2D", "fields": {"surfaceLevel": 1.5, "density": 3, "linearDrag": 2}}]},
         {"name": "Chime", "tag": "Chime", "transform": {"localPosition": [0, 1.2, 0]}, "components": [
            {"type": "BoxCollider2D", "fields": {"size": [5.6, 0.4], "isTrigger": true}}, {"type": "Chime"}]}]},
      )" + boxes + R"(]})";
}

class PhysicsLab : public fizztest::TestWorld {};

TEST_F(PhysicsLab, BoxesFallIntoTheTurningBucketFloatChimeAndArePhotographed) {
    fizztest::WorldOptions o;
    o.render = true;
    o.audio = true;
    // The scene text names both types, so they have to be registered before it is read.
    o.game.registerTypes = [] {
        TypeRegistry::Add<Swayer>();
        TypeRegistry::Add<Chime>();
    };
    o.buildList = "scenes/build.json";
    StartWorld(o);
    SceneFileResult r = ReadSceneDocument(LabScene(), "lab.json");
    ASSERT_TRUE(r.ok) << (r.faults.empty() ? "" : r.faults.front());
    std::vector<SceneObject*> roots;
    // The scene takes over each root, and the plain pointers are kept for waking. Waking is a
    // second loop so that all the roots are in the scene before the first one wakes and can look
    // for another.
    for (auto& root : r.roots) roots.push_back(SceneManager::GetActiveScene()->AddRoot(std::move(root)));
    for (SceneObject* root : roots) Engine::Wake(root);

    bool chimed = false;
    // 360 frames, six seconds at 60 a second. The sound is polled after each frame because it may
    // be over long before the loop ends.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Frames(1);
        chimed = chimed || SoundGroupPlayer::IsPlaying("ice drop");
    }
    auto* chime = SceneObject::Find("Chime")->GetComponent<Chime>();
    // At least five, not exactly five, because a bobbing box can enter the zone more than once.
    EXPECT_GE(chime->entered, 5) << "every box passes the chime zone";
    EXPECT_GE(SoundCount("ice drop"), 5);
    EXPECT_TRUE(chimed) << "the chime was heard";

    // Each box floats in the water inside the swaying bucket: above its floor, between its walls.
    const Transform* bucket = SceneObject::Find("Bucket")->transform();
    for (int i = 0; i < 5; ++i) {
        SceneObject* box = SceneObject::Find("Box" + std::to_string(i));
        // Measured in the bucket's own space, so the limits hold at whatever angle the sway has
        // reached. The centre of the box is compared: -1.8 is the top of the floor and 3 the
        // middle of a wall.
        const Vector3 local = bucket->InverseTransformPoint(box->transform()->position());
        EXPECT_GT(local.y, -1.8f) << "box " << i << " sank through the floor";
        EXPECT_LT(local.y, 2.5f) << "box " << i << " is not in the water";
        EXPECT_LT(std::abs(local.x), 3.f) << "box " << i << " left the bucket";
        EXPECT_LT(std::abs(box->GetComponent<Rigidbody2D>()->velocity().y), 3.f) << "box " << i << " is not settling";
    }

    // A picture of the next finished frame, saved into the gallery.
    RgbImage shot;
    // The request only leaves a callback that fills shot, so a frame has to run before shot is
    // read. The callback holds a reference, so shot must stay alive until then.
    ScreenCapture::RequestNextFrame([&](const RgbImage& frame) { shot = frame; });
    Frames(1);
    ASSERT_FALSE(shot.empty());
    // Optional: with the variable set to a folder, the picture is also kept there to be looked at.
    if (const char* keep = std::getenv("FIZZ_KEEP_FRAMES")) ScreenCapture::SavePng(shot, std::string(keep) + "/physics-lab.png");
    GallerySaveResult saved;
    // The result comes back through the callback, and two frames are run before it is read.
    Gallery::SaveImageToGallery(shot, "Lab", "lab.png", [&](const GallerySaveResult& s) { saved = s; });
    Frames(2);
    ASSERT_TRUE(saved.ok) << saved.error;
    // Loading the saved file back shows that it is a readable picture; only its size is compared,
    // not its pixels.
    RgbImage back = ScreenCapture::LoadPng(saved.path.string());
    EXPECT_EQ(back.width, shot.width);
    EXPECT_EQ(back.height, shot.height);
}

}  // namespace
