#pragma once
// Registration of the framework's input and button types.

namespace VX {

/// Adds VXUIObject, VXInteractable, VXButtonData, VXButtonCore, VXButtonAnimatorCore and
/// VXMenuButton to the type registry (with the framework's base types) and registers the reset
/// hook "VX.input" of VXInput's statics. Call once at start-up (again is harmless). The click
/// sound needs a player installed with VXClickSound::SetPlayer by the audio side.
void RegisterInputTypes();

}  // namespace VX
