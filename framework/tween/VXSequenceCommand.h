#pragma once
// One command of a sequencer: when it runs (priority, delay), whether it locks the sequence, and
// what it calls.

#include <cstdint>
#include <memory>

#include "framework/core/Delegate.h"
#include "framework/tween/VXCommand.h"

namespace VX {

/// Held by shared_ptr: the sequencer owns it until it has run; a handler that unlocks later keeps
/// it (seqCom->shared_from_this()). Main thread only.
class VXSequenceCommand : public VXCommand, public std::enable_shared_from_this<VXSequenceCommand> {
  public:
    /// A command that calls `onExecute` with itself, or `onVoidExecute` without argument.
    explicit VXSequenceCommand(SeqComDelegate onExecute);
    explicit VXSequenceCommand(VoidDelegate onVoidExecute);

    /// Lower values run earlier.
    int32_t priority = 1;
    /// Seconds to wait on the Game space before this command runs.
    float delay = 0.f;
    /// The sequencer stops after this command until it is unlocked.
    bool lockSequence = false;
    /// Called with the command itself.
    SeqComDelegate onExecute;
    /// Called without argument.
    VoidDelegate onVoidExecute;
    /// Set by the sequencer when the command locks the sequence.
    VoidDelegate onUnlock;

    /// Stores the unlock callback; `keepAlive` keeps its receiver (the sequencer) alive until the
    /// unlock has been used.
    void SetUnlockSequence(VoidDelegate unlock, std::shared_ptr<const void> keepAlive = nullptr);
    /// onExecute with this command, then onVoidExecute.
    void Execute() override;
    /// Calls onUnlock once and clears it; a second call does nothing.
    void Unlock();

  private:
    std::shared_ptr<const void> unlockKeeper_;
};

}  // namespace VX
