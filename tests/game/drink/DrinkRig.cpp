/*
 * Drives the drink scene for the tests: it builds a world, loads the rig from JSON, then acts on
 * it by taps, moved zones and counted frames. StartRig and ReloadRig both end in LoadRig, so a
 * first load and a reload wake the objects in the same order. The accessors keep no pointers; they
 * go through the game's static Instance pointers or a path lookup on each call, so they need a
 * loaded rig.
 */
#include "tests/game/drink/DrinkRig.h"

#include <filesystem>

#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameTypes.h"
#include "game/drink/AccleSecond.h"
#include "game/drink/Controller.h"
#include "game/drink/Fizz.h"
#include "game/drink/JuiceOption.h"
#include "game/drink/Menus.h"

namespace fizztest {

void DrinkRig::StartRig(RigOptions options) {
    WorldOptions w;
    w.game = game::Definition();
    w.audio = options.audio;
    StartWorld(w);
    // The sensors are read at the start of a frame: run one, as a scene load does, before the rig
    // wakes and looks for a gyroscope.
    if (!options.gyro) engine::Input::ScriptGyroSupported(false);
    Frames(1);
    if (options.beforeLoad) options.beforeLoad();
    LoadRig(options.beforeStart);
}

void DrinkRig::LoadRig(const std::function<void()>& beforeStart) {
    const auto file = std::filesystem::path(FIZZ_TEST_SOURCE_DIR) / "tests/game/drink/data/drink_rig.json";
    engine::SceneFileResult r = engine::ReadSceneFile(file.string());
    // A failed read returns from this function only; the calling test runs on without a rig.
    ASSERT_TRUE(r.ok) << (r.faults.empty() ? "unreadable" : r.faults.front());
    std::vector<engine::SceneObject*> roots;
    // Every root joins the scene before one is woken, so waking code can find objects under other
    // roots. The raw pointers are kept because the move empties r.roots.
    for (auto& root : r.roots)
        roots.push_back(engine::SceneManager::GetActiveScene()->AddRoot(std::move(root)));
    for (engine::SceneObject* root : roots) engine::Engine::Wake(root);
    if (beforeStart) beforeStart();
    Frames(1);
}

void DrinkRig::ReloadRig(const std::function<void()>& beforeStart) {
    // This walks the live root list, so it relies on Destroy leaving that list unchanged until the
    // frame below.
    for (const auto& root : engine::SceneManager::GetActiveScene()->rootObjects())
        engine::Object::Destroy(root.get());
    Frames(1);
    LoadRig(beforeStart);
}

engine::SceneObject* DrinkRig::At(const std::string& path) {
    engine::SceneObject* o = nullptr;
    for (const auto& owned : engine::SceneManager::GetActiveScene()->rootObjects()) {
        engine::SceneObject* root = owned.get();
        // For "/Fizzs/Mouth" the prefix is "/Fizzs" and FindByPath gets "Mouth". Matching with the
        // slash added keeps a root from claiming a longer name that merely starts the same.
        const std::string prefix = "/" + root->name();
        if (path == prefix)
            o = root;
        else if (path.rfind(prefix + "/", 0) == 0)
            o = root->FindByPath(path.substr(prefix.size() + 1));
        if (o) break;
    }
    // A non-fatal check, since a fatal one cannot return a value; callers still get null.
    EXPECT_NE(o, nullptr) << path;
    return o;
}

bool DrinkRig::Shown(const std::string& path) {
    engine::SceneObject* o = At(path);
    return o && o->activeInHierarchy();
}

game::Controller& DrinkRig::controller() {
    return *game::Controller::Instance;
}
game::Fizz& DrinkRig::fizz() {
    return *controller().fizz;
}
game::JuiceOption& DrinkRig::panels() {
    return *game::JuiceOption::Instance;
}
game::Menus& DrinkRig::menus() {
    return *game::Menus::Instance;
}
game::AccleSecond& DrinkRig::tilt() {
    return *game::AccleSecond::Instance;
}
engine::Rigidbody2D& DrinkRig::liquidBody() {
    return *fizz().GetComponent<engine::Rigidbody2D>();
}
float DrinkRig::Level() {
    return fizz().transform()->localPosition().y;
}

void DrinkRig::Tap(const std::string& path) {
    Script("tap " + path);
}

void DrinkRig::PourFirstGlass() {
    Tap(kGlass0);
    // Tap has already run the first pouring frame, so the flag is up here.
    for (int i = 0; i < 300 && game::Fizz::isRefilling; ++i) Frames(1);
    ASSERT_FALSE(game::Fizz::isRefilling) << "the pour did not stop";
}

void DrinkRig::MouthOverGlass() {
    At("/Fizzs/Mouth")->transform()->setLocalPosition({0, 0, 0});
    At("/Fizzs/Mouth")->transform()->setLocalScale({1, 20, 1});
}

void DrinkRig::MouthAway() {
    At("/Fizzs/Mouth")->transform()->setLocalPosition({0, 30, 0});
    At("/Fizzs/Mouth")->transform()->setLocalScale({1, 1, 1});
}

void DrinkRig::DrinkUp() {
    MouthOverGlass();
    // The mouth stays over the glass afterwards; call MouthAway to end the contact.
    for (int i = 0; i < 600 && !fizz().isEnd; ++i) Frames(1);
    ASSERT_TRUE(fizz().isEnd) << "the drink did not finish";
}

void DrinkRig::UseLoopingSounds() {
    engine::SoundGroupPlayer::SetGroups({
        engine::SoundGroup{"drink_one", {"drink_one"}, 1.f, 1.f, 1, true},
        engine::SoundGroup{"pour beer", {"pour beer"}, 1.f, 1.f, 2, true},
    });
}

}  // namespace fizztest
