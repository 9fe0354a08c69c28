// fuzz_rows_seed SAVE_DB OUT: the rows of a save file the game wrote, as a seed of the saved-drink
// fuzz target.

#include <cstdio>
#include <fstream>

#include "tests/fuzz/StoreRows.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SAVE_DB OUT\n", argv[0]);
        return 2;
    }
    const std::string rows = fizzfuzz::ReadRows(argv[1]);
    std::ofstream(argv[2], std::ios::binary).write(rows.data(), static_cast<std::streamsize>(rows.size()));
    std::printf("%zu bytes of rows from %s\n", rows.size(), argv[1]);
    return rows.empty() ? 1 : 0;
}
