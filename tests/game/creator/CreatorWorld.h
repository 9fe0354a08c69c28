#pragma once
// The shipped creator scene (and the drink scene it hands over to) played as a person plays them:
// the real scene files and templates, taps and drags through the automation commands and the event
// system, frames of 1/60 s. The paths of the controls live here, so a change of the layout breaks
// one file.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "game/custom/CreateDrinkController.h"
#include "tests/support/TestWorld.h"

namespace fizztest::creator {

inline const std::string kMain = "/Canvas/Main";
inline const std::string kHeader = kMain + "/Header/Text";
inline const std::string kNext = kMain + "/NextBtn";
inline const std::string kBack = kMain + "/BackBtn";
inline const std::string kPlay = kMain + "/PlayBtn";
inline const std::string kGlassParent = kMain + "/Preview/GlassParent";
inline const std::string kCounterFront = kMain + "/Preview/CounterFront";
inline const std::string kFinger = kMain + "/FingerNav";
inline const std::string kNameField = kMain + "/NamePanel/NameField";
inline const std::string kAlertName = kMain + "/NamePanel/AlertName";
inline const std::string kAlertBack = kMain + "/AlertBack";
inline const std::string kUndo = kMain + "/ScrollDecoration/RemoveLast/Undo";
inline const std::string kClear = kMain + "/ScrollDecoration/RemoveLast/Clear";
inline std::string GlassButton(const std::string& label) { return kMain + "/ScrollGlass/Row/" + label; }
inline std::string SodaButton(const std::string& label) { return kMain + "/ScrollSoda/Row/" + label; }
inline std::string DecorationButton(const std::string& key) { return kMain + "/ScrollDecoration/Row/" + key; }
inline std::string RightArrow(const std::string& panel) { return kMain + "/" + panel + "/Arrows/Right"; }
inline const std::string kJuiceRow = kMain + "/ScrollJuice/Row";

/// The drink scene's carousel content (the saved drinks come first).
inline const std::string kCarousel = "/Canvas/Main/JuicePannel/Scroll/Content";

class CreatorWorld : public TestWorld {
protected:
    /// The game with no window (rendered frames when asked for).
    static WorldOptions GameOptions(bool render = false);
    /// Starts the game and opens the creator.
    void OpenCreator(bool render = false);
    /// Starts the game again on the same data folder, as a new process would.
    void Restart(bool render = false);

    /// The object at PATH, active or not (fails the test when there is none).
    engine::SceneObject* At(const std::string& path);
    bool Active(const std::string& path) { return At(path)->activeInHierarchy(); }
    static game::CreateDrinkController& C() { return *game::CreateDrinkController::Instance.get(); }
    std::string Header();

    /// Taps an object through the event system, as the automation's tap does.
    void TapObject(const engine::SceneObject* o);
    /// The juice buttons the creator made, in panel order.
    std::vector<engine::SceneObject*> JuiceButtons();
    /// Drags an object by (dx, dy) screen pixels through the event system, in `steps` moves after the
    /// drag has begun, so it ends exactly that far from where it was.
    /// Returns where the finger ended.
    engine::Vector2 DragBy(engine::SceneObject* o, engine::Vector2 delta, int steps = 12, bool release = true);

    /// Runs frames until `done` holds, at most `seconds`; returns whether it held.
    template <class F>
    bool RunUntil(F done, float seconds) {
        for (int i = 0; i < int(seconds * 60.f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    /// Makes a whole drink the way a player does, from the glass step to the play button (shown),
    /// with `glass` (a button label), the `juice`-th juice, a soda (a button label, or "None") and
    /// the decorations given (button keys; none: one added and taken back).
    void MakeDrink(const std::string& name, const std::string& glass = "Highball", int juice = 0,
                   const std::string& soda = "Tonic", const std::vector<std::string>& decorations = {});
};

}  // namespace fizztest::creator
