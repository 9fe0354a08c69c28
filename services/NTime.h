#pragma once
// Seconds as clock text ("2:05.67", "01:02:05") in one of a fixed set of formats.

#include <string>
#include <string_view>

namespace services {

/// Time formatting (all static).
class NTime {
public:
    /// `toConvert` seconds in `format`, one of "0:00.00", "0:00.0", "0:00.000", "#0:00.00", "#0:00.0",
    /// "#0:00.000", "00.00", "00.0", "00.000", "#0.0", "#00.000", "#0:00", "#00:00", "#00:00:00".
    /// Minutes are not wrapped at 60 except in "#00:00:00". Any other format, an absent one (none)
    /// and a time that is not a finite number give "error".
    static std::string FloatToTime(float toConvert, std::string_view format);
    /// The same; a null `format` is an absent one.
    static std::string FloatToTime(float toConvert, const char* format);
};

}  // namespace services
