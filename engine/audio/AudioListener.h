#pragma once
// Where sounds are heard. A scene may put an AudioListener on an object (usually the main camera);
// without one, the main camera hears, and without a camera the world's origin does.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

class AudioListener : public Component {
public:
    /// Master gain of everything heard, in [0, 1] (clamped).
    static float volume();
    static void setVolume(float volume);

    /// The hearing position: the first enabled listener's, else the main camera's, else the origin.
    static Vector3 HearingPosition();

    void OnEnable() override;
    void OnDisable() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<AudioListener>& t);
    /// Forgets every listener and puts the volume back to 1 (part of the process reset).
    static void ResetStatics();
};

}  // namespace engine
