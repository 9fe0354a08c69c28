/*
 * Turns a track and a time into a value by finding the two keys around that time and blending them
 * with the earlier key's ease. Both SampleTrack overloads share one template, and the Reflect
 * functions tie stored field names to members.
 */
#include "engine/anim/AnimatorState.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {
namespace {

// The scan stops at the first key later than `time`, so keys must be in ascending order. Of two
// later keys sharing a time, the second wins from that moment on, which makes a jump.
template <class Key, class V>
V Sample(const std::vector<Key>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (time >= b.time) continue;
        const Key& a = keys[i - 1];
        const float span = b.time - a.time;
        // Keys at 0.2 and 0.6 sampled at 0.3 give a fraction of 0.1 / 0.4 = 0.25 before easing.
        const float e = span > 0.f ? EaseValue(a.ease, (time - a.time) / span) : 1.f;
        return a.value * (1.f - e) + b.value * e;
    }
    // An infinite time ends up here, which is how a finished Animator gets its last key.
    return keys.back().value;
}

}  // namespace

void AnimatorVectorKey::Reflect(TypeBuilder<AnimatorVectorKey>& t) {
    t.Field("time", &AnimatorVectorKey::time)
        .Field("value", &AnimatorVectorKey::value)
        .Field("ease", &AnimatorVectorKey::ease);
}

void AnimatorFloatKey::Reflect(TypeBuilder<AnimatorFloatKey>& t) {
    t.Field("time", &AnimatorFloatKey::time)
        .Field("value", &AnimatorFloatKey::value)
        .Field("ease", &AnimatorFloatKey::ease);
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
    t.Field("name", &AnimatorState::name)
        .Field("duration", &AnimatorState::duration)
        .Field("loop", &AnimatorState::loop)
        .Field("position", &AnimatorState::position)
        .Field("scale", &AnimatorState::scale)
        .Field("alpha", &AnimatorState::alpha);
}

Vector3 SampleTrack(const std::vector<AnimatorVectorKey>& keys, float time) {
    return Sample<AnimatorVectorKey, Vector3>(keys, time);
}

float SampleTrack(const std::vector<AnimatorFloatKey>& keys, float time) {
    return Sample<AnimatorFloatKey, float>(keys, time);
}

}  // namespace engine
