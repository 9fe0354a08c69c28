#include "colormatrix/ColorMatrixShader.h"

#include "engine/core/ProcessState.h"
#include "engine/data/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderRegistry.h"

namespace CM {
namespace {

// Every entry is applied in array order to the result of the one before, weighted by its range:
// c ← mix(c, c · linear + offsets, weight). Mesa's software rasteriser runs every branch of a
// shader whatever its condition, so the cost follows the code, not the count: the first entry is
// read with a constant index (cheap), the others in one loop.
const std::string kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_texcoord;
in vec4 v_color;
uniform sampler2D _MainTex;
// Entry k: m[i][j] is entry [row i, column j]: rows 0-2 x columns 0-2 the linear part, row 3 the
// offsets, column 3 the range colour and, at [3][3], the packed range parameters.
uniform highp mat4 _ColorMatrices[8];
uniform highp float _MatrixCount;
uniform float _DebugCM;
out vec4 fragColor;

// 1 for a matrix without a range; else 1 within `reach` of the range colour, 0 beyond
// reach + softness, a smooth fade between (distance in RGB, black to white being 1).
float RangeWeight(highp mat4 m, vec3 original) {
    highp vec4 range = vec4(m[0][3], m[1][3], m[2][3], m[3][3]);
    if (range == vec4(0.0)) return 1.0;
    highp float whole = floor(range.w);
    highp float reach = range.w - whole;
    highp float softness = whole * 0.01;
    float d = distance(original, range.rgb) * 0.57735027;
    if (softness <= 0.0) return d <= reach ? 1.0 : 0.0;
    return 1.0 - smoothstep(reach, reach + softness, d);
}

// The debug view: each range's pixels in the range colour, by their weight.
float HasRange(highp mat4 m) {
    return float(any(notEqual(vec4(m[0][3], m[1][3], m[2][3], m[3][3]), vec4(0.0))));
}

void main() {
    vec4 base = texture(_MainTex, v_texcoord) * v_color;
    int count = clamp(int(_MatrixCount + 0.5), 0, 8);
    highp vec3 c = base.rgb;
    vec3 shown = vec3(dot(base.rgb, vec3(0.3086, 0.6094, 0.0820)) * 0.3);
    if (count > 0) {
        highp mat4 m = _ColorMatrices[0];
        float w = RangeWeight(m, base.rgb);
        c = mix(c, mat3(m) * c + m[3].xyz, w);
        shown = mix(shown, vec3(m[0][3], m[1][3], m[2][3]), w * HasRange(m));
    }
    for (int i = 1; i < count; ++i) {
        highp mat4 m = _ColorMatrices[i];
        float w = RangeWeight(m, base.rgb);
        c = mix(c, mat3(m) * c + m[3].xyz, w);
        shown = mix(shown, vec3(m[0][3], m[1][3], m[2][3]), w * HasRange(m));
    }
    fragColor = vec4(_DebugCM > 0.5 ? shown : clamp(c, 0.0, 1.0), base.a);
}
)";

std::shared_ptr<engine::Material>& Shared() {
    static std::shared_ptr<engine::Material> material;
    static const bool hooked = [] {
        engine::AddProcessResetHook("colormatrix.material", [] { material.reset(); });
        return true;
    }();
    (void)hooked;
    return material;
}

}  // namespace

const std::string& ColorMatrixFragmentSource() {
    return kFragment;
}

void RegisterColorMatrixShader() {
    engine::ShaderRegistry::Register(kColorMatrixShader,
                                     {engine::ShaderRegistry::SpriteVertexSource(), kFragment});
}

std::shared_ptr<engine::Material> SharedColorMatrixMaterial() {
    // A material file of that name, when the catalogue has one, is the shared one.
    if (engine::Resources::AssetExists(engine::Material::kAssetKind, kColorMatrixShader)) {
        if (auto m = engine::Resources::Load<engine::Material>(kColorMatrixShader)) return m;
    }
    std::shared_ptr<engine::Material>& m = Shared();
    if (!m) {
        m = std::make_shared<engine::Material>(kColorMatrixShader);
        m->setName(kColorMatrixShader);
    }
    return m;
}

}  // namespace CM
