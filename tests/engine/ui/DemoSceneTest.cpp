// A scene file with sprites, a masked sprite, particles, text, a button, a slider and an input field,
// rendered headless and played through the pointer and the keyboard.

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/Slider.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace fizztest {

class DemoCounter : public Component {
public:
    int taps = 0;
    void Add(int n) { taps += n; }
    static void Reflect(TypeBuilder<DemoCounter>& t) { t.Operation("Add", &DemoCounter::Add); }
};

namespace {

class DemoScene : public UiFixture {};

TEST_F(DemoScene, RendersAndReactsToTapsDragsAndTyping) {
    StartUI(true);
    TypeRegistry::Add<DemoCounter>();
    const auto file = std::filesystem::path(FIZZ_TEST_SOURCE_DIR) / "tests/engine/ui/data/demo.json";
    SceneFileResult r = ReadSceneFile(file.string());
    ASSERT_TRUE(r.ok) << (r.faults.empty() ? "" : r.faults.front());
    std::vector<SceneObject*> roots;
    for (auto& root : r.roots) roots.push_back(SceneManager::GetActiveScene()->AddRoot(std::move(root)));
    for (SceneObject* root : roots) Engine::Wake(root);
    Frames(30);  // bubbles rise

    const RgbImage img = Shot();
    Keep(img);
    // The liquid (a 128 px square) shows only inside the mask (a 128 px disc) around the glass.
    const Vector2 glass = *ScreenPointOf(SceneObject::Find("/Glass"));
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            if (p[0] < 200 || p[1] > 60 || p[2] > 60) continue;
            const float dx = x + 0.5f - glass.x, dy = y + 0.5f - glass.y;
            (dx * dx + dy * dy <= 65 * 65 ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 3000) << "the liquid inside the mask";
    EXPECT_EQ(outside, 0) << "cut by the disc's edge";
    EXPECT_GT(SceneObject::Find("/Glass/Bubbles")->GetComponent<ParticleSystem>()->particleCount(), 10);

    // Tap the button.
    auto* counter = SceneObject::Find("/Canvas/Counter")->GetComponent<DemoCounter>();
    Tap(*ScreenPointOf(SceneObject::Find("/Canvas/Play/Label")));
    EXPECT_EQ(counter->taps, 1) << "a tap on the label reaches the button under it";

    // Drag the slider's handle to the right end.
    auto* hue = SceneObject::Find("/Canvas/Hue")->GetComponent<Slider>();
    EXPECT_EQ(hue->value(), 90);
    const Vector2 handle = *ScreenPointOf(SceneObject::Find("/Canvas/Hue/Handle Area/Handle"));
    Drag(handle, handle + Vector2(400, 0), 6);
    EXPECT_EQ(hue->value(), 360);

    // Type a name.
    auto* name = SceneObject::Find("/Canvas/Name")->GetComponent<InputField>();
    Tap(*ScreenPointOf(name->sceneObject()));
    Input::ScriptText("Sunset Fizz Royale");
    Frame();
    Input::ScriptKey("return", true);
    Frame();
    EXPECT_EQ(name->text(), "Sunset Fizz ") << "twelve characters";
    EXPECT_FALSE(name->isFocused());
    Keep(Shot(), "after");
}

}  // namespace
}  // namespace fizztest
