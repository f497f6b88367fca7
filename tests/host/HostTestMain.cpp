#include "DemoMain.h"
#include "X11Setup.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstring>

int main (int argc, char** argv)
{
    zavromel::host::prepareWindowSystem();

    if (argc > 1 && std::strcmp (argv[1], "--demo") == 0)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        return zavromel::host::runDemo (argc > 2 ? juce::String (argv[2]) : juce::String());
    }

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
