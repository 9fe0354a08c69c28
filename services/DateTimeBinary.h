#pragma once
// The 64-bit date-time encoding the reminder moment is stored in: the two top bits give the kind of
// time (0 0 unspecified, 0 1 UTC, 1 0 local), the low 62 bits ticks of 100 ns since 1 January of
// year 1. A local moment keeps the UTC instant in its ticks, so it survives a change of time zone,
// and reads back as local time with the current offset.

#include <cstdint>
#include <optional>
#include <string_view>

namespace services {

/// Encoding, decoding and reading of stored moments.
class DateTimeBinary {
public:
    /// The kind bits, already in place: both, UTC (0 1), local (1 0); and the ticks below them.
    static constexpr uint64_t kKindMask = 0xC000'0000'0000'0000ull;
    /// UTC (0 1).
    static constexpr uint64_t kUtcKind = 0x4000'0000'0000'0000ull;
    /// Local (1 0).
    static constexpr uint64_t kLocalKind = 0x8000'0000'0000'0000ull;
    /// The ticks.
    static constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
    /// The last tick of 31 December 9999, the latest moment there is.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    /// A local moment given by its UTC instant (ticks, clamped to 0 … kMaxTicks).
    static int64_t EncodeLocal(int64_t utcTicks);
    /// The moment in the ticks it is compared in: local moments as local time (UTC instant plus
    /// `localOffsetTicks`), the other kinds as stored. None when the ticks lie beyond year 9999.
    static std::optional<int64_t> Decode(int64_t binary, int64_t localOffsetTicks);

    /// A decimal 64-bit signed integer (an optional sign, digits, surrounding white space); none for
    /// anything else, a number out of range included.
    static std::optional<int64_t> ParseDecimal(std::string_view text);
};

}  // namespace services
