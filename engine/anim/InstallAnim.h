#pragma once
// The anim module's one entry point.

namespace engine {

/// Registers the Animator (and its records) with the type registry and the engine's fadeable types
/// with AlphaChannels (CanvasGroup, then any Graphic, then SpriteRenderer), and adds the anim
/// subsystem, which runs the tweens and the animators.
/// Calling it again while installed changes nothing; after ResetProcessState it installs afresh.
void InstallAnim();

}  // namespace engine
