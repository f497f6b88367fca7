// Loads the installed Zavromel bundle the way a DAW does and shows what it does end to end.

#include "DemoMain.h"
#include "PluginHost.h"

#include <iostream>

using namespace zavromel::host;

int zavromel::host::runDemo (const juce::String& bundlePath)
{
    juce::File bundle = bundlePath.isNotEmpty() ? juce::File (bundlePath)
                                                : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".vst3/Zavromel.vst3");

    juce::String error;
    juce::PluginDescription description;
    auto plugin = loadPlugin (bundle, 48000.0, 512, error, &description);
    if (plugin == nullptr)
    {
        std::cerr << "could not load " << bundle.getFullPathName() << ": " << error << "\n";
        return 1;
    }

    std::cout << "Loaded " << description.name << " " << description.version << " by " << description.manufacturerName
              << " (" << description.category << ") from " << bundle.getFullPathName() << "\n";
    std::cout << "Parameters:\n";
    for (int i = 0; i < 14; ++i)
    {
        auto* p = plugin->getParameters()[i];
        std::cout << "  " << p->getName (64) << " = " << p->getCurrentValueAsText() << "\n";
    }

    TransportPlayHead transport;
    transport.sampleRate = 48000.0;
    const auto events = playAndCapture (*plugin, transport, 512, 200);
    std::cout << "Played 200 blocks at 120 BPM: " << events.size() << " MIDI events out\n";

    plugin->releaseResources();
    return 0;
}
