#pragma once
// A minimal animator: named states, each a small keyframed clip of the object's local position,
// local scale and alpha (its CanvasGroup's, or its graphic's colour alpha; see AlphaChannels).
// Play("Show") starts a state from its beginning; a clip holds its last frame when it ends (and
// stops writing, so other code may move the object afterwards) unless it loops.
//
// Advanced by the anim subsystem in the tween pass (step 7 of the frame), after the tweens. A
// disabled animator (or one on an inactive object) writes nothing and its clock stands still; the
// default state begins at the first pass after the animator is enabled, so an animator switched off
// before the object's first frame never shows.

#include <string>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/anim/TweenAccessor.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class Animator : public Component {
  public:
    /// The states (stored). Names should be unique; the first of a name is played.
    std::vector<AnimatorState> states;
    /// Begun at the first pass when nothing was played yet (stored); empty: nothing until Play.
    std::string defaultState;
    /// Plays on unscaled time, so it keeps going while the game's time scale is 0 (stored).
    bool unscaledTime = false;

    /// Leaves the subsystem's list (objects dropped by a process reset get no OnDisable).
    ~Animator() override;

    /// Starts the state `stateName` from time 0, writing its first frame at once when enabled. An
    /// unknown name writes one log line and changes nothing. Bound by name ("Play", a text argument).
    void Play(const std::string& stateName);
    /// The state last played, or empty.
    const std::string& currentState() const;
    /// Seconds into the current state (wrapped for a looping state).
    float stateTime() const { return time_; }
    /// A state is playing and has not reached its end (a looping state never does).
    bool isPlaying() const { return Current() && !finished_; }
    /// Whether a state of that name exists.
    bool HasState(const std::string& stateName) const { return FindState(stateName) >= 0; }

    /// Moves the clock by this frame's scaled or unscaled seconds and writes the pose (the anim
    /// subsystem calls it; tests may too).
    void Advance(float scaledSeconds, float unscaledSeconds);

    /// Enabled animators join the subsystem's pass; disabled ones leave it.
    void OnEnable() override;
    void OnDisable() override;
    /// Advanced by the subsystem, not by Update.
    bool wantsFrameHooks() const override { return false; }

    /// Fields "states", "defaultState", "unscaledTime"; operation "Play" (text).
    static void Reflect(TypeBuilder<Animator>& t);

  private:
    int FindState(const std::string& name) const;
    const AnimatorState* Current() const;
    void Begin(int index);
    void WritePose(const AnimatorState& state);

    int current_ = -1;  // index into `states`
    float time_ = 0.f;
    bool finished_ = false;
    bool defaultPending_ = true;
    bool registered_ = false;
    Ref<Component> alphaTarget_;
    const TweenAccessor* alphaAccessor_ = nullptr;
};

}  // namespace engine
