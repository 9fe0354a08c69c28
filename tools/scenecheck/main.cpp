// fizz_scenecheck: reads every scene in the build list, every scene file and every template under the
// assets folders, with every game type registered, and prints each fault: an unknown type, field or
// operation, a reference or asset that does not resolve, bad JSON. Exit status 1 if there is any.

#include <cstdio>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"
#include "game/GameTypes.h"

int main() {
    engine::RuntimeOptions options;
    options.headless = true;
    options.audio = false;
    if (!engine::Runtime::Start(options, game::Definition())) return 1;
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    const auto faults = engine::CheckAllSceneFiles();
    for (const auto& f : faults) std::printf("%s\n", f.c_str());
    std::printf("%s\n", faults.empty() ? "scene check: all scene and template files are sound"
                                       : "scene check: faults found");
    engine::Runtime::Stop();
    return faults.empty() ? 0 : 1;
}
