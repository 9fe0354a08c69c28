// The colour-matrix component's recomputation.
//   UpdateMatrixImmediately/5 elements, 2 plugins: generate, merge, hooks and the property block
//                                                  (bound: under 5 µs)

#include <benchmark/benchmark.h>

#include "colormatrix/ColorMatrix.h"
#include "colormatrix/ColorMatrixColorToColorPlugin.h"
#include "colormatrix/ColorMatrixElement.h"
#include "colormatrix/ColorMatrixThemePlugin.h"
#include "colormatrix/ColorMatrixTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Times the full recomputation of one colour-matrix component whose elements and plugins sit on
// the same object. The world is reset, the types registered and the object built once, before the
// measured loop. Nothing in the loop changes the inputs, so each iteration starts from the same
// settings.
void UpdateMatrixImmediately(benchmark::State& state) {
    engine::ResetProcessState();
    engine::RegisterCoreTypes();
    CM::RegisterColorMatrixTypes();
    engine::Application::setPlaying(true);

    engine::SceneObject* o = engine::SceneObject::Create("Skin");
    o->AddComponent<engine::SpriteRenderer>();
    // Five elements as a skin might hold them: two range-less, two sharing a range, one of its own.
    for (int i = 0; i < 5; ++i) {
        auto* e = o->AddComponent<CM::ColorMatrixElement>();
        e->SetIndex(i);
        CM::ColorMatrixData& d = *e->MatrixData->Data;
        d.HueRotation = 20.f * float(i + 1);
        d.Saturation = 0.9f;
        d.Lightness = 0.05f;
        // Element 1 alone gets a sub-matrix; like element 0 it keeps its default range.
        if (i == 1) d.Matrices = {CM::SubMatrix(CM::Mat4x4(), 0.5f)};
        if (i == 2 || i == 3) d.Range = {1, 0, 0, 10.2f};
        if (i == 4) d.Range = {0, 0, 1, 20.3f};
    }
    auto* theme = o->AddComponent<CM::ColorMatrixThemePlugin>();
    theme->Theme1 = 0;
    theme->Theme2 = 1;
    theme->Position = 0.5f;
    auto* c2c = o->AddComponent<CM::ColorMatrixColorToColorPlugin>();
    c2c->SetIndex(1);
    c2c->Origin = engine::Color::Red();
    c2c->Destination = engine::Color::Green();
    c2c->UpdateRotation();
    auto* cm = o->AddComponent<CM::ColorMatrix>();
    // Has to follow the last AddComponent and precede the loop, or the measured calls would run
    // with plugins that have not started.
    engine::Engine::RunFrame(1.f / 60.f);  // Start: the plugins find their elements

    for (auto _ : state) {
        cm->UpdateMatrixImmediately();
        // Hands the result's address to the benchmark library so the compiler cannot treat the
        // output as unused.
        benchmark::DoNotOptimize(cm->Matrices().data());
    }
    // Read before the reset, because cm belongs to the world being cleared.
    state.counters["matrices"] = double(cm->Matrices().size());
    engine::ResetProcessState();
}
BENCHMARK(UpdateMatrixImmediately)
    ->Name("UpdateMatrixImmediately/5 elements, 2 plugins")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
