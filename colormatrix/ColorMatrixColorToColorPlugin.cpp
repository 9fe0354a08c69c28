/*
 * Builds a matrix from the difference between two colours and merges it into the component's list.
 * UpdateRotation does the colour arithmetic and keeps the result in _transmat; AfterUpdate only
 * applies what is kept there, so a changed colour or switch has no effect until UpdateRotation
 * runs.
 */
#include "colormatrix/ColorMatrixColorToColorPlugin.h"

#include "colormatrix/ColorMatrix.h"
#include "colormatrix/Mat4x4Codec.h"
#include "common/ColorExtensions.h"

namespace CM {

using common::ColorExtensions;

float ColorMatrixColorToColorPlugin::ActualRotation() const {
    // Signed and not wrapped: hues 0.9 and 0.1 give -288 degrees, not 72.
    return (ColorExtensions::GetHue(Destination) - ColorExtensions::GetHue(Origin)) * 360.f;
}

float ColorMatrixColorToColorPlugin::ActualSaturation() const {
    return ColorExtensions::GetSaturation(Destination);
}

float ColorMatrixColorToColorPlugin::ActualBrightness() const {
    return ColorExtensions::GetBrightness(Destination) - ColorExtensions::GetBrightness(Origin);
}

void ColorMatrixColorToColorPlugin::UpdateRotation() {
    // Starts afresh so that repeated calls do not pile up; the enabled steps then build on each
    // other in this order.
    _transmat = Mat4x4();
    if (Hue) _transmat.HueRotate(ActualRotation(), true);
    if (Saturation) _transmat.Saturate(ActualSaturation());
    if (Lightness) _transmat.Lighten(ActualBrightness());
}

void ColorMatrixColorToColorPlugin::AfterUpdate() {
    CM::ColorMatrix* cm = ColorMatrix.get();
    if (!cm) return;
    Mat4x4* e = cm->FindMergable(_transmat);
    if (!e) {
        // The new entry starts as the default matrix, so both cases end in the same Merge.
        cm->Matrices().push_back(Mat4x4());
        e = &cm->Matrices().back();
    }
    // The range-keeping product: the same as a plain one for range-less entries, and it keeps the
    // range of an entry that shares a (stored) range with the matrix.
    CM::ColorMatrix::Merge(*e, _transmat);
}

void ColorMatrixColorToColorPlugin::Reflect(engine::TypeBuilder<ColorMatrixColorToColorPlugin>& t) {
    t.Base<ColorMatrixPlugin>()
        .Field("Origin", &ColorMatrixColorToColorPlugin::Origin)
        .Field("Destination", &ColorMatrixColorToColorPlugin::Destination)
        .Field("Hue", &ColorMatrixColorToColorPlugin::Hue)
        .Field("Saturation", &ColorMatrixColorToColorPlugin::Saturation)
        .Field("Lightness", &ColorMatrixColorToColorPlugin::Lightness)
        .Field("_transmat", &ColorMatrixColorToColorPlugin::_transmat)
        .Operation("UpdateRotation", &ColorMatrixColorToColorPlugin::UpdateRotation);
}

}  // namespace CM
