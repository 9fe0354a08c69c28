#pragma once
// Registration of the framework's component types (core, time, objects) and of the reset hooks
// of their statics.

namespace VX {

/// Adds VXAppStart, GlobalSceneObjectReference, AnimatorRuntimeInfos, VXTime and VXObject to the
/// type registry, registers the statics' reset hooks, and makes the engine's drawables (UI graphics
/// and sprite renderers) known to GraphicColor. Call once at start-up (again is harmless).
void RegisterFrameworkTypes();

}  // namespace VX
