// The "PlayerSkin" file (Data/PlayerSkin in the data folder) read as the skin slider reads it.

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "common/Storage.h"
#include "common/skin/SkinUI.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fizzfuzz::StartGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = fizzfuzz::EmptyDataFolder();
    std::filesystem::create_directories(folder / "Data");
    {
        std::ofstream out(folder / "Data" / common::SkinUI::kFile, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto skin = common::Storage::ReadJsonFile<common::SkinUI::Skin>(common::SkinUI::kFile);
    // What was read is written back as the slider's next save would.
    if (skin) common::Storage::SaveJsonFile(common::SkinUI::kFile, *skin);
    fizzfuzz::EndInput();
    return 0;
}
