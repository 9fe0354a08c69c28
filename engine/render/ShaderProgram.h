#pragma once
// A linked GL program with the engine's vertex layout, and the values it takes by name. Made by the
// shader registry on first use; only used while its GL context lives.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class MaterialPropertyBlock;
class Texture;

class ShaderProgram {
public:
    /// Vertex attributes every shader reads, at these locations.
    static constexpr unsigned kPosition = 0, kTexcoord = 1, kColor = 2;

    /// Compiles and links; `ok()` tells whether it worked, `error()` why not.
    ShaderProgram(const std::string& name, const std::string& vertex, const std::string& fragment);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool ok() const { return program_ != 0; }
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }
    unsigned glName() const { return program_; }

    /// Makes it current (with the frame's view-projection).
    void Use(const Matrix4x4& viewProjection, uint64_t passSerial);
    /// Uploads every named value the shader declares: from `block` if it has it, else from
    /// `material`, else zero. Skipped when the same two sets were uploaded last.
    void ApplyValues(const MaterialPropertyBlock* material, const MaterialPropertyBlock* block);
    /// Sets a float uniform directly (engine passes: the mask's alpha cut-off).
    void SetFloat(const char* uniform, float value);

private:
    struct Uniform {
        int location = -1;
        unsigned type = 0;
        int size = 1;
        int id = 0;    // interned property name
        int unit = 0;  // texture unit for samplers
        std::vector<int> elements;  // locations of each element of an array
    };
    std::string name_;
    std::string error_;
    unsigned program_ = 0;
    unsigned generation_ = 0;
    int viewProjection_ = -1;
    int mainTex_ = -1;
    std::vector<Uniform> uniforms_;
    uint64_t lastPass_ = 0;
    uint64_t lastMaterial_ = ~0ull, lastBlock_ = ~0ull;
};

}  // namespace engine
