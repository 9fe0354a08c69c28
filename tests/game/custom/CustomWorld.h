#pragma once
// The world of the custom-drink and table tests: the game's types, the small creator, drink and
// table scenes and the templates and sprites under tests/game/custom/data (found before the game's
// own assets), and helpers that play the pointer as a finger would.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "game/custom/DrinkData.h"
#include "tests/support/TestWorld.h"

namespace engine {
class Image;
}

namespace fizztest {

class CustomWorld : public TestWorld {
protected:
    void TearDown() override;

    /// Starts the runtime with the game's types and the test scenes' build list.
    void StartCustom();
    /// Loads a scene of the test build list and runs until it has started.
    void LoadScene(const std::string& name);

    /// An active object by path ("/Canvas/Next"); fails the test when there is none.
    static engine::SceneObject* At(const std::string& path);
    /// The screen point of an object's centre.
    static engine::Vector2 ScreenOf(const engine::SceneObject* o);
    /// Taps an object through the event system (down one frame, up the next).
    void Tap(const std::string& path);
    /// Presses at `from`, moves by `firstStep` (past the drag threshold: the drag begins there),
    /// then to `to` in `steps` more frames, and lets go there (unless `release` is false).
    void PointerDrag(engine::Vector2 from, engine::Vector2 firstStep, engine::Vector2 to, int steps = 4,
                     bool release = true);

    /// A root canvas scaled from 1080 x 1920 (one canvas unit is one pixel of the test screen).
    static engine::SceneObject* AddCanvas(const std::string& name);
    /// A UI object under `parent`, `size` canvas units, centred at `position` from the parent's centre.
    static engine::Image* AddImage(engine::SceneObject* parent, const std::string& name, engine::Vector2 position,
                                   engine::Vector2 size);

    /// A drink as the creator would save it, with no scene objects behind it.
    static game::DrinkData Drink(const std::string& glass, const std::string& juice, const std::string& soda,
                                 const std::string& name, std::vector<game::DecorationData> decorations = {});
    /// Lines logged since the world started that contain `text`, at warning level or above.
    int Warnings(const std::string& text) const;
};

/// Runs the sqlite3 tool on a file and returns what it printed (the store must be closed).
std::string Sqlite(const std::string& file, const std::string& sql);
/// Uppercase hex of bytes, as the sqlite3 tool's hex() prints them.
std::string Hex(const std::string& bytes);

}  // namespace fizztest
