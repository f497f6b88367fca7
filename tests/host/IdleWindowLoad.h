#pragma once

#include <juce_core/juce_core.h>

namespace zavromel::host
{

// Opens the plug-in's window at the given scale, leaves it idle (transport stopped, no input) and prints
// the process's CPU time over the wall time; with a pattern, an eight-bar one with two locked bars.
// Returns the exit code.
int runIdleWindowLoad (float scale, double seconds, bool withPattern);

} // namespace zavromel::host
