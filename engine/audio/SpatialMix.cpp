/*
 * Turns a source's settings and the listener's place into one position and one gain.
 * ComputeSpatialMix works out a 2D and a 3D answer and mixes them by the spatial blend, taking the
 * distance part of the gain from RolloffGain. Neither function keeps state between calls.
 */
#include "engine/audio/SpatialMix.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RolloffGain(float distance, float minDistance, float maxDistance, AudioRolloffMode mode) {
    const float minD = std::max(minDistance, 1e-4f);
    const float maxD = std::max(maxDistance, minD);
    if (!(distance > minD)) return 1.f;  // also NaN
    if (mode == AudioRolloffMode::Linear) {
        if (maxD <= minD) return distance <= minD ? 1.f : 0.f;
        return std::clamp(1.f - (distance - minD) / (maxD - minD), 0.f, 1.f);
    }
    // Capping the distance holds the fade: with 1 and 500 as limits, a distance of 1000 still
    // gives 1 / 500 = 0.002.
    return minD / std::min(distance, maxD);
}

SpatialOutput ComputeSpatialMix(const SpatialInput& in) {
    const float blend = std::clamp(in.spatialBlend, 0.f, 1.f);
    const float pan = std::clamp(in.panStereo, -1.f, 1.f);
    const Vector3 flat(pan, 0.f, -std::sqrt(1.f - pan * pan));

    Vector3 rel = in.source - in.listener;
    rel.z = -rel.z;
    const float distance = glm::length(rel);
    const Vector3 direction = distance > 1e-5f && std::isfinite(distance) ? rel / distance : Vector3(0, 0, -1);

    SpatialOutput out;
    out.position = blend <= 0.f ? flat : blend >= 1.f ? direction : glm::mix(flat, direction, blend);
    // Opposite directions can cancel: straight ahead mixed half and half with straight behind
    // gives a zero vector.
    if (glm::length(out.position) < 1e-5f) out.position = Vector3(0, 0, -1);
    const float distanceGain = blend > 0.f ? RolloffGain(distance, in.minDistance, in.maxDistance, in.rolloff) : 1.f;
    const float volume = std::isfinite(in.volume) ? std::clamp(in.volume, 0.f, 1.f) : 0.f;
    // Volume 0.8, distance gain 0.5 and blend 0.5 give 0.8 * 0.75 = 0.6.
    out.gain = in.mute ? 0.f : volume * (1.f + (distanceGain - 1.f) * blend);
    return out;
}

}  // namespace engine
