#pragma once
// Registration of the framework's component types (core, time, objects) and of the reset hooks
// of their statics.

namespace VX {

/// Adds VXAppStart, GlobalSceneObjectReference, AnimatorRuntimeInfos, VXTime and VXObject to the
/// type registry and registers the statics' reset hooks. Call once at start-up (again is harmless).
void RegisterFrameworkTypes();

}  // namespace VX
