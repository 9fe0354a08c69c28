// The saved-drink loader on a fuzzed save.db (its rows, or the file itself; see StoreRows.h): the
// store opens it, and every saved drink it lists is read and rebuilt as a carousel entry from the
// game's own templates, as the drink scene does at its start.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/custom/NSaveManager.h"
#include "tests/fuzz/FuzzWorld.h"
#include "tests/fuzz/StoreRows.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fizzfuzz::StartGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = fizzfuzz::EmptyDataFolder();
    fizzfuzz::WriteStoreFile(std::string_view(reinterpret_cast<const char*>(data), size), folder / "save.db");
    for (const std::string& id : game::NSaveManager::SavedIds()) game::NSaveManager::ReadGlass(id);
    engine::SceneObject* scroll = engine::SceneObject::Create("Content");
    std::vector<engine::Ref<engine::SceneObject>> allGlass;
    game::NSaveManager::LoadGlassListTo(scroll, allGlass);
    engine::Object::Destroy(scroll);
    engine::Runtime::Frame();  // destroys what was built
    fizzfuzz::EndInput();
    return 0;
}
