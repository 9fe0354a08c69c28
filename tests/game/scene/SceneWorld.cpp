/*
 * Drives the drink scene for the tests: loading it, finding objects by path, and the pouring and
 * drinking steps built on that. A scene must be loaded before the other helpers are used. Pouring
 * and drinking send a command, then step frames until the state in `Fizz` reports the end, so the
 * test goes on from a settled glass.
 */
#include "tests/game/scene/SceneWorld.h"

#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/GameTypes.h"
#include "game/drink/Fizz.h"
#include "game/drink/Mixer.h"

namespace fizztest::scene {

void SceneWorld::Load(bool render, bool audio) {
    WorldOptions o;
    o.game = game::Definition();
    o.render = render;
    o.audio = audio;
    StartWorld(o);
    Script("scene GameScene");
}

engine::SceneObject* SceneWorld::At(const std::string& path) {
    // Active or not, as the automation finds them.
    const std::string rest = path.substr(1);
    // "/DrinkView/Fizzs/Fizz" splits into the root "DrinkView" and the rest "Fizzs/Fizz"; a single
    // name means the root itself.
    const size_t slash = rest.find('/');
    const std::string root = rest.substr(0, slash);
    engine::SceneObject* o = nullptr;
    for (engine::Scene* s : {engine::SceneManager::GetActiveScene(), engine::SceneManager::PersistentScene()}) {
        for (const auto& r : s->rootObjects()) {
            // The first hit is kept, so the active scene wins over the persistent one.
            if (o || r->name() != root) continue;
            o = slash == std::string::npos ? r.get() : r->FindByPath(rest.substr(slash + 1));
        }
    }
    EXPECT_NE(o, nullptr) << path;
    return o;
}

float SceneWorld::Level() { return At(kFizz)->transform()->localPosition().y; }

void SceneWorld::PourFull(const std::string& drink) {
    Script("tap " + GlassPath(drink));
    ASSERT_TRUE(RunUntil([] { return !game::Fizz::isRefilling; }, 6.f)) << "the pour never ended";
}

void SceneWorld::DrinkUp() {
    Script("tilt 1 0 0");
    auto* fizz = At(kFizz)->GetComponent<game::Fizz>();
    ASSERT_TRUE(RunUntil([fizz] { return fizz->isEnd; }, 10.f)) << "the drink never finished; level " << Level();
}

int SceneWorld::AddInCount() { return int(engine::FindObjectsOfType<game::Mixer>().size()); }

}  // namespace fizztest::scene
