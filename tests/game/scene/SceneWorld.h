#pragma once
// The shipped drink scene played as a person plays it: the real scene files, taps and tilts through
// the automation commands, frames of 1/60 s. Paths of the controls the tests press live here, so a
// change of the layout breaks one file.

#include <string>

#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace fizztest::scene {

inline const std::string kContent = "/Canvas/Main/JuicePannel/Scroll/Content";
inline std::string GlassPath(const std::string& drink) { return kContent + "/Glass_" + drink + "/Juice"; }
inline const std::string kBtnRight = "/Canvas/Main/JuicePannel/BtnRight";
inline const std::string kBtnLeft = "/Canvas/Main/JuicePannel/BtnLeft";
inline const std::string kSettings = "/Canvas/Main/TopLeftPanel/Settings";
inline const std::string kBackgrounds = "/Canvas/Main/TopLeftPanel/Backgrounds";
inline const std::string kChooser = "/Canvas/Main/ScrollBGBtn";
inline const std::string kSoundToggle = "/Canvas/Main/Settings/Panel/Sound/Toggle";
inline const std::string kMusicToggle = "/Canvas/Main/Settings/Panel/Music/Toggle";
inline const std::string kDrinks = "/Canvas/Main/Drinks";
inline const std::string kBack = "/Canvas/Main/Drinks/BackBtn/Back";
inline const std::string kRefill = "/Canvas/Main/Drinks/RefillPannel/Refill";
inline const std::string kRefillPanel = "/Canvas/Main/Drinks/RefillPannel";
inline const std::string kMixer = "/Canvas/Main/Drinks/Mixer";
inline const std::string kBgPanel = "/Canvas/Main/Drinks/BGBtnPanel";
inline const std::string kFruitBtn = "/Canvas/Main/Drinks/Mixer/FruitBtn";
inline const std::string kWarning = "/Canvas/Main/Drinks/Mixer/WarningText";
inline std::string AddInPath(const std::string& label) { return "/Canvas/Main/Drinks/Mixer/FruitsButtons/Grid/" + label; }
inline const std::string kReview = "/Canvas/Main/Review";
inline const std::string kFizzs = "/DrinkView/Fizzs";
inline const std::string kFizz = "/DrinkView/Fizzs/Fizz";
inline const std::string kBubbles = "/DrinkView/Fizzs/Fizz/Bubbles";

class SceneWorld : public TestWorld {
protected:
    /// Starts the game and loads "GameScene" (the tests' world has no window: the rendering runs
    /// offscreen when asked for).
    void Load(bool render = false, bool audio = false);
    /// The object at PATH (fails the test when there is none).
    engine::SceneObject* At(const std::string& path);
    bool Active(const std::string& path) { return At(path)->activeInHierarchy(); }

    /// The liquid body's local y along the glass.
    float Level();
    /// Taps a carousel glass and runs until the pour has stopped (at most 6 s).
    void PourFull(const std::string& drink = "beer");
    /// Holds the phone on its side (the glass at 90 degrees) until the drink is finished (at most 10 s).
    void DrinkUp();
    /// Runs frames until `done` holds, at most `seconds`; returns whether it held.
    template <class F>
    bool RunUntil(F done, float seconds) {
        for (int i = 0; i < int(seconds * 60.f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// How many scene objects carry the add-in component.
    int AddInCount();
};

}  // namespace fizztest::scene
