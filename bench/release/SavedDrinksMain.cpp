// Stores saved drinks into a data folder, as players make them in the creator.
//   release_saved_drinks DATA_DIR COUNT

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/release/SavedDrinks.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[2]) < 0) {
        std::fprintf(stderr, "usage: %s DATA_DIR COUNT\n", argv[0]);
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    if (!fizzbench::PrepareSavedDrinks(argv[1], std::atoi(argv[2]))) {
        std::fprintf(stderr, "%s: the drinks could not be stored in %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
