#pragma once
// A store file as fuzz input. Input that starts with SQLite's file header is the file itself, byte
// for byte (damage below the store: pages, header, schema). Anything else is the file's rows in a
// flat byte layout the fuzzer can cut and splice, turned into a real store file (the store's own
// schema) and back (damage the store's checks let through: kinds, types, values). Each row:
//   kind (1 byte), storage class (1 byte: 0 integer, 1 text, 2 blob, 3 real),
//   key length (1 byte), value length (2 bytes, little-endian), key, value.
// An integer or real value is its first 8 bytes, little-endian (fewer are zero-padded). A row cut
// short by the end of the input is dropped.

#include <filesystem>
#include <string>
#include <string_view>

namespace fizzfuzz {

/// Writes the rows as a store file at `file` (replacing it). Rows the table refuses are skipped.
void WriteSaveFile(std::string_view rows, const std::filesystem::path& file);

/// Writes `input` at `file` as the file itself or as its rows (see above).
void WriteStoreFile(std::string_view input, const std::filesystem::path& file);

/// Every row of a store file in the layout above (for seeds made from a store the game wrote).
std::string ReadRows(const std::filesystem::path& file);

}  // namespace fizzfuzz
