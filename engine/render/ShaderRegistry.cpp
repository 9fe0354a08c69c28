/*
 * Keeps shader sources by name and turns each into a program when Program first asks for it in a
 * GL context. Names that are unknown or fail to compile fall back to "Sprite", and the state
 * remembers both cases so that repeated draws do not log them again. All state sits in one
 * function-local static, which installs the built-ins and a process reset hook on first access.
 * Register and Reset change the sources and raise the version.
 */
#include "engine/render/ShaderRegistry.h"

#include <map>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

// GLSL ES wants `#version` on the first line, so the text starts right after the bracket. The
// locations match kPosition, kTexcoord and kColor in ShaderProgram.
const std::string kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_texcoord;
layout(location = 2) in vec4 a_color;
uniform mat4 u_ViewProjection;
out vec2 v_texcoord;
out vec4 v_color;
void main() {
    v_texcoord = a_texcoord;
    v_color = a_color;
    gl_Position = u_ViewProjection * vec4(a_position, 0.0, 1.0);
}
)";

const std::string kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_texcoord;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_texcoord) * v_color;
}
)";

// Writes the stencil only where the mask's picture is more opaque than the cut-off.
const std::string kMaskFragment = R"(#version 300 es
precision mediump float;
in vec2 v_texcoord;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform float _AlphaCutoff;
out vec4 fragColor;
void main() {
    if (texture(_MainTex, v_texcoord).a <= _AlphaCutoff) discard;
    fragColor = vec4(1.0);
}
)";

// `failed` stops a broken source from being compiled on every request; it stays set until Register
// or Reset. `generation` is the context the program was made in.
struct Entry {
    ShaderSource source;
    std::unique_ptr<ShaderProgram> program;
    unsigned generation = 0;
    bool failed = false;
};

struct RegistryState {
    std::map<std::string, Entry> shaders;
    unsigned version = 1;
    std::set<std::string> reported;
};

void AddBuiltIns(RegistryState& s) {
    s.shaders["Sprite"].source = {kVertex, kFragment};
    s.shaders["Hidden/SpriteMask"].source = {kVertex, kMaskFragment};
}

// The initialiser works on `s` directly, since calling S() there would re-enter the initialisation
// of `init`.
RegistryState& S() {
    static RegistryState s;
    static const bool init = [] {
        AddBuiltIns(s);
        AddProcessResetHook("engine.render.shaders", [] { ShaderRegistry::Reset(); });
        return true;
    }();
    (void)init;
    return s;
}

}  // namespace

// Replacing a shader destroys its program at once, so pointers handed out for it end here; the
// raised version tells their holders.
void ShaderRegistry::Register(const std::string& name, ShaderSource source) {
    RegistryState& s = S();
    Entry& e = s.shaders[name];
    e.source = std::move(source);
    e.program.reset();
    e.failed = false;
    ++s.version;
}

bool ShaderRegistry::Has(const std::string& name) { return S().shaders.count(name) > 0; }

ShaderSource ShaderRegistry::Source(const std::string& name) {
    auto it = S().shaders.find(name);
    return it == S().shaders.end() ? ShaderSource{} : it->second.source;
}

const std::string& ShaderRegistry::SpriteVertexSource() { return kVertex; }
const std::string& ShaderRegistry::SpriteFragmentSource() { return kFragment; }

unsigned ShaderRegistry::version() { return S().version; }

// The registry owns the result, which lives until its name is registered again, Reset runs, or a
// later request finds a new context. The fallback goes one level deep: "Sprite" itself gives
// nullptr instead of asking again.
ShaderProgram* ShaderRegistry::Program(const std::string& name) {
    if (!gl::HasContext()) return nullptr;
    RegistryState& s = S();
    auto it = s.shaders.find(name);
    if (it == s.shaders.end()) {
        if (s.reported.insert(name).second) Log::Error("Shaders: no shader named '" + name + "'; drawing with Sprite");
        return name == "Sprite" ? nullptr : Program("Sprite");
    }
    Entry& e = it->second;
    if (e.program && e.generation != gl::ContextGeneration()) {
        // The destructor sees the old generation and makes no GL call; the source is compiled
        // afresh below.
        e.program.reset();
        e.failed = false;
    }
    if (!e.program && !e.failed) {
        e.program = std::make_unique<ShaderProgram>(name, e.source.vertex, e.source.fragment);
        e.generation = gl::ContextGeneration();
        if (!e.program->ok()) {
            Log::Error("Shaders: '" + name + "' does not compile (" + e.program->error() + "); drawing with Sprite");
            e.program.reset();
            e.failed = true;
        }
    }
    if (e.program) return e.program.get();
    return name == "Sprite" ? nullptr : Program("Sprite");
}

void ShaderRegistry::Reset() {
    RegistryState& s = S();
    // Programs of a context that is already gone are dropped without GL calls (ShaderProgram checks).
    s.shaders.clear();
    s.reported.clear();
    AddBuiltIns(s);
    // Counts on instead of restarting at 1, so a version cached before the reset does not match.
    ++s.version;
}

}  // namespace engine
