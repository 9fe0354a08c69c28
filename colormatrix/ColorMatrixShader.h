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
//
// The shader comes in two forms. The general one reads the count and tests every entry for a range
// while drawing. Mesa's software rasteriser pays for every branch of that whatever the values, so
// the component draws with a variant instead: one compiled for the shape of its values (how many
// entries, which of them have a range, debug or not), with nothing left to decide per pixel. The
// variants are made on first use and shared; they give the general form's pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Material;
class MaterialPropertyBlock;
}  // namespace engine

namespace CM {

/// The shader's name in the shader registry (and of the shared material).
inline constexpr const char* kColorMatrixShader = "ColorMatrix";
/// The longest matrix array the shader reads (more than the component's five, for plugins).
inline constexpr int kShaderMatrixCapacity = 8;

/// The fragment stage of the general form (the vertex stage is the sprite shader's).
const std::string& ColorMatrixFragmentSource();
/// Adds the shader to the shader registry (again after a process reset).
void RegisterColorMatrixShader();
/// The one material of the general form that renderers without a material of their own share.
std::shared_ptr<engine::Material> SharedColorMatrixMaterial();

/// The shape of a set of shader values: the number of entries in use (0 to 8), which of them have a
/// range (bit k for entry k), and the debug view.
struct ShaderVariant {
    int count = 0;
    uint32_t ranged = 0;
    bool debug = false;

    /// The shape of the values the shader reads: each from `block` when it has it, else from
    /// `material` (either may be none), as a draw reads them.
    static ShaderVariant Of(const engine::MaterialPropertyBlock* material,
                            const engine::MaterialPropertyBlock* block);
    /// "ColorMatrix/" followed by one letter per entry (p plain, r ranged; "none" without entries),
    /// and "+debug" for the debug view.
    std::string ShaderName() const;
    /// The variant's fragment stage.
    std::string FragmentSource() const;
    friend bool operator==(const ShaderVariant&, const ShaderVariant&) = default;
};

/// Whether `name` is the shader of the general form or of one of its variants.
bool IsColorMatrixShader(std::string_view name);
/// The registered shader of `variant` (registered on first use); the general form's name while
/// variants are switched off.
std::string VariantShader(const ShaderVariant& variant);
/// The shared material of `variant`: a copy of the general form's shared material drawing with the
/// variant; the general form's own while variants are switched off.
std::shared_ptr<engine::Material> SharedColorMatrixMaterial(const ShaderVariant& variant);
/// Whether `m` is the general form's shared material or one of the variants' (those the component
/// may exchange for one another).
bool IsSharedColorMatrixMaterial(const engine::Material* m);

/// Variants on (the default) or off: off, every colour-matrix draw takes the general form from
/// the next recomputation on (for comparing the two; back on after a process reset).
void SetShaderVariantsEnabled(bool enabled);
bool ShaderVariantsEnabled();

}  // namespace CM
