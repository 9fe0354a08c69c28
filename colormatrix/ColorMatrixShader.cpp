#include "colormatrix/ColorMatrixShader.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/ProcessState.h"
#include "engine/data/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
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

// How much of a ranged entry the variants leave out: 0 within reach of the range colour, 1 beyond
// reach + softness, the smooth fade between (the general form's weight is 1 minus this). Without
// the general form's branches: a softness of nearly nothing is the hard edge.
const char* const kVariantRangeFade = R"(
float RangeFade(highp mat4 m, vec3 original) {
    highp float whole = floor(m[3][3]);
    highp float reach = m[3][3] - whole;
    highp float softness = whole * 0.01;
    float d = distance(original, vec3(m[0][3], m[1][3], m[2][3])) * 0.57735027;
    return smoothstep(0.0, 1.0, (d - reach) / max(softness, 1e-5));
}
)";

struct VariantState {
    std::map<std::string, std::shared_ptr<engine::Material>> materials;
    // The general form's shared material as last handed out (a material file's, when there is one).
    std::weak_ptr<engine::Material> general;
    bool enabled = true;
};

VariantState& Variants() {
    static VariantState s;
    static const bool hooked = [] {
        engine::AddProcessResetHook("colormatrix.variants", [] { s = VariantState(); });
        return true;
    }();
    (void)hooked;
    return s;
}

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
    std::shared_ptr<engine::Material> m;
    if (engine::Resources::AssetExists(engine::Material::kAssetKind, kColorMatrixShader))
        m = engine::Resources::Load<engine::Material>(kColorMatrixShader);
    if (!m) {
        std::shared_ptr<engine::Material>& own = Shared();
        if (!own) {
            own = std::make_shared<engine::Material>(kColorMatrixShader);
            own->setName(kColorMatrixShader);
        }
        m = own;
    }
    Variants().general = m;
    return m;
}

// ---- Variants ------------------------------------------------------------------------------------

ShaderVariant ShaderVariant::Of(const engine::MaterialPropertyBlock* material,
                                const engine::MaterialPropertyBlock* block) {
    static const int countId = engine::PropertyToID("_MatrixCount");
    static const int debugId = engine::PropertyToID("_DebugCM");
    static const int matricesId = engine::PropertyToID("_ColorMatrices");
    auto find = [&](int id) -> const engine::MaterialPropertyBlock::Entry* {
        const engine::MaterialPropertyBlock::Entry* e = block ? block->Find(id) : nullptr;
        if (!e && material) e = material->Find(id);
        return e && !e->values.empty() ? e : nullptr;
    };
    ShaderVariant v;
    // As the general form reads them: the count rounded and clamped, a missing value zero.
    if (const auto* e = find(countId); e && std::isfinite(e->values[0]))
        v.count = std::clamp(int(std::floor(e->values[0] + 0.5f)), 0, kShaderMatrixCapacity);
    if (const auto* e = find(debugId)) v.debug = e->values[0] > 0.5f;
    if (const auto* e = find(matricesId)) {
        // Column-major storage: the range of entry k ([row][3] for each row) is at 16k + 4·row + 3.
        const size_t given = e->values.size() / 16;
        for (int k = 0; k < v.count && size_t(k) < given; ++k) {
            const float* m = &e->values[size_t(k) * 16];
            if (m[3] != 0.f || m[7] != 0.f || m[11] != 0.f || m[15] != 0.f) v.ranged |= 1u << k;
        }
    }
    return v;
}

std::string ShaderVariant::ShaderName() const {
    std::string name = std::string(kColorMatrixShader) + "/";
    for (int k = 0; k < count; ++k) name += (ranged >> k) & 1u ? 'r' : 'p';
    if (count == 0) name += "none";
    if (debug) name += "+debug";
    return name;
}

std::string ShaderVariant::FragmentSource() const {
    std::string s = R"(#version 300 es
precision mediump float;
in vec2 v_texcoord;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
)";
    if (count > 0) s += "uniform highp mat4 _ColorMatrices[" + std::to_string(count) + "];\n";
    if (ranged) s += kVariantRangeFade;
    s += "\nvoid main() {\n    vec4 base = texture(_MainTex, v_texcoord) * v_color;\n";
    auto entry = [](int k) { return "_ColorMatrices[" + std::to_string(k) + "]"; };
    if (debug) {
        // Only the ranged entries show.
        s += "    vec3 shown = vec3(dot(base.rgb, vec3(0.3086, 0.6094, 0.0820)) * 0.3);\n";
        for (int k = 0; k < count; ++k) {
            if (!((ranged >> k) & 1u)) continue;
            const std::string m = entry(k);
            s += "    shown = mix(vec3(" + m + "[0][3], " + m + "[1][3], " + m +
                 "[2][3]), shown, RangeFade(" + m + ", base.rgb));\n";
        }
        s += "    fragColor = vec4(shown, base.a);\n}\n";
        return s;
    }
    s += "    highp vec3 c = base.rgb;\n";
    for (int k = 0; k < count; ++k) {
        const std::string m = entry(k);
        const std::string applied = "mat3(" + m + ") * c + " + m + "[3].xyz";
        if ((ranged >> k) & 1u)
            s += "    c = mix(" + applied + ", c, RangeFade(" + m + ", base.rgb));\n";
        else
            s += "    c = " + applied + ";\n";
    }
    s += "    fragColor = vec4(clamp(c, 0.0, 1.0), base.a);\n}\n";
    return s;
}

bool IsColorMatrixShader(std::string_view name) {
    const std::string_view general = kColorMatrixShader;
    if (name.substr(0, general.size()) != general) return false;
    return name.size() == general.size() || name[general.size()] == '/';
}

std::string VariantShader(const ShaderVariant& variant) {
    if (!Variants().enabled) return kColorMatrixShader;
    std::string name = variant.ShaderName();
    if (!engine::ShaderRegistry::Has(name))
        engine::ShaderRegistry::Register(
            name, {engine::ShaderRegistry::SpriteVertexSource(), variant.FragmentSource()});
    return name;
}

std::shared_ptr<engine::Material> SharedColorMatrixMaterial(const ShaderVariant& variant) {
    VariantState& s = Variants();
    if (!s.enabled) return SharedColorMatrixMaterial();
    const std::string name = VariantShader(variant);
    std::shared_ptr<engine::Material>& m = s.materials[name];
    if (!m) {
        // The general form's values (a material file may give some) with the variant's shader.
        m = SharedColorMatrixMaterial()->Clone();
        m->setShader(name);
        m->setName(name);
    }
    return m;
}

bool IsSharedColorMatrixMaterial(const engine::Material* m) {
    if (!m) return false;
    const VariantState& s = Variants();
    if (m == s.general.lock().get()) return true;
    for (const auto& [name, shared] : s.materials) {
        if (shared.get() == m) return true;
    }
    return false;
}

void SetShaderVariantsEnabled(bool enabled) {
    Variants().enabled = enabled;
}

bool ShaderVariantsEnabled() {
    return Variants().enabled;
}

}  // namespace CM
