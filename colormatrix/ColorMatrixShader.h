#pragma once
// The "ColorMatrix" shader: the sprite shader with the merged colour matrices applied per pixel.
//
// Each of the first `_MatrixCount` entries of `_ColorMatrices` transforms the colour as a row vector
// (out = rgb · linear part + row 3), in array order, each on the result of the one before. Alpha is
// kept. A matrix with a range (column 3 not all zero) applies only near its range colour: with the
// packed parameters x (reach) and y (softness), d is the distance of the pixel's original colour
// to the range colour in RGB, scaled so that black to white is 1; the matrix applies fully for
// d ≤ x and fades out smoothly until d = x + y (with y = 0 the edge is hard). With `_DebugCM` 1 the
// ranges are shown instead: the picture dimmed to a dark grey, and each range's pixels in its range
// colour, by their weight.

#include <memory>
#include <string>

namespace engine {
class Material;
}

namespace CM {

/// The shader's name in the shader registry (and of the shared material).
inline constexpr const char* kColorMatrixShader = "ColorMatrix";
/// The longest matrix array the shader reads (more than the component's five, for plugins).
inline constexpr int kShaderMatrixCapacity = 8;

/// The fragment stage (the vertex stage is the sprite shader's).
const std::string& ColorMatrixFragmentSource();
/// Adds the shader to the shader registry (again after a process reset).
void RegisterColorMatrixShader();
/// The one material of the shader that renderers without a material of their own share.
std::shared_ptr<engine::Material> SharedColorMatrixMaterial();

}  // namespace CM
