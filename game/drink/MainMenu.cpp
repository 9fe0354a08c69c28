/*
 * Handles the menu's two buttons, bound by operation name. Play picks its scene by index, so
 * reordering the build's scene list changes what it opens.
 */
#include "game/drink/MainMenu.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void MainMenu::Reflect(engine::TypeBuilder<MainMenu>& t) {
    t.Operation("PlayButton", &MainMenu::PlayButton).Operation("QuitButton", &MainMenu::QuitButton);
}

void MainMenu::PlayButton() {
    engine::SceneManager::LoadScene(1);
}

void MainMenu::QuitButton() {
    engine::Application::Quit();
}

}  // namespace game
