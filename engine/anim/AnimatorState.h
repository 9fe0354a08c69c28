#pragma once
// The data of an Animator: named states, each a small keyframed clip of the object's local
// position, local scale and alpha. Stored in scene and template files:
//
//   "states": [{"name": "Show", "duration": 0.3, "loop": false,
//               "scale": [{"time": 0, "value": [0.6, 0.6, 1], "ease": "OutBack"}, {"time": 0.3, "value": [1,
//               1, 1]}], "alpha": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}]}]

#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/EaseField.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A keyframe of a vector track. `ease` shapes the way from this key to the next.
struct AnimatorVectorKey {
    float time = 0.f;  // seconds from the start of the state
    Vector3 value{0};
    Ease ease = Ease::Linear;
    static void Reflect(TypeBuilder<AnimatorVectorKey>& t);
};

/// A keyframe of a float track.
struct AnimatorFloatKey {
    float time = 0.f;
    float value = 0.f;
    Ease ease = Ease::Linear;
    static void Reflect(TypeBuilder<AnimatorFloatKey>& t);
};

/// One state: a clip of `duration` seconds that holds its last frame, or repeats with `loop`.
/// Keys in ascending time; an empty track leaves its value alone.
struct AnimatorState {
    std::string name;
    float duration = 1.f;
    bool loop = false;
    std::vector<AnimatorVectorKey> position;  // local position
    std::vector<AnimatorVectorKey> scale;     // local scale
    std::vector<AnimatorFloatKey> alpha;      // the object's CanvasGroup or graphic
    static void Reflect(TypeBuilder<AnimatorState>& t);
};

/// A track's value at `time` seconds: the first key's before it, the last key's after it, eased
/// between. Tracks must not be empty.
Vector3 SampleTrack(const std::vector<AnimatorVectorKey>& keys, float time);
float SampleTrack(const std::vector<AnimatorFloatKey>& keys, float time);

}  // namespace engine
