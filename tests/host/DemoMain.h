#pragma once

#include <juce_core/juce_core.h>

namespace zavromel::host
{

// Loads the bundle the way a DAW does and shows what the plug-in does end to end; returns the exit code.
int runDemo (const juce::String& bundlePath);

} // namespace zavromel::host
