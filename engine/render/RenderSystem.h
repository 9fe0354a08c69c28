#pragma once
// The frame's drawing: every camera (in depth order) draws its masks into the stencil, then the
// world renderers sorted by layer, order and creation; then the canvases (the UI module's overlay
// builder) draw over everything in screen pixels. Batches are built on the CPU first (BuildFrame),
// then sent to GL (SubmitFrame); counters of the last frame tell how many draw calls it took.
//
// Renderers, masks and particle systems register here in OnEnable and leave in OnDisable. The lists
// live with the module, so they work whether or not the subsystem is installed yet.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawSubmitter.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;
class RenderWindow;
class SpriteMask;

struct RenderStats {
    int drawCalls = 0;  ///< GL draw calls of the last frame (mask writes included)
    int quads = 0;
    int cameras = 0;
    int renderers = 0;  ///< world renderers drawn by cameras
};

class RenderSystem : public Subsystem {
  public:
    /// Draws to `window` (none: builds batches but draws nothing). Textures read from files that go
    /// undrawn for `textureIdleSeconds` let go of their memory, and so do, when a scene is loaded,
    /// those only the last scene used (0 or less: never).
    explicit RenderSystem(std::unique_ptr<RenderWindow> window, float textureIdleSeconds = 10.f);
    ~RenderSystem() override;

    /// The installed render system, or none.
    static RenderSystem* current();
    /// The surface, or none (RenderSettings::Surface::None).
    RenderWindow* window() const { return window_.get(); }

    const char* name() const override { return "render"; }
    /// Follows the drawable's size (resizes, turns).
    void PollInput() override;
    /// Steps the particle systems.
    void AfterRoutines() override;
    void Render() override;
    /// Serves capture requests, then shows the frame.
    void Present() override;

    /// Builds every batch of the frame (CPU only).
    void BuildFrame();
    /// Sends the built batches to GL.
    void SubmitFrame();
    const RenderStats& lastFrame() const { return stats_; }
    /// Counts built frames; canvases mark the renderers they drew with it.
    uint64_t frameSerial() const { return serial_; }

    // ---- Registration (components call these) ----
    static void AddRenderer(Renderer* r);
    static void RemoveRenderer(Renderer* r);
    static void AddMask(SpriteMask* m);
    static void RemoveMask(SpriteMask* m);
    static void AddParticleSystem(ParticleSystem* p);
    static void RemoveParticleSystem(ParticleSystem* p);
    static const std::vector<Renderer*>& renderers();

    /// The UI module's canvas drawing: fills `list` (screen pixels, already in order) for frame
    /// `serial`. Set once at install; none draws no UI.
    using OverlayBuilder = std::function<void(DrawList& list, uint64_t serial)>;
    static void SetOverlayBuilder(OverlayBuilder builder);

    /// Puts the module's lists back to program start.
    static void ResetRegistry();

  private:
    struct CameraPass {
        Camera* camera = nullptr;
        Matrix4x4 viewProjection{1.f};
        Rect pixelRect{};
        DrawList masks;
        DrawList sprites;
    };
    void BuildCamera(CameraPass& pass);

    std::unique_ptr<RenderWindow> window_;
    float textureIdleSeconds_ = 10.f;
    int sceneListener_ = 0;
    std::vector<CameraPass> passes_;
    size_t passCount_ = 0;
    DrawList overlay_;
    DrawSubmitter submitter_;
    RenderStats stats_;
    uint64_t serial_ = 0;
    std::vector<SpriteMask*> customMasks_;
    std::vector<Camera*> cameras_;               // reused every frame
    std::vector<ParticleSystem*> particleCopy_;  // reused every frame
};

/// Brings the renderer up: registers its types, installs the "Sprite", "Material" and "Font"
/// loaders, opens the surface of `settings` and adds the render system to the engine. Callable again
/// after ResetProcessState. Returns false (with a log line) when the surface cannot be opened; the
/// system is then installed without one.
bool InstallRender(const RenderSettings& settings = {});

}  // namespace engine
