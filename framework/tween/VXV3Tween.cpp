/*
 * Keeps two end points and turns a progress value into currentVector before handing that progress
 * to VXTween.
 */
#include "framework/tween/VXV3Tween.h"

#include <algorithm>

namespace VX {

VXV3Tween::VXV3Tween() = default;

void VXV3Tween::SetTarget(engine::Vector3 startPosition, engine::Vector3 endPosition) {
    startVector = startPosition;
    endVector = endPosition;
    modVector = endPosition - startPosition;
}

void VXV3Tween::OnProgress(float progress) {
    // From 0 to 10, a progress of 1.2 gives 10, not 12.
    const float c = std::clamp(progress, 0.f, 1.f);
    currentVector = startVector + (endVector - startVector) * c;
    VXTween::OnProgress(progress);
}

}  // namespace VX
