/*
 * Blends a looping list of keyed colour matrices and feeds the blend into a ColorMatrix. Update
 * notices a moved Position, remembers it in _lastPosition and calls UpdateMatrix; AfterUpdate
 * builds the matrix for that remembered position and merges or appends it. GenerateMatrix picks
 * the two keys around the time and multiplies their weighted matrices.
 */
#include "colormatrix/ColorMatrixAnimationPlugin.h"

#include <cmath>

#include "colormatrix/ColorMatrix.h"

namespace CM {

const std::shared_ptr<ScriptableColorMatrix>& ColorMatrixAnimationPlugin::AnimationKey::RuntimeData() {
    if (!_runtimeData) _runtimeData = std::make_shared<ScriptableColorMatrix>(Data);
    return _runtimeData;
}

Mat4x4 ColorMatrixAnimationPlugin::KeyMatrix(AnimationKey& key, float weight) {
    Mat4x4 m = key.Data ? key.RuntimeData()->GenMatrix(nullptr) : Mat4x4();
    m.Ratio(weight);
    return m;
}

Float4x4 ColorMatrixAnimationPlugin::GenerateMatrix(float time) {
    Mat4x4 m;
    const size_t count = AnimationKeyList.size();
    if (count < 2) return m.Matrix();
    // The position lives on a cycle of length 1.
    if (!std::isfinite(time)) time = 0;
    // Exactly 1 stays 1, so a last key at 1 is shown in full; 1.25 becomes 0.25 and -0.25 becomes
    // 0.75.
    if (time < 0 || time > 1) time -= std::floor(time);

    const float first = AnimationKeyList.front().Time;
    const float last = AnimationKeyList.back().Time;
    size_t a = count - 1, b = 0;
    float span;
    if (time >= first && time < last) {
        size_t j = 1;
        while (j < count - 1 && !(time < AnimationKeyList[j].Time)) ++j;
        a = j - 1;
        b = j;
        span = AnimationKeyList[b].Time - AnimationKeyList[a].Time;
    } else {
        // The gap across the wrap: keys at 0.2 and 0.8 give 0.4, so time 0.9 gives the last key
        // 0.3 / 0.4 = 0.75 and time 0.1 gives it 0.1 / 0.4 = 0.25.
        span = 1 - last + first;
    }
    const float timeA = AnimationKeyList[a].Time;
    const float timeB = AnimationKeyList[b].Time;
    // Stays 1 when the last key is at 1 and the first at 0, where the gap is zero and cannot be
    // divided by.
    float w = 1;
    if (span != 0) {
        // Between two keys, or past the last key toward the first one a cycle later; before the
        // first key the time itself is a cycle later, so the first key is reached without the +1.
        const float target = timeB > timeA || time < first ? timeB : timeB + 1;
        w = std::fabs(target - time) / span;
    }
    m.Mult(KeyMatrix(AnimationKeyList[a], w));
    m.Mult(KeyMatrix(AnimationKeyList[b], 1 - w));
    return m.Matrix();
}

void ColorMatrixAnimationPlugin::Update() {
    if (!IsActive || Position == _lastPosition) return;
    // Stored before the request, because AfterUpdate reads it when the component recomputes.
    _lastPosition = Position;
    if (CM::ColorMatrix* cm = ColorMatrix.get()) cm->UpdateMatrix();
}

void ColorMatrixAnimationPlugin::AfterUpdate() {
    CM::ColorMatrix* cm = ColorMatrix.get();
    if (!IsActive || !cm) return;
    const Mat4x4 g(GenerateMatrix(_lastPosition));
    if (Mat4x4* e = cm->FindMergable(g))
        CM::ColorMatrix::Merge(*e, g);
    else
        cm->Matrices().push_back(g);
}

void ColorMatrixAnimationPlugin::Reflect(engine::TypeBuilder<ColorMatrixAnimationPlugin>& t) {
    t.Base<ColorMatrixPlugin>()
        .Field("Position", &ColorMatrixAnimationPlugin::Position)
        .Field("IsActive", &ColorMatrixAnimationPlugin::IsActive)
        .Field("AnimationKeyList", &ColorMatrixAnimationPlugin::AnimationKeyList);
}

}  // namespace CM
