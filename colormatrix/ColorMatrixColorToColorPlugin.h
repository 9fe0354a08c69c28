#pragma once
// A fixed matrix that turns one colour into another (by hue, and optionally saturation and
// brightness), merged into the first range-less entry.

#include "colormatrix/ColorMatrixPlugin.h"
#include "colormatrix/Mat4x4.h"
#include "engine/core/Math.h"

namespace CM {

/// Its matrix is computed when edited (UpdateRotation) and stored; at run time it is only merged.
class ColorMatrixColorToColorPlugin : public ColorMatrixPlugin {
  public:
    using ColorMatrixPlugin::AfterUpdate;

    /// The colour to be transformed.
    engine::Color Origin{0, 0, 0, 0};
    /// The colour it should become.
    engine::Color Destination{0, 0, 0, 0};
    /// Rotate the hue.
    bool Hue = true;
    /// Apply the destination's saturation.
    bool Saturation = false;
    /// Shift the brightness.
    bool Lightness = false;

    /// (hue of Destination − hue of Origin) · 360 degrees.
    float ActualRotation() const;
    /// The saturation of Destination (used as the factor, not a ratio of the two colours).
    float ActualSaturation() const;
    /// Brightness of Destination − brightness of Origin.
    float ActualBrightness() const;
    /// Recomputes the stored matrix from the colours and switches (when the plugin is edited).
    void UpdateRotation();
    /// The stored matrix.
    const Mat4x4& TransformMatrix() const { return _transmat; }

    /// Multiplies the stored matrix into the first range-less entry (appending one if needed).
    void AfterUpdate() override;
    std::string EditorTitle() const override { return "Color to color"; }
    /// No per-frame work.
    bool wantsFrameHooks() const override { return false; }

    /// Stored fields: Origin, Destination, Hue, Saturation, Lightness, _transmat.
    static void Reflect(engine::TypeBuilder<ColorMatrixColorToColorPlugin>& t);

  private:
    Mat4x4 _transmat;
};

}  // namespace CM
