#include "framework/tween/VXSequencer.h"

#include <algorithm>
#include <utility>

#include "framework/time/VXTime.h"

namespace VX {

VXSequencer::VXSequencer(std::string sequencerName, bool start)
    : name(std::move(sequencerName)), autoStart(start) {}

VXSequencer::~VXSequencer() {
    const VoidDelegate execute = ExecuteDelegate();
    if (VXTime::HasTimer(execute)) VXTime::RemoveTimerDirect(execute);
}

VoidDelegate VXSequencer::ExecuteDelegate() {
    return VX_BIND(this, VXSequencer::Execute);
}

std::shared_ptr<VXSequenceCommand> VXSequencer::Add(VoidDelegate onExecute, float delay, int32_t priority) {
    auto command = std::make_shared<VXSequenceCommand>(std::move(onExecute));
    command->delay = delay;
    command->priority = priority;
    return Add(std::move(command));
}

std::shared_ptr<VXSequenceCommand> VXSequencer::Add(SeqComDelegate seqComDelegate, float delay,
                                                    bool lockSequence, int32_t priority) {
    auto command = std::make_shared<VXSequenceCommand>(std::move(seqComDelegate));
    command->delay = delay;
    command->lockSequence = lockSequence;
    command->priority = priority;
    return Add(std::move(command));
}

std::shared_ptr<VXSequenceCommand> VXSequencer::Add(std::shared_ptr<VXSequenceCommand> sequenceCommand) {
    if (!sequenceCommand) return nullptr;
    const int32_t index = AddIndexForPriority(sequenceCommand->priority);
    return InjectAt(std::move(sequenceCommand), index);
}

std::shared_ptr<VXSequenceCommand> VXSequencer::Insert(SeqComDelegate seqComDelegate, float delay,
                                                       bool lockSequence) {
    auto command = std::make_shared<VXSequenceCommand>(std::move(seqComDelegate));
    command->delay = delay;
    command->lockSequence = lockSequence;
    return Insert(std::move(command));
}

std::shared_ptr<VXSequenceCommand> VXSequencer::Insert(std::shared_ptr<VXSequenceCommand> sequenceCommand) {
    if (!sequenceCommand) return nullptr;
    return InjectAt(std::move(sequenceCommand), isMidExecution ? 1 : 0);
}

std::shared_ptr<VXSequenceCommand> VXSequencer::InjectAt(std::shared_ptr<VXSequenceCommand> command,
                                                         int32_t index) {
    // A handler that cleared the list leaves no running command to go behind.
    const auto at = std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, commandList.size());
    commandList.insert(commandList.begin() + static_cast<std::ptrdiff_t>(at), command);
    if (autoStart) Resolve();
    return command;
}

int32_t VXSequencer::AddIndexForPriority(int32_t priority) const {
    for (size_t i = 0; i < commandList.size(); ++i) {
        if (i == 0 && isMidExecution) continue;  // the running command keeps its place
        if (commandList[i]->priority > priority) return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(commandList.size());
}

VXSequenceCommand* VXSequencer::CurrentCommand() const {
    return commandList.empty() ? nullptr : commandList.front().get();
}

void VXSequencer::Resolve() {
    if (state != State::Ready || commandList.empty()) return;
    const auto self = weak_from_this().lock();  // a command may drop the last outside owner
    state = State::Resolving;
    const float delay = commandList.front()->delay;
    if (delay != 0.f) {
        VXTime::AddKeptAlive(TimeSpaceType::Game, ExecuteDelegate(), self, delay, 0);
    } else {
        VXTime::Remove(ExecuteDelegate());
        Execute();
    }
}

void VXSequencer::Execute() {
    const auto self = weak_from_this().lock();
    if (!commandList.empty()) {
        const std::shared_ptr<VXSequenceCommand> command = commandList.front();
        if (command->lockSequence) {
            state = State::Locked;
            command->SetUnlockSequence(VX_BIND(this, VXSequencer::Unlock), self);
            VXTime::Remove(ExecuteDelegate());
        }
        isMidExecution = true;
        command->Execute();
        // Only the command that ran leaves: after a Clear the front may be a newcomer.
        if (!commandList.empty() && commandList.front() == command) commandList.erase(commandList.begin());
        isMidExecution = false;
    }
    if (commandList.empty()) {
        state = State::Ready;  // also ends a lock taken just now
        VXTime::Remove(ExecuteDelegate());
        return;
    }
    if (state != State::Locked) {
        state = State::Ready;
        Resolve();  // the next command's delay starts now
    }
}

void VXSequencer::Unlock() {
    // A lock that already ended (the list ran empty, or Clear) is not taken again by a late unlock.
    if (state != State::Locked) return;
    state = State::Ready;
    // Unlocked inside its own execution: Execute carries on with the next command itself.
    if (isMidExecution) return;
    Resolve();
}

void VXSequencer::Clear() {
    VXTime::Remove(ExecuteDelegate());
    state = State::Ready;
    commandList.clear();
}

}  // namespace VX
