#pragma once
// The GL ES 3.0 entry points, included in one place, and whether a context is current.

#include <GLES3/gl3.h>

namespace engine::gl {

/// Whether a GL context made by a RenderWindow is current on this thread; without one, textures
/// keep their pixels on the CPU and nothing is drawn.
bool HasContext();
/// Set by RenderWindow when it makes or drops its context.
void SetHasContext(bool has);
/// Bumped each time a context is made, so GL objects of an older context are known to be gone.
unsigned ContextGeneration();

/// Logs the first GL error seen at `where` (once per place name); returns whether there was one.
bool CheckError(const char* where);

}  // namespace engine::gl
