#include <SDL2/SDL.h>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace engine;
using fizztest::PhysicsTest;

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class MouseLog : public Component {
public:
    void OnMouseDown() override { Note("Down"); }
    void OnMouseUp() override { Note("Up"); }
    void OnMouseEnter() override { Note("Enter"); }
    void OnMouseExit() override { Note("Exit"); }
    void OnMouseDrag() override { Note("Drag"); }

private:
    void Note(const char* what) { Journal().push_back(name() + "." + what); }
};

// Consecutive drags are folded into one entry, to keep expectations short.
std::vector<std::string> Take() {
    std::vector<std::string> out;
    for (const auto& s : Journal()) {
        if (!out.empty() && out.back() == s && s.ends_with(".Drag")) continue;
        out.push_back(s);
    }
    Journal().clear();
    return out;
}

using List = std::vector<std::string>;

class Pointer : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Journal().clear();
        // 10 world units high on a 1080×1920 screen: 192 pixels a unit, the origin in the middle.
        Screen::SetSize(1080, 1920);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;
    }
    static Vector2 ScreenOf(Vector2 world) { return {540 + world.x * 192, 960 + world.y * 192}; }
    static SceneObject* Button(const std::string& name, Vector2 at, float z = 0) {
        SceneObject* o = Box(name, at, {1, 1}, false, false);
        o->transform()->setPosition({at, z});
        o->AddComponent<MouseLog>();
        return o;
    }
    // A mouse that moves without a button, as SDL reports it.
    static void MouseTo(Vector2 world) {
        const Vector2 s = ScreenOf(world);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = int(s.x);
        e.motion.y = int(1920 - s.y);
        Input::HandleEvent(e);
    }
};

TEST_F(Pointer, TapThenLeaveGivesDownUpExit) {
    Button("Play", {0, 0});
    Frames(1);
    Input::ScriptPointerDown(ScreenOf({0.2f, 0.1f}));
    Frames(1);
    EXPECT_EQ(Take(), (List{"Play.Enter", "Play.Down"}));
    Input::ScriptPointerUp(ScreenOf({0.2f, 0.1f}));
    Frames(1);
    EXPECT_EQ(Take(), (List{"Play.Up"}));
    MouseTo({3, 3});
    Frames(1);
    EXPECT_EQ(Take(), (List{"Play.Exit"}));
}

TEST_F(Pointer, DraggedOffStillReleasesOnWhereItWentDown) {
    Button("Play", {0, 0});
    Button("Other", {2, 0});
    Input::ScriptPointerDown(ScreenOf({0, 0}));
    Input::ScriptPointerMove(ScreenOf({0.3f, 0}));
    Input::ScriptPointerMove(ScreenOf({2, 0}));
    Input::ScriptPointerUp(ScreenOf({2, 0}));
    Frames(6);
    EXPECT_EQ(Take(), (List{"Play.Enter", "Play.Down", "Play.Drag", "Play.Exit", "Other.Enter", "Play.Drag", "Play.Up"}));
}

TEST_F(Pointer, PressOnNothingGivesNoDownToWhatItMovesOnto) {
    Button("Play", {0, 0});
    Input::ScriptPointerDown(ScreenOf({-2, 0}));
    Input::ScriptPointerMove(ScreenOf({0, 0}));
    Input::ScriptPointerUp(ScreenOf({0, 0}));
    Frames(4);
    EXPECT_EQ(Take(), (List{"Play.Enter"}));
}

// Overlapping colliders: the one nearer the camera (smaller z) gets the pointer; on equal z the
// one enabled later.
TEST_F(Pointer, NearestToTheCameraIsOnTop) {
    struct Case {
        float zFirst, zSecond;
        const char* expected;
    };
    for (const Case& c : {Case{0, -1, "Second"}, Case{-1, 0, "First"}, Case{0, 0, "Second"}}) {
        Journal().clear();
        SceneObject* first = Button("First", {0, 0}, c.zFirst);
        SceneObject* second = Button("Second", {0.3f, 0}, c.zSecond);
        Input::ScriptPointerDown(ScreenOf({0.15f, 0}));
        Input::ScriptPointerUp(ScreenOf({0.15f, 0}));
        Frames(3);
        EXPECT_EQ(Take(), (List{std::string(c.expected) + ".Enter", std::string(c.expected) + ".Down",
                                std::string(c.expected) + ".Up"}))
            << c.zFirst << " " << c.zSecond;
        Object::Destroy(first);
        Object::Destroy(second);
        Frames(1);
        Take();
    }
}

TEST_F(Pointer, ColliderThatGoesAwayIsLeft) {
    SceneObject* b = Button("Play", {0, 0});
    Input::ScriptPointerDown(ScreenOf({0, 0}));
    Frames(2);
    Take();
    b->GetComponent<BoxCollider2D>()->setEnabled(false);
    Frames(1);
    EXPECT_EQ(Take(), (List{"Play.Exit", "Play.Drag"})) << "left, but still the pressed one";
}

}  // namespace
