#pragma once
// Destroying an object that may already be none.

namespace engine {
class Object;
}

namespace VX {

/// All-static.
class SafeDestroyExtension {
  public:
    SafeDestroyExtension() = delete;

    /// None is ignored; otherwise the object is destroyed at the end of the current frame.
    /// `withUndo` has no effect in the game.
    static void SafeDestroy(engine::Object* obj, bool withUndo = false);
};

}  // namespace VX
