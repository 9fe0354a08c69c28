// Scene and template files: the same fuzzed text read as a scene and as a template, with every game
// type registered and the shipped templates and sprites to refer to.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/SceneFile.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fizzfuzz::StartGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ReadSceneDocument(text, "fuzz.json");
    engine::ReadTemplateDocument(text, "fuzz.json");
    fizzfuzz::EndInput();
    return 0;
}
