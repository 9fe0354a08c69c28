// The automation script reader: commands split from fuzzed text, line by line.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/ScriptReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ScriptReader reader =
        engine::ScriptReader::FromText(std::string(reinterpret_cast<const char*>(data), size));
    engine::ScriptCommand command;
    std::string error;
    while (reader.Next(command, error)) {
    }
    return 0;
}
