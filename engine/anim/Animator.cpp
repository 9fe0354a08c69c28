/*
 * Plays one keyframed state at a time on its object. Play looks the state up and Begin rewinds the
 * clock, finds the alpha target and writes the first pose; from then on Advance moves the clock
 * and WritePose samples the tracks at it. The current state is an index into the public `states`,
 * so editing that vector during play changes what is shown.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AlphaChannels.h"
#include "engine/anim/AnimSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

Animator::~Animator() {
    // Objects dropped by a process reset get no OnDisable.
    if (registered_) {
        if (AnimSystem* system = AnimSystem::Current()) system->RemoveAnimator(this);
    }
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Operation("Play", &Animator::Play);
}

void Animator::OnEnable() {
    if (AnimSystem* system = AnimSystem::Current()) {
        system->AddAnimator(this);
        registered_ = true;
    }
}

void Animator::OnDisable() {
    if (AnimSystem* system = AnimSystem::Current()) system->RemoveAnimator(this);
    registered_ = false;
}

int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const AnimatorState* Animator::Current() const {
    // The upper bound is tested on each call because `states` can shrink after Begin; the animator
    // then counts as having no state.
    return current_ >= 0 && static_cast<size_t>(current_) < states.size() ? &states[current_] : nullptr;
}

const std::string& Animator::currentState() const {
    // Static, so the returned reference stays valid when there is no current state.
    static const std::string none;
    const AnimatorState* s = Current();
    return s ? s->name : none;
}

void Animator::Play(const std::string& stateName) {
    const int index = FindState(stateName);
    if (index < 0) {
        Log::Warning("Animator on '" + sceneObject()->path() + "': no state '" + stateName + "'");
        return;
    }
    Begin(index);
}

void Animator::Begin(int index) {
    current_ = index;
    time_ = 0.f;
    finished_ = false;
    // An explicit Play before the first pass cancels the default state, which would otherwise
    // still be waiting.
    defaultPending_ = false;
    alphaTarget_ = nullptr;
    alphaAccessor_ = nullptr;
    if (!states[index].alpha.empty()) {
        // Looked up once per start, so a component added later is not faded until the next Play.
        if (auto found = AlphaChannels::Find(sceneObject())) {
            alphaTarget_ = found.component;
            alphaAccessor_ = found.accessor;
        }
    }
    // While disabled, only the bookkeeping changes; the pose waits for an Advance after enabling.
    if (isActiveAndEnabled()) WritePose(states[index]);
}

void Animator::Advance(float scaledSeconds, float unscaledSeconds) {
    if (!isActiveAndEnabled()) return;
    if (defaultPending_) {
        // Cleared before Play, so an unknown default name logs once and not on every pass.
        defaultPending_ = false;
        if (!defaultState.empty() && current_ < 0) {
            Play(defaultState);
            // Play has written the frame at time 0; returning keeps this pass's step from skipping
            // it.
            return;
        }
    }
    const AnimatorState* state = Current();
    if (!state || finished_) return;
    const float step = unscaledTime ? unscaledSeconds : scaledSeconds;
    time_ += step;
    const float length = state->duration;
    if (state->loop && length > 0.f) {
        // The remainder carries over, so the loop does not drift: with length 0.5, a clock at 0.6
        // continues at 0.1, and a step spanning several loops is handled too.
        if (time_ >= length) time_ = std::fmod(time_, length);
    } else if (!(length > 0.f) || time_ >= length) {
        // A duration of zero or less ends on the first pass, even for a looping state.
        time_ = length > 0.f ? length : 0.f;
        finished_ = true;
    }
    WritePose(*state);
}

// Keys past the duration appear only at the end: with duration 0.3 and a last key at 0.5, the pose
// jumps to that key when the clip finishes.
void Animator::WritePose(const AnimatorState& state) {
    // A finished clip shows its last keys, whatever the duration says.
    const float t = finished_ ? INFINITY : time_;
    Transform* transform = this->transform();
    if (!state.position.empty()) transform->setLocalPosition(SampleTrack(state.position, t));
    if (!state.scale.empty()) transform->setLocalScale(SampleTrack(state.scale, t));
    if (!state.alpha.empty() && alphaAccessor_) {
        if (Component* target = alphaTarget_.get()) {
            // Only x is replaced; the other three components go back as they were read.
            Vector4 v = alphaAccessor_->get(target);
            v.x = SampleTrack(state.alpha, t);
            alphaAccessor_->set(target, v);
        }
    }
}

}  // namespace engine
