#pragma once
// A shader by name with a set of named values. Shared by every renderer that uses it; a renderer's
// property block overrides values for that renderer alone, so per-renderer changes never need a
// copy of the material. Loaded by name from assets/materials/<name>.json:
//   {"shader": "ColorMatrix", "floats": {"_MatrixCount": 0}, "colors": {"_Tint": [1, 1, 1, 1]}}
// or made for a shader of that name when there is no file.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class ShaderProgram;

class Material : public Asset {
public:
    static constexpr const char* kAssetKind = "Material";

    explicit Material(std::string shaderName = "Sprite");

    /// The material of every renderer that names none (sprite shader, no values).
    static const std::shared_ptr<Material>& Default();
    /// Reads assets/materials/<name>.json, or makes a material for the shader `name`; none otherwise.
    static std::shared_ptr<Material> Load(const std::string& name);

    /// A copy with its own values, named "<name> (Clone)".
    std::shared_ptr<Material> Clone() const;

    const std::string& shaderName() const { return shader_; }
    void setShader(std::string name);

    void SetFloat(std::string_view name, float v) { values_.SetFloat(name, v); }
    void SetInt(std::string_view name, int v) { values_.SetInt(name, v); }
    void SetColor(std::string_view name, Color v) { values_.SetColor(name, v); }
    void SetVector(std::string_view name, Vector4 v) { values_.SetVector(name, v); }
    void SetMatrix(std::string_view name, const Matrix4x4& v) { values_.SetMatrix(name, v); }
    void SetMatrixArray(std::string_view name, const std::vector<Matrix4x4>& v) { values_.SetMatrixArray(name, v); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { values_.SetTexture(name, std::move(t)); }
    float GetFloat(std::string_view name) const { return values_.GetFloat(name); }
    Color GetColor(std::string_view name) const { return values_.GetColor(name); }
    std::vector<Matrix4x4> GetMatrixArray(std::string_view name) const { return values_.GetMatrixArray(name); }
    /// Whether a value of that name is set, or the shader's source names it.
    bool HasProperty(std::string_view name) const;

    const MaterialPropertyBlock& values() const { return values_; }
    MaterialPropertyBlock& values() { return values_; }
    /// A number unique to this material for the run (batching keys).
    uint64_t serial() const { return serial_; }

    /// The compiled program (the sprite shader when this one cannot be had); none without GL.
    ShaderProgram* program() const;

private:
    std::string shader_;
    MaterialPropertyBlock values_;
    uint64_t serial_ = 0;
    mutable ShaderProgram* program_ = nullptr;
    mutable unsigned programVersion_ = 0;
    mutable unsigned programGeneration_ = 0;
};

}  // namespace engine
