/*
 * Turns a screen size into pixels per canvas unit, by a fixed factor or by comparison with the
 * reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeBuilder.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    // A zero or negative size would break the division or the logarithms below, so the scale falls
    // back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
    const float kx = screen.x / referenceResolution.x, ky = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(kx, ky);
        case ScreenMatchMode::Shrink: return std::max(kx, ky);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            const float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
            // Blends the logarithms: ratios 2 and 0.5 at t = 0.5 give 1 and -1, which average to 0
            // and a scale of 1; a plain average would give 1.25.
            return std::pow(2.f, std::log2(kx) * (1 - t) + std::log2(ky) * t);
        }
    }
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

}  // namespace engine
