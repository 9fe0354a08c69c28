/*
 * Plays an optional sound, then loads a scene directly or through a coroutine, with waiting_
 * turning away further requests until the delayed load goes ahead.
 */
#include "game/SceneLoader.h"

#include "audio/NAudioManager.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void SceneLoader::Load() { LoadNamed(sceneName); }

void SceneLoader::LoadNamed(std::string name) {
    // Tested before the sound, so a refused request is silent too.
    if (waiting_) return;
    if (!sound.empty()) NAudioManager::PlaySound(sound, 1.f);
    if (delay <= 0.f) {
        engine::SceneManager::LoadScene(name);
        return;
    }
    waiting_ = true;
    StartCoroutine(LoadAfterDelay(std::move(name)));
}

// The name is taken by value so that the coroutine owns it across the wait.
engine::Coroutine SceneLoader::LoadAfterDelay(std::string name) {
    co_await engine::WaitForSeconds{delay};
    waiting_ = false;
    engine::SceneManager::LoadScene(name);
}

void SceneLoader::Reflect(engine::TypeBuilder<SceneLoader>& t) {
    t.Field("sceneName", &SceneLoader::sceneName)
        .Field("delay", &SceneLoader::delay)
        .Field("sound", &SceneLoader::sound)
        .Operation("Load", &SceneLoader::Load)
        .Operation("LoadNamed", &SceneLoader::LoadNamed);
}

}  // namespace game
