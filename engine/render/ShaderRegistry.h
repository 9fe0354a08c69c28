#pragma once
// Shaders by name. Sources are registered at start-up (no GL needed); each is compiled on first use
// in a GL context. Built in: "Sprite" (texture times vertex colour, what materials use unless they
// name another) and "Hidden/SpriteMask" (the stencil pass). Other modules add theirs, e.g. the
// colour-matrix shader, from their install function:
//
//   engine::ShaderRegistry::Register("ColorMatrix", {engine::ShaderRegistry::SpriteVertexSource(), kFragment});
//
// Every shader receives the vertex attributes `a_position` (vec2, world units or screen pixels),
// `a_texcoord` (vec2) and `a_color` (vec4, the renderer's colour), the uniform `u_ViewProjection`
// (mat4) and the sampler `_MainTex` (the sprite's texture, unit 0). The sprite vertex shader passes
// `v_texcoord` and `v_color` on. Any other uniform takes the value of the same name from the
// renderer's property block, else from its material, else zero (floats, vec2-4, int, mat4 and mat4
// arrays such as `_ColorMatrices[5]`, and sampler2D).

#include <string>

namespace engine {

class ShaderProgram;

struct ShaderSource {
    std::string vertex;
    std::string fragment;
};

class ShaderRegistry {
public:
    /// Adds or replaces a shader (compiled again on next use).
    static void Register(const std::string& name, ShaderSource source);
    static bool Has(const std::string& name);
    /// The registered source (empty if none).
    static ShaderSource Source(const std::string& name);

    /// The GLSL ES 3.0 sources of the built-in sprite shader, for shaders that only change the
    /// fragment stage.
    static const std::string& SpriteVertexSource();
    static const std::string& SpriteFragmentSource();

    /// The compiled program of `name`; a shader that is unknown or does not compile gives the
    /// sprite shader instead (with one log line per name). None without a GL context.
    static ShaderProgram* Program(const std::string& name);
    /// Counts registrations, so cached program pointers know to look again.
    static unsigned version();

    /// Back to the built-in shaders only.
    static void Reset();
};

}  // namespace engine
