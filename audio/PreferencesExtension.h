#pragma once
// Booleans and 64-bit integers in the preferences store, which holds only 32-bit integers, floats
// and texts. The encodings are part of the stored format:
//   boolean K  → the integer 1 or 0 under K;
//   64-bit K   → the low 32 bits under K + "_lowBits", the high 32 bits under K + "_highBits", each
//                as the signed 32-bit integer with that bit pattern.

#include <cstdint>
#include <string>

namespace game {

/// All-static. Main thread only.
class PreferencesExtension {
  public:
    /// All-static: no instances.
    PreferencesExtension() = delete;

    /// Stores `value` as 1 or 0 under `name`; true when it is stored.
    static bool SetBool(const std::string& name, bool value);
    /// The 64-bit value under `key`; each half missing (or stored with another type) reads as the
    /// same half of `defaultValue`.
    static int64_t GetLong(const std::string& key, int64_t defaultValue);
    /// Stores both halves in one transaction, so a killed process never leaves them torn; true when
    /// both are stored.
    static bool SetLong(const std::string& key, int64_t value);

    /// The key suffix of the low half.
    static constexpr const char* kLowBits = "_lowBits";
    /// The key suffix of the high half.
    static constexpr const char* kHighBits = "_highBits";
};

}  // namespace game
