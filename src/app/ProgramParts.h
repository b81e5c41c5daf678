#pragma once

#include "shell/PageLibrary.h"
#include "shell/StartCreations.h"

// What the program hands its shell from the subsystems above it: the character pages and the commands each subsystem
// connects to the main window. The program and its start-up benchmark start with the same parts.
namespace ProgramParts {
PageLibrary pages();
MainWindowCommands commands();
} // namespace ProgramParts
