// The preferences reader on a fuzzed preferences.db (the file itself or its rows, see StoreRows.h):
// the store opens, checks, moves aside or salvages it; the game's own keys are read with every type
// (a 64-bit value as its halves), and one of each is written as the game's next change would.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "audio/PreferencesExtension.h"
#include "engine/store/Preferences.h"
#include "tests/fuzz/FuzzWorld.h"
#include "tests/fuzz/StoreRows.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fizzfuzz::StartGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = fizzfuzz::EmptyDataFolder();
    fizzfuzz::WriteStoreFile(std::string_view(reinterpret_cast<const char*>(data), size),
                             folder / "preferences.db");
    using engine::Preferences;
    for (const char* key : {"btnBgsIndex", "isReview", "counterShow", "tMusic", "tSound", "isOnsound",
                            "isOnmusic", "Nnofi", "timerShow_lowBits"}) {
        Preferences::HasKey(key);
        Preferences::TypeOf(key);
        Preferences::GetInt(key, 1);
        Preferences::GetFloat(key, 0.f);
        Preferences::GetString(key, "0");
    }
    game::PreferencesExtension::GetLong("timerShow", 0);
    game::PreferencesExtension::SetLong("timerShow", -1);
    Preferences::SetInt("counterShow", 3);
    Preferences::SetFloat("counterShow", -0.f);
    Preferences::SetString("Nnofi", "0");
    fizzfuzz::EndInput();
    return 0;
}
