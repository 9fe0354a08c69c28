/*
 * Builds and submits each frame from process-wide lists of renderers, masks and particle systems.
 * AfterRoutines steps the particles; Render then builds the draw lists, the overlay before the
 * cameras, and submits them to GL; Present shows the result. The lists live outside any
 * RenderSystem, so objects can register before one exists. Without a window the build still runs
 * and fills the statistics, but nothing is drawn.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Holds plain pointers and owns none of them, so each object must remove itself before it is
// destroyed.
struct Registry {
    std::vector<Renderer*> renderers;
    std::vector<SpriteMask*> masks;
    std::vector<ParticleSystem*> particles;
    RenderSystem::OverlayBuilder overlay;
    RenderSystem* current = nullptr;
};

Registry& R() {
    static Registry r;
    static const bool hooked = [] {
        AddProcessResetHook("engine.render.registry", [] { RenderSystem::ResetRegistry(); });
        return true;
    }();
    (void)hooked;
    return r;
}

// Repeated registration has no effect, which keeps an object from being drawn or stepped twice.
template <class T>
void AddOnce(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderWindow> window, float textureIdleSeconds)
    : window_(std::move(window)), textureIdleSeconds_(textureIdleSeconds) {
    R().current = this;
    // A new scene is built (its renderers switched on have asked for their pictures) before its
    // first frame: what only the last scene used goes now, before the new pictures arrive beside it.
    if (textureIdleSeconds_ > 0)
        sceneListener_ =
            SceneManager::AddSceneLoadedListener([](Scene&) { Texture::EvictUnusedThisPeriod(); });
}

// The members after window_ (GL buffers) go before it, and with it the context.
RenderSystem::~RenderSystem() {
    // A newer system may already have taken over; its registration must survive the older one's
    // end.
    if (R().current == this) R().current = nullptr;
    if (sceneListener_) SceneManager::RemoveSceneLoadedListener(sceneListener_);
}

RenderSystem* RenderSystem::current() {
    return R().current;
}

void RenderSystem::AddRenderer(Renderer* r) {
    AddOnce(R().renderers, r);
}
void RenderSystem::RemoveRenderer(Renderer* r) {
    std::erase(R().renderers, r);
}
void RenderSystem::AddMask(SpriteMask* m) {
    AddOnce(R().masks, m);
}
void RenderSystem::RemoveMask(SpriteMask* m) {
    std::erase(R().masks, m);
}
void RenderSystem::AddParticleSystem(ParticleSystem* p) {
    AddOnce(R().particles, p);
}
void RenderSystem::RemoveParticleSystem(ParticleSystem* p) {
    std::erase(R().particles, p);
}
const std::vector<Renderer*>& RenderSystem::renderers() {
    return R().renderers;
}
void RenderSystem::SetOverlayBuilder(OverlayBuilder builder) {
    R().overlay = std::move(builder);
}

// Leaves `current` alone: that belongs to the living RenderSystem, whose destructor clears it.
void RenderSystem::ResetRegistry() {
    Registry& r = R();
    r.renderers.clear();
    r.masks.clear();
    r.particles.clear();
    r.overlay = nullptr;
}

void RenderSystem::PollInput() {
    if (window_) window_->UpdateDrawArea();
}

void RenderSystem::AfterRoutines() {
    const float dt = Time::deltaTime();
    // A copy: a system may stop itself (and leave the list) while stepping.
    std::vector<ParticleSystem*>& list = particleCopy_;
    list.assign(R().particles.begin(), R().particles.end());
    for (ParticleSystem* p : list) {
        // Looked up again before each step, because an earlier system's step may have removed this
        // one and its pointer could be stale. Systems added meanwhile wait for the next frame.
        if (std::find(R().particles.begin(), R().particles.end(), p) != R().particles.end()) p->Simulate(dt);
    }
}

// Fills one camera's mask and sprite lists. Masks go first, because the renderers' stencil bits
// depend on the customMasks_ order set here.
void RenderSystem::BuildCamera(CameraPass& pass) {
    Registry& r = R();
    pass.masks.Clear();
    pass.sprites.Clear();
    // Masks without a range share the first stencil bit; each ranged mask gets a bit of its own.
    customMasks_.clear();
    for (SpriteMask* m : r.masks) {
        if (!m->isCustomRangeActive) {
            m->Emit(pass.masks, 0x01);
        } else if (customMasks_.size() < 7) {
            customMasks_.push_back(m);
            // The first ranged mask gets 0x02 and the seventh 0x80, which uses up the eight
            // stencil bits together with the shared 0x01.
            m->Emit(pass.masks, uint8_t(0x02u << (customMasks_.size() - 1)));
        } else {
            customMasks_.push_back(m);
            // From the eighth ranged mask on, all share 0x80 with the seventh.
            m->Emit(pass.masks, 0x80);
        }
    }
    // A mask only sets its bits, so the order of mask writes does not matter: group them by page.
    pass.masks.Finish(DrawList::Order::ByState);
    for (Renderer* ren : r.renderers) {
        // Canvases claim renderers under this frame's serial, so a claim from an earlier frame
        // does not hide one.
        if (ren->drawnByCanvas(serial_)) continue;
        const SortKey key = ren->sortKey();
        StencilUse use = StencilUse::None;
        uint8_t bits = 0;
        if (ren->maskInteraction != SpriteMaskInteraction::None) {
            use = ren->maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? StencilUse::Inside
                                                                                   : StencilUse::Outside;
            bits = 0x01;
            for (size_t i = 0; i < customMasks_.size(); ++i) {
                // Must mirror the bit assignment above. If the first and third ranged masks affect
                // this key, bits become 0x01 | 0x02 | 0x08 = 0x0B.
                if (customMasks_[i]->Affects(key)) bits |= uint8_t(i < 7 ? (0x02u << i) : 0x80u);
            }
        }
        ren->Emit(pass.sprites, key, use, bits);
        // Counted once per camera, so two cameras double the figure.
        ++stats_.renderers;
    }
    pass.sprites.Finish(true);
}

void RenderSystem::BuildFrame() {
    // Raised before the overlay is built, since both the claims and the check in BuildCamera use
    // it.
    ++serial_;
    stats_ = RenderStats{};
    Registry& r = R();
    // Canvases first: they claim the renderers inside them, which the cameras then leave out.
    overlay_.Clear();
    if (r.overlay) r.overlay(overlay_, serial_);
    overlay_.Finish(DrawList::Order::KeepApart);

    Camera::AllCameras(cameras_);
    const std::vector<Camera*>& cameras = cameras_;
    // Only grows, so the draw lists of earlier frames can be reused. passCount_ tells how many are
    // valid now.
    if (passes_.size() < cameras.size()) passes_.resize(cameras.size());
    passCount_ = cameras.size();
    for (size_t i = 0; i < cameras.size(); ++i) {
        CameraPass& pass = passes_[i];
        pass.camera = cameras[i];
        pass.viewProjection = cameras[i]->viewProjection();
        pass.pixelRect = cameras[i]->pixelRect();
        BuildCamera(pass);
    }
    stats_.cameras = int(cameras.size());
    // Predicted draw calls (what SubmitFrame issues when every shader compiles).
    for (size_t i = 0; i < passCount_; ++i)
        stats_.drawCalls += int(passes_[i].masks.runs().size() + passes_[i].sprites.runs().size());
    stats_.drawCalls += int(overlay_.runs().size());
    for (size_t i = 0; i < passCount_; ++i)
        stats_.quads += int(passes_[i].masks.quadCount() + passes_[i].sprites.quadCount());
    stats_.quads += int(overlay_.quadCount());
}

void RenderSystem::SubmitFrame() {
    // The predicted draw-call count from BuildFrame stays in place when nothing is submitted.
    if (!window_ || !gl::HasContext()) return;
    const Rect area = window_->drawArea();
    DrawCounters counters;
    // Every picture the frame draws starts decoding before the first is needed, side by side.
    for (size_t i = 0; i < passCount_; ++i) {
        passes_[i].masks.PrefetchTextures();
        passes_[i].sprites.PrefetchTextures();
    }
    overlay_.PrefetchTextures();
    // The letterbox bars and the area start black.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, window_->drawableWidth(), window_->drawableHeight());
    glClearColor(0, 0, 0, 1);
    // glClear obeys the stencil write mask, so all bits are opened first.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (size_t i = 0; i < passCount_; ++i) {
        CameraPass& pass = passes_[i];
        // Camera rectangles are relative to the draw area: an area at x = 100 and a camera at x =
        // 20 give 120.
        const int x = int(area.x + pass.pixelRect.x), y = int(area.y + pass.pixelRect.y);
        const int w = int(pass.pixelRect.width), h = int(pass.pixelRect.height);
        if (w <= 0 || h <= 0) continue;
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        // The stencil is cleared for every camera, so one camera's masks do not cut another's
        // sprites.
        GLbitfield clear = GL_STENCIL_BUFFER_BIT;
        // The camera may have been destroyed since the build. Its pass is still drawn from the
        // saved matrix and rectangle, without a colour clear.
        if (pass.camera && IsAlive(pass.camera) && pass.camera->clearColor) {
            const Color c = pass.camera->backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.f);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        glStencilMask(0xFF);
        glClear(clear);
        // Masks must be drawn before the sprites that test their stencil bits.
        submitter_.Draw(pass.masks, pass.viewProjection, counters);
        submitter_.Draw(pass.sprites, pass.viewProjection, counters);
    }
    const int ax = int(area.x), ay = int(area.y), aw = int(area.width), ah = int(area.height);
    glViewport(ax, ay, aw, ah);
    glScissor(ax, ay, aw, ah);
    // One overlay unit is one pixel of the draw area, with the origin at its lower left.
    const Matrix4x4 screen = glm::ortho(0.f, area.width, 0.f, area.height, -1.f, 1.f);
    submitter_.Draw(overlay_, screen, counters);
    glDisable(GL_SCISSOR_TEST);
    // Replaces the prediction with the number of calls really issued.
    stats_.drawCalls = counters.drawCalls;
    if (textureIdleSeconds_ > 0) {
        // Runs after all drawing, so this frame's pictures have already been used.
        Texture::EvictIdle(Time::unscaledTime(), textureIdleSeconds_);
        Texture::NewUsePeriod();
    }
}

void RenderSystem::Render() {
    BuildFrame();
    SubmitFrame();
    ScreenCapture::ArmRequests();
}

void RenderSystem::Present() {
    // Served before the swap, after which the back buffer's contents are no longer defined.
    ScreenCapture::ServeRequests();
    if (window_) window_->Present();
}

}  // namespace engine
