#pragma once
// Plays one tween, or a list of tweens either all at once or one after another through a
// command sequencer.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/tween/VXSequencer.h"
#include "framework/tween/VXTween.h"

namespace VX {

/// A plain object. In Single mode without a tween, and in Multi mode with an empty list, every
/// call does nothing. Main thread only.
class VXTweenManager {
  public:
    /// One tween, or a list of tweens.
    enum class ThreadMode : int32_t { Single = 0, Multi = 1 };

    ThreadMode threadMode = ThreadMode::Single;
    /// The single tween, or none.
    std::shared_ptr<VXTween> tween;
    /// The list of tweens (Multi).
    std::vector<std::shared_ptr<VXTween>> tweenList;
    /// The sequencer of the last staggered start, or none.
    std::shared_ptr<VXSequencer> sequencer;

    /// Stops what it played and takes one tween (Single); does not start it.
    void Run(std::shared_ptr<VXTween> newTween);
    /// Stops what it played and takes a list (Multi); does not start them.
    void Run(std::vector<std::shared_ptr<VXTween>> newTweenList);
    /// Single: starts the tween. Multi: resets every tween and starts them one after another through
    /// a new sequencer "Temp Tween", `delay` seconds of Game time apart (0: all within the call).
    void Start(float delay = 0.f);
    /// Single: starts the tween. Multi: starts every tween at once, without reset.
    void Play();
    /// Single: stops the tween. Multi: clears the sequencer, then stops every tween.
    void Stop();
    /// Resets the tween, or every tween of the list.
    void Reset();
};

}  // namespace VX
