#pragma once
// Named shader values: floats, vectors (colours), matrices and matrix arrays, and textures. A
// material holds one set; a renderer may hold a second (its property block) that overrides the
// material's values for that renderer only. Names are interned once (PropertyToID).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

/// A property name as a small number; the same name gives the same number for the whole run.
int PropertyToID(std::string_view name);
/// The name of an interned property.
const std::string& PropertyName(int id);

class MaterialPropertyBlock {
public:
    enum class Kind : uint8_t { Float, Vector, Matrix, Texture };
    struct Entry {
        int id = 0;
        Kind kind = Kind::Float;
        std::vector<float> values;  // Float: 1; Vector: 4; Matrix: 16 per matrix (column after column)
        std::shared_ptr<Texture> texture;
    };

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value);
    void SetInt(std::string_view name, int value) { SetFloat(name, float(value)); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(PropertyToID(name), value); }
    void SetVector(int id, Vector4 value);
    void SetColor(std::string_view name, Color value) { SetVector(name, value.ToVector4()); }
    void SetColor(int id, Color value) { SetVector(id, value.ToVector4()); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) { SetMatrixArray(name, std::span(&value, 1)); }
    /// An array of 4x4 matrices (glm's column-major layout, passed to GL untransposed).
    void SetMatrixArray(std::string_view name, std::span<const Matrix4x4> values) { SetMatrixArray(PropertyToID(name), values); }
    void SetMatrixArray(std::string_view name, const std::vector<Matrix4x4>& values) {
        SetMatrixArray(PropertyToID(name), std::span<const Matrix4x4>(values));
    }
    void SetMatrixArray(int id, std::span<const Matrix4x4> values);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    /// Values read back; 0, zero vector, identity or none when not set.
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const { return int(GetFloat(name)); }
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    std::vector<Matrix4x4> GetMatrixArray(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return Find(PropertyToID(name)) != nullptr; }

    /// Removes every value.
    void Clear();
    bool isEmpty() const { return entries_.empty(); }

    const Entry* Find(int id) const;
    const std::vector<Entry>& entries() const { return entries_; }
    /// Changes on every write; unique across blocks (a cheap "same content as before" test).
    uint64_t version() const { return version_; }

    friend bool operator==(const MaterialPropertyBlock& a, const MaterialPropertyBlock& b);

private:
    Entry& Slot(int id, Kind kind, size_t floats);
    void Touch();
    std::vector<Entry> entries_;
    uint64_t version_ = 0;
};

}  // namespace engine
