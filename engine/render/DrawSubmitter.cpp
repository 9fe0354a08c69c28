/*
 * Uploads a finished DrawList to GL and issues one indexed draw call per run. Draw creates the
 * buffers when needed, copies vertices and indices, sets the state common to the pass, then
 * selects program, values, texture and stencil for each run in list order. The buffers belong to
 * one GL context generation and are made anew when it changes. Stencil contents are not cleared
 * here, so masks persist until the caller clears them.
 */
#include "engine/render/DrawSubmitter.h"

#include <cstddef>

#include "engine/render/DrawList.h"
#include "engine/render/Gl.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Shared by all submitters and starting at 1, so separate Draw calls hand different serials to
// ShaderProgram::Use.
uint64_t NextPass() {
    static uint64_t n = 0;
    return ++n;
}

void ApplyStencil(const DrawState& s) {
    switch (s.stencil) {
        case StencilUse::None:
            glDisable(GL_STENCIL_TEST);
            // Turned back on because a preceding mask write may have switched colour off.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            break;
        case StencilUse::Inside:
        case StencilUse::Outside:
            glEnable(GL_STENCIL_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilMask(0);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            // Compares 0 with the stored value, both masked by stencilBits. With bits 0110 and
            // stored 0100 the masked value is 0100, so Inside passes and Outside fails.
            glStencilFunc(s.stencil == StencilUse::Inside ? GL_NOTEQUAL : GL_EQUAL, 0, s.stencilBits);
            break;
        case StencilUse::Write:
            glEnable(GL_STENCIL_TEST);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glStencilMask(s.stencilBits);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            // The reference has all bits set, but the write mask lets only stencilBits through:
            // writing 0010 over 0001 leaves 0011, so other masks keep their bits.
            glStencilFunc(GL_ALWAYS, 0xFF, 0xFF);
            break;
    }
}
}  // namespace

DrawSubmitter::~DrawSubmitter() {
    // After a context change the old names are meaningless and might belong to other objects, so
    // they are dropped, not deleted.
    if (!gl::HasContext() || generation_ != gl::ContextGeneration()) return;
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void DrawSubmitter::EnsureBuffers() {
    if (vao_ && generation_ == gl::ContextGeneration()) return;
    generation_ = gl::ContextGeneration();
    // Zero sizes force the next Draw to allocate storage for the new buffers.
    vboBytes_ = iboBytes_ = 0;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this index buffer binding, and each attribute pointer below records
    // the vertex buffer bound at that moment.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(ShaderProgram::kPosition);
    glEnableVertexAttribArray(ShaderProgram::kTexcoord);
    glEnableVertexAttribArray(ShaderProgram::kColor);
    glVertexAttribPointer(ShaderProgram::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(ShaderProgram::kTexcoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Normalised, so the packed bytes 0..255 reach the shader as 0..1.
    glVertexAttribPointer(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

void DrawSubmitter::Draw(const DrawList& list, const Matrix4x4& viewProjection, DrawCounters& counters) {
    if (!gl::HasContext() || list.runs().empty()) return;
    EnsureBuffers();
    passSerial_ = NextPass();
    glBindVertexArray(vao_);
    const size_t vbytes = list.vertices().size() * sizeof(Vertex);
    const size_t ibytes = list.indices().size() * sizeof(uint32_t);
    // The array buffer binding is not part of the vertex array, so it must be bound again before
    // uploading.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vbytes > vboBytes_) {
        // Allocating double avoids reallocating on slight growth: a need of 3000 bytes reserves
        // 6000, which serves until a list exceeds that.
        vboBytes_ = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), list.vertices().data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (ibytes > iboBytes_) {
        iboBytes_ = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(iboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), list.indices().data());

    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that it accumulates as coverage: 0.5 over an opaque
    // target stays 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Without a depth test, the order of the runs alone decides what ends up on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    ShaderProgram* current = nullptr;
    for (const DrawList::Run& run : list.runs()) {
        const DrawState& s = run.state;
        const Material* m = s.material ? s.material : Material::Default().get();
        // Masks use their own program whatever their material; only the alpha cutoff and the
        // texture vary.
        ShaderProgram* p = s.stencil == StencilUse::Write ? ShaderRegistry::Program("Hidden/SpriteMask") : m->program();
        if (!p) continue;
        if (p != current) {
            p->Use(viewProjection, passSerial_);
            current = p;
        }
        if (s.stencil == StencilUse::Write) {
            p->ApplyValues(nullptr, nullptr);
            p->SetFloat("_AlphaCutoff", s.alphaCutoff);
        } else {
            // Applied for each run even when the program is unchanged, since material and property
            // block may differ.
            p->ApplyValues(&m->values(), s.block);
        }
        Texture* t = s.texture ? s.texture : Texture::White().get();
        glBindTexture(GL_TEXTURE_2D, t->glName());
        ApplyStencil(s);
        // The offset is in bytes: firstIndex 12 becomes 48.
        glDrawElements(GL_TRIANGLES, GLsizei(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(run.firstIndex) * sizeof(uint32_t)));
        ++counters.drawCalls;
    }
    counters.quads += int(list.quadCount());
    glDisable(GL_STENCIL_TEST);
    // glClear obeys the colour and stencil write masks, so leaving them restricted would make a
    // later clear incomplete.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glBindVertexArray(0);
    gl::CheckError("DrawSubmitter::Draw");
}

}  // namespace engine
