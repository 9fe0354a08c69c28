#pragma once
// Where a source sounds and how loud, from its settings and the listener. Sources are placed
// relative to the listener and OpenAL's own distance model is off, so one rule covers 2D sounds
// (spatial blend 0: stereo pan only), 3D sounds (blend 1: direction and roll-off) and blends between.

#include "engine/core/Math.h"

namespace engine {

/// How a 3D sound fades with distance.
enum class AudioRolloffMode {
    /// Gain minDistance / distance beyond minDistance (inverse distance), held at its value past maxDistance.
    Logarithmic = 0,
    /// Gain falls in a straight line from 1 at minDistance to 0 at maxDistance.
    Linear = 1,
};

struct SpatialInput {
    Vector3 source{0};
    Vector3 listener{0};
    float volume = 1;
    /// -1 left … 1 right.
    float panStereo = 0;
    /// 0 = 2D … 1 = 3D.
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
    bool mute = false;
};

struct SpatialOutput {
    /// Position relative to the listener in OpenAL's axes (right-handed: world z is flipped, so the
    /// listener faces world +z like the camera, and world +x is to the right).
    Vector3 position{0, 0, -1};
    /// Gain in [0, 1].
    float gain = 1;
};

/// Distance gain of a 3D sound.
float RolloffGain(float distance, float minDistance, float maxDistance, AudioRolloffMode mode);

SpatialOutput ComputeSpatialMix(const SpatialInput& in);

}  // namespace engine
