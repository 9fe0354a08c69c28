#pragma once
// A diagnostic line about one registered timer.

#include <string>

namespace VX {

/// One entry of VXTime::TimeInfoList.
struct TimeInfo {
    /// The origin object's name; empty when there is none.
    std::string baseObject;
    /// The callback's operation name.
    std::string methodName;
    /// The timer's gap in seconds.
    float timeGap = 0.f;
};

}  // namespace VX
