/*
 * Keeps the enabled listeners, in the order they were enabled, and the master volume in one
 * process-wide state. The front of the list hears, so when that listener is disabled the next
 * oldest takes over. The volume is stored apart from the device, so it can be set while none is
 * open.
 */
#include "engine/audio/AudioListener.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
struct ListenerState {
    // Not owned: OnDisable has to run before a listener is destroyed, or its pointer would stay
    // here.
    std::vector<AudioListener*> enabled;
    float volume = 1;
};
ListenerState& S() {
    static auto* s = new ListenerState;  // never destroyed, like the sources' list
    return *s;
}
}  // namespace

float AudioListener::volume() { return S().volume; }

void AudioListener::setVolume(float volume) {
    // NaN and both infinities give silence, so even positive infinity does not mean full volume.
    S().volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    if (audio_detail::AudioDevice::isOpen()) alListenerf(AL_GAIN, S().volume);
}

Vector3 AudioListener::HearingPosition() {
    if (!S().enabled.empty()) return S().enabled.front()->transform()->position();
    if (Camera* camera = Camera::main()) return camera->transform()->position();
    return Vector3(0);
}

void AudioListener::OnEnable() { S().enabled.push_back(this); }
void AudioListener::OnDisable() { std::erase(S().enabled, this); }

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}

void AudioListener::ResetStatics() { S() = ListenerState{}; }

}  // namespace engine
