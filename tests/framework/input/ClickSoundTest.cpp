// The click sound through the music engine: "NormalClick" on every press, once a frame however
// many buttons ask, in rotation over its clips; a press goes on with sound effects off.

#include "audio/VXLark.h"
#include "engine/core/SceneObject.h"
#include "framework/input/VXButtonCore.h"
#include "tests/framework/input/ButtonWorld.h"
#include "tests/framework/input/SoundWorld.h"

using namespace engine;
using VX::VXButtonCore;

namespace fizztest {
namespace {

class ClickSound : public SoundWorld {
  protected:
    VXButtonCore* Button(const std::string& name, ButtonProbe* probe) {
        SceneObject* o = SceneObject::Create(name);
        auto* b = o->AddComponent<VXButtonCore>();
        b->SetActionDelegate(VX_BIND(probe, ButtonProbe::Click));
        return b;
    }
};

TEST_F(ClickSound, NormalClickAskedTwiceInOneFrameSoundsOnceAndRotatesItsClips) {
    auto* probe = SceneObject::Create("Probe")->AddComponent<ButtonProbe>();
    VXButtonCore* a = Button("A", probe);
    VXButtonCore* b = Button("B", probe);
    a->VXOnDown();
    b->VXOnDown();  // the same frame
    EXPECT_EQ(VoiceClips(), (std::vector<std::string>{"NormalClick"}));
    a->VXOnClick();
    b->VXOnClick();
    EXPECT_EQ(probe->clicks, 2) << "both presses went on";
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        a->VXOnDown();
        a->VXOnClick();
    }
    EXPECT_EQ(VoiceClips(),
              (std::vector<std::string>{"NormalClick", "NormalClick2", "NormalClick3", "NormalClick"}));
}

TEST_F(ClickSound, WithSoundEffectsOffThePressStillGoesOn) {
    auto* probe = SceneObject::Create("Probe")->AddComponent<ButtonProbe>();
    VXButtonCore* a = Button("A", probe);
    VX::VXLark::DisableSoundEffects();
    a->VXOnDown();
    a->VXOnClick();
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_TRUE(VoiceClips().empty());
    VX::VXLark::EnableSoundEffects();
    a->playSoundOnClick = false;
    Frames(1);
    a->VXOnDown();
    EXPECT_TRUE(VoiceClips().empty()) << "a button that plays no click";
}

}  // namespace
}  // namespace fizztest
