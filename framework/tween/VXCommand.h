#pragma once
// The base of commands: a name and two operations that do nothing here.

#include <string>

namespace VX {

/// Derived commands override Execute (and Undo where it means something).
class VXCommand {
  public:
    virtual ~VXCommand() = default;

    /// "Untitled Command" for every new command.
    std::string name = "Untitled Command";

    virtual void Execute() {}
    virtual void Undo() {}
};

}  // namespace VX
