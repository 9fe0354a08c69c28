#pragma once
// The game's entry point: reads the command line, starts the engine, plays (in a window, or the
// headless demo), runs an automation script if one is given, and returns the exit status.

#include "engine/app/Runtime.h"

namespace engine {

/// Runs the application. Returns 0 on success, 1 if an automation command failed or the engine could
/// not start, 2 for a command line that cannot be understood.
int RunApp(int argc, char** argv, const GameDefinition& game);

/// Where scripts' relative output files (screenshots) go; the demo sets its folder here.
void SetAutomationOutputFolder(const std::string& folder);
const std::string& AutomationOutputFolder();

}  // namespace engine
