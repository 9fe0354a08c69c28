// A full-screen sprite (1080 x 1920, a mipmapped texture sampled trilinearly) drawn through Mesa
// with the default sprite shader and with the colour-matrix shader; each frame waits for the GPU
// (glFinish), so the times are whole frames: clear, draw, present. Variant 0 is the frame without
// the sprite, 1 the default shader, 2 the colour-matrix shader with one range-less entry (the
// skin), 3 with five entries of which four have ranges. The second argument picks the shader's
// form: 1 the variant compiled for the values (what the game draws with), 0 the general form that
// decides per pixel (the reference). Target: the colour-matrix frame under 2x the default one.
//
// Unless LP_NUM_THREADS is set, llvmpipe rasterises on the calling thread (LP_NUM_THREADS=0), so
// the CPU time is the rasteriser's work and does not depend on what else the machine runs; with
// its threads the wall time is the figure (and noisy on a busy machine).

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "colormatrix/ColorMatrix.h"
#include "colormatrix/ColorMatrixElement.h"
#include "colormatrix/ColorMatrixShader.h"
#include "colormatrix/ColorMatrixTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

enum Variant { kEmpty = 0, kDefault = 1, kOneMatrix = 2, kFiveMatrices = 3 };

bool Setup(Variant variant, bool shaderVariants) {
    engine::ResetProcessState();
    engine::RegisterCoreTypes();
    CM::RegisterColorMatrixTypes();
    CM::SetShaderVariantsEnabled(shaderVariants);
    engine::RenderSettings settings;
    settings.surface = engine::RenderSettings::Surface::Offscreen;
    settings.width = 1080;
    settings.height = 1920;
    settings.letterbox = false;
    if (!engine::InstallRender(settings)) return false;
    engine::Application::setPlaying(true);

    engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->transform()->setLocalPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    if (variant == kEmpty) return true;

    // A 256 x 256 picture of many colours, stretched over the screen and sampled linearly.
    const int n = 256;
    std::vector<uint8_t> rgba(size_t(n * n * 4));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &rgba[size_t((y * n + x) * 4)];
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t((x * y) >> 8), p[3] = 255;
        }
    auto texture = engine::Texture::FromPixels(n, n, rgba.data());
    engine::SceneObject* o = engine::SceneObject::Create("Background");
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite::Create(texture, {0, 0, float(n), float(n)}, {0.5f, 0.5f}, float(n) / 19.2f);
    o->transform()->setLocalScale({10.8f / 19.2f, 1, 1});
    if (variant == kDefault) return true;

    const int elements = variant == kOneMatrix ? 1 : 5;
    for (int i = 0; i < elements; ++i) {
        auto* e = o->AddComponent<CM::ColorMatrixElement>();
        e->SetIndex(i);
        CM::ColorMatrixData& d = *e->MatrixData->Data;
        d.HueRotation = 30.f * float(i + 1);
        if (i > 0) d.Range = {0.25f * float(i), 0.5f, 1 - 0.2f * float(i), 20.2f};
    }
    o->AddComponent<CM::ColorMatrix>();
    return true;
}

void Frame(benchmark::State& state) {
    const auto variant = static_cast<Variant>(state.range(0));
    if (!Setup(variant, state.range(1) != 0)) {
        state.SkipWithError("no offscreen GL surface");
        return;
    }
    for (int i = 0; i < 5; ++i) engine::Engine::RunFrame(1.f / 60.f);  // compile, upload, settle
    glFinish();
    for (auto _ : state) {
        engine::Engine::RunFrame(1.f / 60.f);
        glFinish();
    }
    if (auto* rs = engine::RenderSystem::current()) state.counters["drawCalls"] = rs->lastFrame().drawCalls;
    engine::ResetProcessState();
}
BENCHMARK(Frame)
    ->ArgNames({"variant", "shaderVariants"})
    ->Args({kEmpty, 1})
    ->Args({kDefault, 1})
    ->Args({kOneMatrix, 0})
    ->Args({kOneMatrix, 1})
    ->Args({kFiveMatrices, 0})
    ->Args({kFiveMatrices, 1})
    ->Unit(benchmark::kMillisecond)
    // With llvmpipe's threads the calling thread mostly waits: iterations are counted in wall time.
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
