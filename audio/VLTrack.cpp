/*
 * Plays the clips of one music track by alternating between two audio sources, and moves its
 * volume over time. SetClip loads the source not in use and leaves the other one alone. A timed
 * volume change sets a rate and two timers: RampStep moves the volume frame by frame, then RampEnd
 * lands on the exact target, drops the step and runs the callback.
 */
#include "audio/VLTrack.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/time/VXTime.h"

namespace VX {

namespace {

engine::AudioSource* NewSource(engine::SceneObject* owner) {
    if (!owner) return nullptr;
    auto* s = owner->AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    return s;
}

}  // namespace

VLTrack::VLTrack(LarkTrackType trackType, engine::SceneObject* owner)
    : type(trackType), audioSource1(NewSource(owner)), audioSource2(NewSource(owner)) {}

VLTrack::~VLTrack() {
    // The ramp timers call into this track; they must not outlive it.
    if (VXTime::Existing()) {
        VXTime::Remove(RampStepKey());
        VXTime::Remove(RampEndKey());
    }
}

// The delegate doubles as the timer's key: Remove and HasTimer find a ramp because binding the
// same object and method again gives an equal delegate.
VoidDelegate VLTrack::RampStepKey() {
    return VX_BIND(this, VLTrack::RampStep);
}
VoidDelegate VLTrack::RampEndKey() {
    return VX_BIND(this, VLTrack::RampEnd);
}

engine::AudioSource* VLTrack::CurrentAudioSource() {
    if (!_currentAudioSource) _currentAudioSource = audioSource1;
    return _currentAudioSource.get();
}

void VLTrack::SetVolume(float value) {
    _Volume = std::clamp(value, 0.f, 1.f);
    if (auto* s = audioSource1.get()) s->setVolume(_Volume * sourceLevel_);
    if (auto* s = audioSource2.get()) s->setVolume(_Volume * sourceLevel_);
}

void VLTrack::SetSourceLevel(float level) {
    sourceLevel_ = std::clamp(level, 0.f, 1.f);
    SetVolume(_Volume);
}

void VLTrack::SetPan(float value) {
    _Pan = std::clamp(value, -1.f, 1.f);
    if (auto* s = audioSource1.get()) s->setPanStereo(_Pan);
    if (auto* s = audioSource2.get()) s->setPanStereo(_Pan);
}

// On a new track the current source is unset or the first one, so the first switch picks the
// second source.
void VLTrack::SwitchAudioSource() {
    _currentAudioSource =
        _currentAudioSource == audioSource2.get() && audioSource2 ? audioSource1 : audioSource2;
}

void VLTrack::SetClip(std::shared_ptr<engine::AudioClip> audioClip, bool loop) {
    SwitchAudioSource();
    engine::AudioSource* s = CurrentAudioSource();
    if (!s) return;
    s->Stop();
    s->setLoop(loop);
    s->setClip(std::move(audioClip));
}

void VLTrack::SetAndPlayClip(std::shared_ptr<engine::AudioClip> audioClip, bool loop, float delay) {
    SetClip(std::move(audioClip), loop);
    engine::AudioSource* s = CurrentAudioSource();
    if (!s) return;
    // This goes straight to the source, so _Volume is unchanged; the next SetVolume or ramp step
    // replaces it.
    s->setVolume(0.5f);
    if (!s->clip()) return;
    if (delay == 0.f)
        s->Play();
    else
        s->PlayDelayed(delay);
}

void VLTrack::Play() {
    engine::AudioSource* s = CurrentAudioSource();
    if (s && s->clip()) s->Play();
}

void VLTrack::FadeIn(float time, float startVolume) {
    // Must come before the ramp, which takes its rate from _Volume: 0.2 to 1 in 4 s gives 0.2 per
    // second.
    SetVolume(startVolume);
    SetVolumeTarget(1.f, time);
}

void VLTrack::FadeOut(float time) {
    SetVolumeTarget(0.f, time, VX_BIND(this, VLTrack::StopAll));
}

void VLTrack::StopAll() {
    if (auto* s = audioSource1.get()) s->Stop();
    if (auto* s = audioSource2.get()) s->Stop();
}

void VLTrack::SetVolumeTarget(float target, float timeToChange, VoidDelegate onComplete) {
    volumeTarget = target;
    // Replaces the callback of a ramp still running, so an interrupted FadeOut no longer reaches
    // StopAll.
    onChangeComplete = std::move(onComplete);
    if (timeToChange == 0.f) {
        SetVolume(target);
        VXTime::Remove(RampStepKey());
        VXTime::Remove(RampEndKey());
        return;
    }
    volumeChangePerSecond = (target - _Volume) / timeToChange;
    VXTime::Add(TimeSpaceType::System, RampStepKey(), 0.f, 0);
    VXTime::Add(TimeSpaceType::System, RampEndKey(), timeToChange, 1);
}

void VLTrack::RampStep() {
    SetVolume(_Volume + volumeChangePerSecond * engine::Time::deltaTime());
}

void VLTrack::RampEnd() {
    SetVolume(volumeTarget);
    // The step goes before the callback, which may start a new change on this track.
    VXTime::Remove(RampStepKey());
    // A copy is called because the callback may call SetVolumeTarget, which overwrites
    // onChangeComplete.
    VoidDelegate done = onChangeComplete;
    if (done) done();
}

bool VLTrack::IsRamping() {
    return VXTime::HasTimer(RampStepKey());
}

}  // namespace VX
