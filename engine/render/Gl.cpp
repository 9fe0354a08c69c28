/*
 * Records whether a GL context is current and how many have been made, and logs GL errors once per
 * place name.
 */
#include "engine/render/Gl.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine::gl {
namespace {
struct GlState {
    bool hasContext = false;
    unsigned generation = 0;
    std::set<std::string> reported;
};
GlState& S() {
    static GlState s;
    static const bool hooked = [] {
        // Only the log history is forgotten; the generation must keep rising so that objects of an
        // older context do not match.
        AddProcessResetHook("engine.render.gl", [] { S().reported.clear(); });
        return true;
    }();
    (void)hooked;
    return s;
}
}  // namespace

bool HasContext() { return S().hasContext; }

void SetHasContext(bool has) {
    if (has) ++S().generation;
    S().hasContext = has;
}

unsigned ContextGeneration() { return S().generation; }

bool CheckError(const char* where) {
    if (!HasContext()) return false;
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) return false;
    // GL can hold several error flags; draining them keeps leftovers from being blamed on the next
    // place checked.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (S().reported.insert(where).second) Log::Error(std::string("GL error ") + std::to_string(e) + " at " + where);
    return true;
}

}  // namespace engine::gl
