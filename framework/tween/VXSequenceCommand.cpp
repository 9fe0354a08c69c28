#include "framework/tween/VXSequenceCommand.h"

#include <utility>

namespace VX {

VXSequenceCommand::VXSequenceCommand(SeqComDelegate execute) : onExecute(std::move(execute)) {}

VXSequenceCommand::VXSequenceCommand(VoidDelegate execute) : onVoidExecute(std::move(execute)) {}

void VXSequenceCommand::SetUnlockSequence(VoidDelegate unlock, std::shared_ptr<const void> keepAlive) {
    onUnlock = std::move(unlock);
    unlockKeeper_ = std::move(keepAlive);
}

void VXSequenceCommand::Execute() {
    if (!onExecute.empty()) onExecute(this);
    if (!onVoidExecute.empty()) onVoidExecute();
}

void VXSequenceCommand::Unlock() {
    if (onUnlock.empty()) return;
    // Taken out before the call: the unlock may run this command's sequencer on, which may lock on
    // this command again.
    const VoidDelegate unlock = std::exchange(onUnlock, {});
    const auto keeper = std::exchange(unlockKeeper_, nullptr);
    unlock();
}

}  // namespace VX
