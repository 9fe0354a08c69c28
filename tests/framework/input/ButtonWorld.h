#pragma once
// The test world with the framework's button types: a 540 x 960 headless screen, a canvas scaled
// from 1080 x 1920, buttons made inactive so their authored fields are set before they wake,
// scripted pointer input, probes that count what the buttons run, and a click-sound player that
// records every request.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace VX {
class VXButtonCore;
}

namespace fizztest {

/// Counts the actions a button runs on it. Operations in this order: Click, Hold, Add(int),
/// Drop(SceneObject).
class ButtonProbe : public engine::Component {
  public:
    int clicks = 0;
    int holds = 0;
    int added = 0;
    std::vector<std::string> dropped;
    void Click() { ++clicks; }
    void Hold() { ++holds; }
    void Add(int n) { added += n; }
    void Drop(engine::SceneObject* object) { dropped.push_back(object ? object->name() : "<none>"); }
    bool wantsFrameHooks() const override { return false; }
    static void Reflect(engine::TypeBuilder<ButtonProbe>& t);
};

/// Derives from ButtonProbe and declares one operation of its own, Extra.
class DerivedProbe : public ButtonProbe {
  public:
    int extras = 0;
    void Extra() { ++extras; }
    static void Reflect(engine::TypeBuilder<DerivedProbe>& t);
};

/// Another class with a Click of its own (Manual sends reach both), then Ping.
class OtherProbe : public engine::Component {
  public:
    int clicks = 0;
    int pings = 0;
    void Click() { ++clicks; }
    void Ping() { ++pings; }
    bool wantsFrameHooks() const override { return false; }
    static void Reflect(engine::TypeBuilder<OtherProbe>& t);
};

/// Registers the framework's input types and the probes.
void RegisterButtonTestTypes();

class ButtonWorld : public TestWorld {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// The root canvas (1080 x 1920 reference, 540 x 960 screen).
    engine::SceneObject* canvas = nullptr;

    /// An inactive UI element under `parent` (the canvas when none) centred at `position` canvas
    /// units from the parent's centre, with an image. Activate it to wake its components.
    engine::SceneObject* AddElement(const std::string& name, engine::Vector2 position,
                                    engine::Vector2 size = {200, 200}, engine::SceneObject* parent = nullptr);
    /// An element with a button core, still inactive.
    VX::VXButtonCore* AddButton(const std::string& name, engine::Vector2 position,
                                engine::Vector2 size = {200, 200});
    /// A plain object carrying a ButtonProbe (and the engine's transform only).
    ButtonProbe* AddProbe(const std::string& name = "Probe");

    /// The screen point of an object's centre.
    static engine::Vector2 ScreenOf(const engine::SceneObject* object);
    /// The screen point of a canvas point (canvas units from the screen's centre).
    static engine::Vector2 ScreenOfCanvas(engine::Vector2 canvasPoint);

    /// Pointer down at the object's centre (one frame), held for `frames` more frames, then up
    /// (one frame).
    void Press(const engine::SceneObject* object, int frames = 0);
    void PointerDown(engine::Vector2 screen);
    void PointerMove(engine::Vector2 screen);
    void PointerUp(engine::Vector2 screen);

    /// Every click sound asked for, in order.
    static std::vector<std::string>& clickSounds();
};

}  // namespace fizztest
