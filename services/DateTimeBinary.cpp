/*
 * Packs a moment and its kind into one 64-bit integer, unpacks it, and reads such integers from
 * text.
 */
#include "services/DateTimeBinary.h"

#include <algorithm>
#include <charconv>

namespace services {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

int64_t DateTimeBinary::EncodeLocal(int64_t utcTicks) {
    // The clamp keeps the ticks below the kind bits: kMaxTicks is less than 2 to the 62nd.
    const uint64_t ticks = uint64_t(std::clamp<int64_t>(utcTicks, 0, kMaxTicks));
    // The local kind sets the sign bit, so the stored number is negative and its decimal text
    // begins with '-'.
    return int64_t(kLocalKind | ticks);
}

std::optional<int64_t> DateTimeBinary::Decode(int64_t binary, int64_t localOffsetTicks) {
    const uint64_t bits = uint64_t(binary);
    const int64_t ticks = int64_t(bits & kTicksMask);
    if (ticks > kMaxTicks) return std::nullopt;
    // Only the top bit is tested, so a value with both kind bits set is read as local too.
    if ((bits & kLocalKind) == 0) return ticks;
    int64_t local = 0;
    if (__builtin_add_overflow(ticks, localOffsetTicks, &local)) local = localOffsetTicks < 0 ? 0 : kMaxTicks;
    // Near the ends of the calendar the offset can lead outside it: ticks 100 with offset -300
    // give -200, which becomes 0.
    return std::clamp<int64_t>(local, 0, kMaxTicks);
}

std::optional<int64_t> DateTimeBinary::ParseDecimal(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars takes a '-' but no '+'.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would be read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12a" succeeds with end at the
    // 'a'; only a full read counts.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace services
