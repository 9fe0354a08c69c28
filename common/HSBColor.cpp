/*
 * Converts a colour by finding its largest and smallest channels and placing the hue within 60
 * degrees either side of the largest channel's angle.
 */
#include "common/HSBColor.h"

#include <algorithm>

namespace common {

HSBColor HSBColor::FromColor(const engine::Color& color) {
    HSBColor out(0, 0, 0, color.a);
    const float r = color.r, g = color.g, b = color.b;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    if (max <= 0) return out;
    float angle = 0;
    if (max != min) {
        const float range = max - min;
        if (max == g) {
            angle = 120.f + 60.f * (b - r) / range;
        } else if (max == b) {
            angle = 240.f + 60.f * (r - g) / range;
        } else {
            angle = 60.f * (g - b) / range;
            // Red sits at 0, so a lean towards blue goes negative: (1, 0, 0.5) gives -30, which
            // becomes 330 and a hue of about 0.917.
            if (g < b) angle += 360.f;
        }
        if (angle < 0) angle += 360.f;
    }
    out.h = angle * 0.0027777778f;
    out.s = (max - min) / max;
    out.b = max;
    return out;
}

}  // namespace common
