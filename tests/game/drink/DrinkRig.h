#pragma once
// A small drink scene read from tests/game/drink/data/drink_rig.json (through the real scene reader,
// so every field and binding name the scenes use is checked): the controller, the panels, the
// tilting glass with the liquid body, the mouth zone "BottleEnd", the gravity zones, the end
// collider, the eight emitters, the add-in panel with its buttons and 17 inactive templates, the
// "colliderSound" zone, a "Destroyer" zone far below, the background buttons and both canvases.
// The liquid floats (gravity scale 0), so only the pour and drinking forces move it.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace engine {
class Rigidbody2D;
}

namespace game {
class Controller;
class Fizz;
class JuiceOption;
class Menus;
class AccleSecond;
}  // namespace game

namespace fizztest {

class DrinkRig : public TestWorld {
  protected:
    struct RigOptions {
        bool audio = false;
        /// false: the device reports no gyroscope (accelerometer mode), set before the rig wakes.
        bool gyro = true;
        /// Runs after the world started and before the rig is read (preferences, statics).
        std::function<void()> beforeLoad = {};
        /// Runs after the rig woke and before its first frame (its Start calls).
        std::function<void()> beforeStart = {};
    };
    /// Starts the world and wakes the rig; runs one frame so every Start has run.
    void StartRig(RigOptions options);
    void StartRig() { StartRig(RigOptions{}); }
    /// Leaves the rig's scene and loads it again in the same process, as a scene change does
    /// (statics survive).
    void ReloadRig(const std::function<void()>& beforeStart = {});

    /// Reads the rig into the active scene and wakes it; runs `beforeStart`, then one frame.
    void LoadRig(const std::function<void()>& beforeStart);

    /// An object of the rig by path from its root ("/Canvas/Main/Drinks/Back"); fails when missing.
    static engine::SceneObject* At(const std::string& path);
    static bool Shown(const std::string& path);

    static game::Controller& controller();
    static game::Fizz& fizz();
    static game::JuiceOption& panels();
    static game::Menus& menus();
    static game::AccleSecond& tilt();
    static engine::Rigidbody2D& liquidBody();
    /// The liquid's local y in the glass.
    static float Level();

    /// Taps an object through the event system (two frames).
    void Tap(const std::string& path);
    /// Taps the first glass of the carousel and runs frames until the pour has stopped (fails after
    /// five seconds).
    void PourFirstGlass();
    /// Puts the mouth zone over the whole glass, so the liquid drinks until it is empty.
    static void MouthOverGlass();
    /// Takes the mouth zone away again.
    static void MouthAway();
    /// Drinks a poured glass until it is finished (fails after ten seconds).
    void DrinkUp();

    /// Plays "drink_one" and "pour beer" as looping groups, so their voices play until stopped.
    static void UseLoopingSounds();

    static constexpr const char* kGlass0 = "/Canvas/Main/JuicePannel/Scroll/Content/Glass0";
    static constexpr const char* kRefill = "/Canvas/Main/Drinks/RefillPannel/Refill";
    static constexpr const char* kBack = "/Canvas/Main/Drinks/Back";
    static constexpr const char* kWarning = "/Canvas/Main/Drinks/Warning";
    static constexpr const char* kFruitButtons = "/Canvas/Main/Drinks/Mixzer/FruitsButtons";
};

}  // namespace fizztest
