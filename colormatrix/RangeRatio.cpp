#include "colormatrix/RangeRatio.h"

#include <algorithm>
#include <cmath>

namespace CM {

float PackRangeRatio(engine::Vector2 ratio) {
    // NaN fails both comparisons of clamp's checks, so it is mapped to 0 first.
    const float x = std::isfinite(ratio.x) ? std::clamp(ratio.x, 0.f, 0.999f) : 0.f;
    const float y = std::isfinite(ratio.y) ? std::clamp(ratio.y, 0.f, 1.f) : 0.f;
    return x + std::floor(y * 100.f + 1e-3f);
}

engine::Vector2 UnpackRangeRatio(float packed) {
    const float whole = std::floor(packed);
    return {packed - whole, whole * 0.01f};
}

}  // namespace CM
