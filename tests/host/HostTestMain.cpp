/*
 * Runs one executable in three modes: "--demo" with an optional argument runs the demo,
 * "--idle-window SCALE SECONDS [empty]" measures an idle editor window, and any other arguments
 * run the googletest suite. The window system is prepared first in every mode, and each mode keeps
 * a JUCE GUI initialiser alive for as long as it runs.
 */
#include "DemoMain.h"
#include "IdleWindowLoad.h"
#include "X11Setup.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <cstring>

int main (int argc, char** argv)
{
    zavromel::host::prepareWindowSystem();

    if (argc > 1 && std::strcmp (argv[1], "--demo") == 0)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        return zavromel::host::runDemo (argc > 2 ? juce::String (argv[2]) : juce::String());
    }

    // host_tests --idle-window SCALE SECONDS [empty]: the CPU cost of an open, idle window.
    if (argc > 3 && std::strcmp (argv[1], "--idle-window") == 0)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        // A fourth argument "empty" turns the pattern off; anything else or nothing keeps it.
        return zavromel::host::runIdleWindowLoad ((float) std::atof (argv[2]), std::atof (argv[3]),
                                                  ! (argc > 4 && std::strcmp (argv[4], "empty") == 0));
    }

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
