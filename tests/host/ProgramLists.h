#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace zavromel::host
{

// One program list as a VST3 host that shows program lists reads it from the plug-in's IUnitInfo.
struct ProgramList
{
    juce::String name;
    juce::StringArray programNames;
    bool onRootUnit = false; // the list a host offers for the plug-in as a whole
};

// Every program list the loaded VST3 plug-in publishes; empty when it publishes none or is no VST3.
std::vector<ProgramList> publishedProgramLists (const juce::AudioPluginInstance& plugin);

} // namespace zavromel::host
