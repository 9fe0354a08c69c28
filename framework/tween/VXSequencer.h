#pragma once
// A queue of commands run one after another, each after its own delay on the Game time space. A
// command may lock the sequence until it reports that it has finished; commands are ordered by
// priority, and Insert puts one right behind the running command (or at the front).
//
// A command's handler may add, insert or clear while it runs: additions never go before it, an
// insertion goes right behind it, and after a Clear nothing is removed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Delegate.h"
#include "framework/tween/VXSequenceCommand.h"

namespace VX {

/// Held by shared_ptr when nobody else keeps it: its pending wait (a timer) and a locked command
/// keep it alive. Main thread only.
class VXSequencer : public std::enable_shared_from_this<VXSequencer> {
  public:
    /// What the sequencer is doing.
    enum class State : int32_t {
        Ready = 0,
        Resolving = 1,  // a timer or an immediate run is pending for the current command
        Locked = 2,     // waiting for an unlock
    };

    /// Empty, Ready. With `autoStart`, every insertion resolves at once.
    explicit VXSequencer(std::string name, bool autoStart = true);
    ~VXSequencer();
    VXSequencer(const VXSequencer&) = delete;
    VXSequencer& operator=(const VXSequencer&) = delete;

    /// For identification only.
    std::string name;
    /// Element 0 is the current command.
    std::vector<std::shared_ptr<VXSequenceCommand>> commandList;
    State state = State::Ready;
    /// Every insertion resolves at once.
    bool autoStart = true;
    /// True while the current command's Execute runs.
    bool isMidExecution = false;

    /// A command calling `onExecute` after `delay`, placed by priority.
    std::shared_ptr<VXSequenceCommand> Add(VoidDelegate onExecute, float delay = 0.35f, int32_t priority = 1);
    /// A command calling `seqComDelegate` with itself after `delay`, optionally locking, by priority.
    std::shared_ptr<VXSequenceCommand> Add(SeqComDelegate seqComDelegate, float delay = 0.35f,
                                           bool lockSequence = false, int32_t priority = 1);
    /// Places the command after every command of lower or equal priority (never before the running one).
    std::shared_ptr<VXSequenceCommand> Add(std::shared_ptr<VXSequenceCommand> sequenceCommand);
    /// A command (priority 1) that runs next.
    std::shared_ptr<VXSequenceCommand> Insert(SeqComDelegate seqComDelegate, float delay = 0.35f,
                                              bool lockSequence = false);
    /// Places the command right behind the running one, or at the front.
    std::shared_ptr<VXSequenceCommand> Insert(std::shared_ptr<VXSequenceCommand> sequenceCommand);

    /// The first index whose command has a greater priority (never 0 while a command runs), or the count.
    int32_t AddIndexForPriority(int32_t priority) const;
    /// When Ready with a current command: waits its delay (a timer), or runs it at once for a delay
    /// of 0. Starts a sequencer made without autoStart.
    void Resolve();
    /// Cancels the pending wait, returns to Ready and empties the list.
    void Clear();
    /// Element 0, or none.
    VXSequenceCommand* CurrentCommand() const;

    /// No effect: pausing a sequence is done by pausing the Game time space.
    void Pause() {}
    void Resume() {}

  private:
    std::shared_ptr<VXSequenceCommand> InjectAt(std::shared_ptr<VXSequenceCommand> command, int32_t index);
    void Execute();
    void Unlock();
    VoidDelegate ExecuteDelegate();
};

}  // namespace VX
