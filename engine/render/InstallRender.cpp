/*
 * Sets up rendering for the engine: registers component types and asset loaders, opens the window
 * and adds the render system. The registrations come first and run on each call, while the window
 * and the system are made only if no render system exists yet. The result is false when a wanted
 * surface could not be opened, though the system is installed even then.
 */
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

bool InstallRender(const RenderSettings& settings) {
    TypeRegistry::Add<Camera>();
    TypeRegistry::Add<Renderer>();
    TypeRegistry::Add<SpriteRenderer>();
    TypeRegistry::Add<SpriteMask>();
    TypeRegistry::Add<ParticleSystem>();

    // Sprites register a second function besides the loader, which makes a placeholder for a name;
    // materials and fonts register a loader alone.
    Resources::SetAssetLoader(
        Sprite::kAssetKind,
        [](const std::string& name) -> std::shared_ptr<Asset> { return SpriteCatalogue::Load(name); },
        [](const std::string& name) -> std::shared_ptr<Asset> { return SpriteCatalogue::Placeholder(name); });
    Resources::SetAssetLoader(Material::kAssetKind, [](const std::string& name) -> std::shared_ptr<Asset> {
        return Material::Load(name);
    });
    Resources::SetAssetLoader(
        Font::kAssetKind, [](const std::string& name) -> std::shared_ptr<Asset> { return Font::Load(name); });

    SortingLayers::SetLayers(settings.sortingLayers);
    // Only one render system at a time.
    if (Engine::GetSubsystem<RenderSystem>()) {
        Log::Warning("Render: already installed; the new settings are ignored");
        return true;
    }

    bool ok = true;
    std::unique_ptr<RenderWindow> window;
    // A surface of None is a deliberate run without a window, so it does not count as a failure.
    if (settings.surface != RenderSettings::Surface::None) {
        window = RenderWindow::Open(settings);
        if (!window) {
            Log::Error("Render: no surface to draw to; frames are built but not drawn");
            ok = false;
        }
    }
    // With no window to draw to, the screen takes its size from the settings.
    if (!window) Screen::SetSize(settings.width, settings.height);
    // The game turns the screen (the table view is landscape): the window turns with it.
    if (window) {
        // Looks up the current render system at each turn instead of capturing the window, so the
        // handler holds no pointer that could outlive it.
        Screen::SetOrientationHandler([](Screen::Orientation o) {
            if (RenderSystem* rs = RenderSystem::current(); rs && rs->window())
                rs->window()->Turn(o == Screen::Orientation::Landscape);
        });
    }
    // Ownership of the window passes to the render system here, so the local pointer is empty from
    // this line on.
    Engine::AddSubsystem(std::make_unique<RenderSystem>(std::move(window), settings.textureIdleSeconds));
    return ok;
}

}  // namespace engine
