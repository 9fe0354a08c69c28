// Rendering costs. A frame of 300 sprites from one atlas plus a canvas of 50 images and 10 text
// labels (on ten of the images, as button labels are): the CPU time to build its batches (sorting,
// quads, runs; bound: under 0.3 ms) and its draw calls (bound: at most 8), then the same frame sent
// to GL. Capturing a finished 1080 x 1920 frame and encoding it as PNG (bound: under 80 ms).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

// Counts every allocation of the process, to show that a warmed-up frame makes none.
std::atomic<long> gAllocations{0};
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that these pair with the counting new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {
using namespace engine;

bool Start(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ResetProcessState();
    RegisterCoreTypes();
    Resources::SetRoots({std::filesystem::path(FIZZ_TEST_SOURCE_DIR) / "tests/engine/render/data"});
    RenderSettings s;
    s.width = width;
    s.height = height;
    if (!InstallRender(s)) return false;
    SpriteCatalogue::ForceDensity(1.f);
    InstallUI();
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    return true;
}

RectTransform* UiObject(SceneObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* rt = o->UseTransform<RectTransform>();
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}

// The frame of the bound: 300 sprites, 50 images, 10 labels.
void BuildScene() {
    Random::InitState(3);
    const char* names[] = {"red", "blue", "button", "disc", "bottom_pivot"};
    for (int i = 0; i < 300; ++i) {
        SceneObject* o = SceneObject::Create("Sprite");
        o->transform()->setPosition({Random::Range(-5.f, 5.f), Random::Range(-9.f, 9.f), 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Resources::Load<Sprite>(names[i % 5]);
        r->sortingOrder = Random::Range(0, 20);
    }
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->UseTransform<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    auto font = Resources::Load<Font>("Comfortaa-Bold");
    const char* labels[] = {"Play", "Quit", "Select Juice", "Select Soda", "Next", "Back", "Refill", "Table", "Add", "Finished !"};
    for (int i = 0; i < 50; ++i) {
        const Vector2 pos{float(i % 5) * 200 - 400, float(i / 5) * 180 - 810};
        RectTransform* rt = UiObject(canvas, "Image", pos, {180, 150});
        auto* img = rt->sceneObject()->AddComponent<Image>();
        img->sprite = Resources::Load<Sprite>(i % 2 ? "button" : "disc");
        img->type = i % 2 ? Image::Type::Sliced : Image::Type::Simple;
        if (i % 5 == 0) {
            RectTransform* label = UiObject(rt->sceneObject(), "Label", {0, 0}, {170, 120});
            auto* t = label->sceneObject()->AddComponent<Text>();
            t->font = font;
            t->fontSize = 40;
            t->alignment = TextAnchor::MiddleCenter;
            t->setText(labels[i / 5]);
        }
    }
}

void BM_BuildFrameBatches(benchmark::State& state) {
    if (!Start(540, 960)) {
        state.SkipWithError("no offscreen GL surface");
        return;
    }
    BuildScene();
    // Warm up: glyphs rasterised, textures uploaded, vectors at their size.
    for (int i = 0; i < 3; ++i) Engine::RunFrame(1.f / 60.f);
    const int submitted = RenderSystem::current()->lastFrame().drawCalls;
    // A whole frame (events, UI, batches, GL) once warm.
    const long before = gAllocations.load();
    Engine::RunFrame(1.f / 60.f);
    const long frameAllocations = gAllocations.load() - before;
    RenderSystem* rs = RenderSystem::current();
    for (auto _ : state) {
        rs->BuildFrame();
        benchmark::ClobberMemory();
    }
    state.counters["draw_calls"] = rs->lastFrame().drawCalls;
    state.counters["draw_calls_submitted"] = submitted;
    state.counters["allocations_per_frame"] = double(frameAllocations);
    state.counters["quads"] = rs->lastFrame().quads;
    ResetProcessState();
}
BENCHMARK(BM_BuildFrameBatches)->Unit(benchmark::kMicrosecond);

void BM_BuildAndSubmitFrame(benchmark::State& state) {
    if (!Start(540, 960)) {
        state.SkipWithError("no offscreen GL surface");
        return;
    }
    BuildScene();
    for (int i = 0; i < 3; ++i) Engine::RunFrame(1.f / 60.f);
    RenderSystem* rs = RenderSystem::current();
    for (auto _ : state) {
        rs->BuildFrame();
        rs->SubmitFrame();
        glFinish();  // the GPU's part too (llvmpipe: the CPU's)
    }
    state.counters["draw_calls"] = rs->lastFrame().drawCalls;
    ResetProcessState();
}
BENCHMARK(BM_BuildAndSubmitFrame)->Unit(benchmark::kMillisecond);

void BM_CaptureAndEncodePng(benchmark::State& state) {
    if (!Start(1080, 1920)) {
        state.SkipWithError("no offscreen GL surface");
        return;
    }
    BuildScene();
    // Gradient-like content compresses as a game frame does, unlike a flat colour.
    for (int i = 0; i < 3; ++i) Engine::RunFrame(1.f / 60.f);
    RenderSystem* rs = RenderSystem::current();
    rs->BuildFrame();
    rs->SubmitFrame();
    const std::string path = (std::filesystem::temp_directory_path() / "fizz-capture-bench.png").string();
    RgbImage shot;
    size_t bytes = 0;
    for (auto _ : state) {
        ScreenCapture::ReadFrame(shot);
        ScreenCapture::SavePng(shot, path);
        bytes = std::filesystem::file_size(path);
    }
    state.counters["png_bytes"] = double(bytes);
    state.counters["width"] = shot.width;
    state.counters["height"] = shot.height;
    std::filesystem::remove(path);
    ResetProcessState();
}
BENCHMARK(BM_CaptureAndEncodePng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
