/*
 * Stores booleans and 64-bit integers as 32-bit integers in the preferences store. SetLong splits
 * a value with LowHalf and HighHalf, and GetLong joins the halves again.
 */
#include "audio/PreferencesExtension.h"

#include "engine/store/Preferences.h"

namespace game {

using engine::Preferences;

namespace {

int32_t LowHalf(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
int32_t HighHalf(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
}

}  // namespace

bool PreferencesExtension::SetBool(const std::string& name, bool value) {
    return Preferences::SetInt(name, value ? 1 : 0);
}

int64_t PreferencesExtension::GetLong(const std::string& key, int64_t defaultValue) {
    const int32_t low = Preferences::GetInt(key + kLowBits, LowHalf(defaultValue));
    const int32_t high = Preferences::GetInt(key + kHighBits, HighHalf(defaultValue));
    // The low half must pass through uint32_t: a stored -1 would otherwise widen to 64 one bits
    // and swamp the high half. Low -1 with high 1 gives 0x1FFFFFFFF.
    const uint64_t bits =
        (static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | static_cast<uint32_t>(low);
    return static_cast<int64_t>(bits);
}

bool PreferencesExtension::SetLong(const std::string& key, int64_t value) {
    bool stored = true;
    {
        // Low half first, then high, committed together.
        Preferences::Batch batch;
        stored = Preferences::SetInt(key + kLowBits, LowHalf(value)) && stored;
        // SetInt stands before the && so that this half is written even if the first failed.
        stored = Preferences::SetInt(key + kHighBits, HighHalf(value)) && stored;
    }
    return stored && Preferences::Save();
}

}  // namespace game
