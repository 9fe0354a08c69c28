/*
 * Drives a world for UI tests: it starts the runtime on a test asset directory, builds canvases
 * and images in code, and plays pointer input. StartCustom comes first, because it starts the
 * world that scenes, objects and frames belong to. Scene loads and taps are sent as text commands
 * through Script, while drags write to engine::Input directly and advance the frames themselves.
 * Two free functions at the end read a database through the sqlite3 tool and print bytes as hex.
 */
#include "tests/game/custom/CustomWorld.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"

namespace fizztest {

void CustomWorld::StartCustom() {
    // Set before StartWorld so the path is in place when the world starts; the final 1 replaces a
    // value inherited from the shell.
    setenv("FIZZWORKS_ASSETS", FIZZ_TEST_SOURCE_DIR "/tests/game/custom/data", 1);
    WorldOptions o;
    o.game = game::Definition();
    o.buildList = "scenes/custom_build.json";
    StartWorld(o);
}

void CustomWorld::TearDown() {
    unsetenv("FIZZWORKS_ASSETS");
    TestWorld::TearDown();
}

void CustomWorld::LoadScene(const std::string& name) { Script("scene " + name); }

engine::SceneObject* CustomWorld::At(const std::string& path) {
    engine::SceneObject* o = engine::SceneObject::Find(path);
    // EXPECT records the failure without ending the test, so the null still reaches the caller.
    EXPECT_NE(o, nullptr) << "no active object at " << path;
    return o;
}

engine::Vector2 CustomWorld::ScreenOf(const engine::SceneObject* o) {
    engine::Vector3 corners[4];
    if (auto* rect = dynamic_cast<engine::RectTransform*>(o->transform())) {
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 are diagonal, so their mean is the centre wherever the pivot sits: (440,
        // 860) and (640, 1060) give (540, 960).
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    const engine::Vector3 p = o->transform()->position();
    return {p.x, p.y};
}

void CustomWorld::Tap(const std::string& path) { Script("tap " + path); }

void CustomWorld::PointerDrag(engine::Vector2 from, engine::Vector2 firstStep, engine::Vector2 to, int steps,
                              bool release) {
    engine::Input::ScriptPointerDown(from);
    Frames(1);
    const engine::Vector2 begin = from + firstStep;
    engine::Input::ScriptPointerMove(begin);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps the fractions are 0.25, 0.5, 0.75 and 1, so the last move lands on `to`.
        // The casts prevent integer division, which would give 0 until the last step.
        engine::Input::ScriptPointerMove(begin + (to - begin) * (static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    if (!release) return;
    engine::Input::ScriptPointerUp(to);
    Frames(1);
}

engine::SceneObject* CustomWorld::AddCanvas(const std::string& name) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->UseTransform<engine::RectTransform>();
    o->AddComponent<engine::CanvasScaler>();
    o->AddComponent<engine::Canvas>()->UpdateRootLayout();
    return o;
}

engine::Image* CustomWorld::AddImage(engine::SceneObject* parent, const std::string& name, engine::Vector2 position,
                                     engine::Vector2 size) {
    engine::SceneObject* o = engine::SceneObject::Create(name, parent);
    auto* rt = o->UseTransform<engine::RectTransform>();
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(position);
    return o->AddComponent<engine::Image>();
}

game::DrinkData CustomWorld::Drink(const std::string& glass, const std::string& juice, const std::string& soda,
                                   const std::string& name, std::vector<game::DecorationData> decorations) {
    game::DrinkData d;
    d.glassName = glass;
    d.juiceName = juice;
    d.sodaName = soda;
    d.drinkName = name;
    d.fizzSize = 250;
    d.fizzY = 90;
    d.decorationDatas = std::move(decorations);
    return d;
}

int CustomWorld::Warnings(const std::string& text) const {
    int n = 0;
    for (const auto& l : logs()) {
        // Counts lines, not occurrences, and relies on LogLevel rising with severity.
        if (l.level >= engine::LogLevel::Warning && l.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

std::string Sqlite(const std::string& file, const std::string& sql) {
    // Redirecting stderr puts the tool's error messages into the returned text, where a failed
    // comparison shows them.
    const std::string command = "sqlite3 -readonly '" + file + "' \"" + sql + "\" 2>&1";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

std::string Hex(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes from 0x80 up cannot become negative indexes: 0xE9 gives E, then 9.
    for (unsigned char c : bytes) {
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
    return out;
}

}  // namespace fizztest
