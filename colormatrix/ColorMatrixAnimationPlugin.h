#pragma once
// A keyframed colour animation: keys of matrix values on a cycle of length 1; the matrix at
// Position blends the two keys around it and is merged into the first range-less entry.

#include <memory>
#include <vector>

#include "colormatrix/ColorMatrixData.h"
#include "colormatrix/ColorMatrixPlugin.h"
#include "colormatrix/Mat4x4.h"
#include "colormatrix/ScriptableColorMatrix.h"
#include "engine/reflect/TypeBuilder.h"

namespace CM {

/// Animates while IsActive; each change of Position recolours once, on the next frame.
class ColorMatrixAnimationPlugin : public ColorMatrixPlugin {
  public:
    using ColorMatrixPlugin::AfterUpdate;

    /// One key: a time on the cycle and the values there (none: the identity).
    struct AnimationKey {
        /// Time on the cycle 0..1.
        float Time = 0;
        /// The values at that time (none: the identity).
        std::shared_ptr<ColorMatrixData> Data;

        /// A set around Data (shared, not copied), made on first use.
        const std::shared_ptr<ScriptableColorMatrix>& RuntimeData();

        /// Stored fields: Time, Data.
        static void Reflect(engine::TypeBuilder<AnimationKey>& t) {
            t.Field("Time", &AnimationKey::Time).Field("Data", &AnimationKey::Data);
        }

      private:
        std::shared_ptr<ScriptableColorMatrix> _runtimeData;
    };

    /// Animation time on the cycle 0..1.
    float Position = 0;
    /// The animation contributes.
    bool IsActive = false;
    /// Keys in ascending Time.
    std::vector<AnimationKey> AnimationKeyList;

    /// The matrix at `time`: the key before it blended by its nearness, times the key after it
    /// (after the last key the cycle wraps to the first). Fewer than two keys: the identity.
    Float4x4 GenerateMatrix(float time);
    /// Merges the matrix at the last position into the first range-less entry (or appends it).
    void AfterUpdate() override;
    std::string EditorTitle() const override { return "Animation"; }

    /// Watches Position while active and asks the component to recompute when it moved.
    void Update() override;

    /// Stored fields: Position, IsActive, AnimationKeyList.
    static void Reflect(engine::TypeBuilder<ColorMatrixAnimationPlugin>& t);

  private:
    Mat4x4 KeyMatrix(AnimationKey& key, float weight);

    float _lastPosition = 0;
};

}  // namespace CM
