// The button lab scene played through automation: buttons that click, hold and sound, a delayed
// button with a price, a token dropped on the tray and gliding back, and a stamp that leaves a copy.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/input/VXMenuButton.h"
#include "tests/framework/input/SoundWorld.h"

using namespace engine;

namespace fizztest {
namespace {

class ButtonLab : public SoundWorld {
  protected:
    static Vector2 At(const std::string& path) {
        const SceneObject* o = SceneObject::Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {0, 0};
        const Vector3 p = o->transform()->position();
        return {p.x, p.y};
    }
};

TEST_F(ButtonLab, ButtonsClickHoldDragAndSound) {
    Script("scene ButtonLab");
    auto* refill = SceneObject::Find("/Canvas/B: Refill")->GetComponent<VX::VXMenuButton>();
    ASSERT_NE(refill, nullptr);
    EXPECT_EQ(refill->bodyText->text(), "REFILL");
    EXPECT_EQ(refill->priceText->text(), "3");
    EXPECT_TRUE(refill->hcIconGraphic->enabled());
    EXPECT_FALSE(refill->scIconGraphic->enabled());

    Script("tap \"/Canvas/B: Tap\"");
    EXPECT_EQ(VoiceClips(), (std::vector<std::string>{"NormalClick", "click"}));

    Script("press \"/Canvas/B: Hold\" 0.5");
    EXPECT_EQ(VoiceClips(), (std::vector<std::string>{"NormalClick", "click", "NormalClick2", "pour beer"}));

    Script("tap \"/Canvas/B: Refill\"");
    EXPECT_EQ(NextVoice(), 5) << "the delayed button clicks at once and acts 0.2 s later";
    Script("wait 0.3");
    EXPECT_EQ(VoiceClips().back(), "ice drop");

    // Onto the tray: it stays there. Then over nothing: back to the tray.
    const Vector2 tray = At("/Canvas/Tray");
    Script("drag /Canvas/Token 600 -300\nwait 0.5");
    EXPECT_LT(glm::length(At("/Canvas/Token") - tray), 0.5f);
    Script("drag /Canvas/Token -400 500\nwait 0.5");
    EXPECT_LT(glm::length(At("/Canvas/Token") - tray), 0.5f);

    // The stamp leaves a copy in its place and the dragged one is gone.
    const Vector2 stamp = At("/Canvas/Stamp");
    Script("drag /Canvas/Stamp 300 300\nwait 0.3");
    const std::string found = Script("find Stamp");
    EXPECT_EQ(found, "[\"/Canvas/Stamp\"]\n");
    EXPECT_EQ(At("/Canvas/Stamp"), stamp);

    const std::string logged = Script("log");
    EXPECT_NE(logged.find("Sound Effect Source"), std::string::npos) << "the game clips log their voices";
}

}  // namespace
}  // namespace fizztest
