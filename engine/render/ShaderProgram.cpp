/*
 * Compiles and links a vertex and a fragment shader, then feeds the linked program its uniforms
 * while drawing. The constructor lists the active uniforms once and keeps location, type and
 * property id for ApplyValues to walk. GL uniform calls act on the current program, so Use has to
 * come before ApplyValues and SetFloat. GL keeps uniform values with the program between uses,
 * which is why the last pass serial and the last two versions are remembered: equal numbers mean
 * the upload can be left out.
 */
#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Gl.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Returns 0 on failure, with the stage and the driver's log in `error` and the shader object
// already deleted, so the caller has nothing to release for this stage.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// 64 zero matrices, or 1024 floats, read where neither set gives a value. The mat4 tail upload is
// capped at 64 elements to stay inside it.
const float* Zeros() {
    static const std::vector<float> zeros(16 * 64, 0.f);
    return zeros.data();
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const std::string& vertex, const std::string& fragment)
    : name_(name) {
    if (!gl::HasContext()) {
        error_ = "no GL context";
        return;
    }
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error_);
    if (!vs) return;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error_);
    if (!fs) {
        glDeleteShader(vs);
        return;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations take effect at link time, so they are bound before glLinkProgram. A
    // `layout(location)` in the shader source wins over them.
    glBindAttribLocation(p, kPosition, "a_position");
    glBindAttribLocation(p, kTexcoord, "a_texcoord");
    glBindAttribLocation(p, kColor, "a_color");
    glLinkProgram(p);
    // Shaders still attached are only marked here; GL frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error_ = std::string("link: ") + log;
        glDeleteProgram(p);
        return;
    }
    program_ = p;
    generation_ = gl::ContextGeneration();
    viewProjection_ = glGetUniformLocation(p, "u_ViewProjection");
    mainTex_ = glGetUniformLocation(p, "_MainTex");

    // The sampler units below are set with glUniform1i, which needs this program current.
    glUseProgram(p);
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    // Unit 0 belongs to `_MainTex`, so the other samplers start at 1.
    int unit = 1;
    for (GLint i = 0; i < count; ++i) {
        char buf[256];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, GLuint(i), sizeof buf, &len, &size, &type, buf);
        std::string uname(buf, size_t(len));
        // GL lists an array by its first element: "_ColorMatrices[0]" with size 5 becomes
        // "_ColorMatrices", the name its values are set under.
        if (auto b = uname.find('['); b != std::string::npos) uname.resize(b);
        if (uname == "u_ViewProjection" || uname == "_MainTex" || uname.rfind("gl_", 0) == 0) continue;
        Uniform u;
        u.location = glGetUniformLocation(p, uname.c_str());
        u.type = type;
        u.size = size;
        u.id = PropertyToID(uname);
        // ApplyValues needs these to start an upload in the middle of an array.
        if (size > 1) {
            for (GLint k = 0; k < size; ++k)
                u.elements.push_back(glGetUniformLocation(p, (uname + "[" + std::to_string(k) + "]").c_str()));
        }
        if (type == GL_SAMPLER_2D) {
            u.unit = unit++;
            glUniform1i(u.location, u.unit);
        }
        if (u.location >= 0) uniforms_.push_back(u);
    }
    if (mainTex_ >= 0) glUniform1i(mainTex_, 0);
    gl::CheckError("ShaderProgram link");
}

ShaderProgram::~ShaderProgram() {
    // After a context change the same number may name another program, so only one of the current
    // generation is deleted.
    if (program_ && gl::HasContext() && generation_ == gl::ContextGeneration()) glDeleteProgram(program_);
}

void ShaderProgram::Use(const Matrix4x4& viewProjection, uint64_t passSerial) {
    glUseProgram(program_);
    if (passSerial != lastPass_) {
        lastPass_ = passSerial;
        if (viewProjection_ >= 0) glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    }
}

// ApplyValues does not know of this value and overwrites it on its next upload, so call this after
// it.
void ShaderProgram::SetFloat(const char* uniform, float value) {
    const GLint loc = glGetUniformLocation(program_, uniform);
    if (loc >= 0) glUniform1f(loc, value);
}

void ShaderProgram::ApplyValues(const MaterialPropertyBlock* material, const MaterialPropertyBlock* block) {
    // 0 stands for a missing set. The remembered versions start at all ones, so the first call
    // uploads even when both are missing.
    const uint64_t mv = material ? material->version() : 0, bv = block ? block->version() : 0;
    if (mv == lastMaterial_ && bv == lastBlock_) return;
    lastMaterial_ = mv;
    lastBlock_ = bv;
    for (const Uniform& u : uniforms_) {
        const MaterialPropertyBlock::Entry* e = block ? block->Find(u.id) : nullptr;
        if (!e && material) e = material->Find(u.id);
        const float* v = e && !e->values.empty() ? e->values.data() : Zeros();
        const size_t have = e ? e->values.size() : 16 * 64;
        switch (u.type) {
            case GL_FLOAT: glUniform1f(u.location, v[0]); break;
            case GL_FLOAT_VEC2: glUniform2f(u.location, v[0], have > 1 ? v[1] : 0.f); break;
            case GL_FLOAT_VEC3: glUniform3f(u.location, v[0], have > 1 ? v[1] : 0.f, have > 2 ? v[2] : 0.f); break;
            case GL_FLOAT_VEC4: {
                float c[4] = {0, 0, 0, 0};
                std::memcpy(c, v, sizeof(float) * std::min<size_t>(4, have));
                glUniform4fv(u.location, 1, c);
                break;
            }
            case GL_INT:
            case GL_BOOL: glUniform1i(u.location, int(v[0])); break;
            case GL_FLOAT_MAT4: {
                // For an array of 5 and 32 given floats, n is 2: elements 0 and 1 are uploaded,
                // then 3 zero matrices from element 2's location. With no entry `have` is 1024, so
                // n is 5 and all five are zero.
                const int given = int(have / 16);
                const int n = std::min(u.size, std::max(given, 0));
                if (n > 0) glUniformMatrix4fv(u.location, n, GL_FALSE, v);
                // Elements not given read zero, as a fresh shader's would.
                if (n < u.size && size_t(n) < u.elements.size() && u.elements[size_t(n)] >= 0)
                    glUniformMatrix4fv(u.elements[size_t(n)], std::min(u.size - n, 64), GL_FALSE, Zeros());
                break;
            }
            case GL_SAMPLER_2D: {
                // A sampler without a texture reads white, not zero.
                Texture* t = e && e->texture ? e->texture.get() : Texture::White().get();
                glActiveTexture(GL_TEXTURE0 + GLenum(u.unit));
                glBindTexture(GL_TEXTURE_2D, t->glName());
                // Back to the unit `_MainTex` samples, so that a plain glBindTexture afterwards
                // reaches it.
                glActiveTexture(GL_TEXTURE0);
                break;
            }
            default: break;
        }
    }
}

}  // namespace engine
