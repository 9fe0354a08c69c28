#pragma once
// The byte layout of the save store's lists inside one blob, so a whole list is written and read as one
// value. Little-endian, length-prefixed, versioned by its first byte. Decoding checks every length
// against what is left, so a damaged blob reads as absent, never as a crash or a huge allocation.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SaveRecord.h"

namespace engine::store {

std::string EncodeTextList(std::span<const std::string> items);
/// Nothing when `bytes` is not a well-formed text list.
std::optional<std::vector<std::string>> DecodeTextList(std::string_view bytes);

std::string EncodeRecordList(std::span<const SaveRecord> records);
/// Nothing when `bytes` is not a well-formed record list.
std::optional<std::vector<SaveRecord>> DecodeRecordList(std::string_view bytes);

}  // namespace engine::store
