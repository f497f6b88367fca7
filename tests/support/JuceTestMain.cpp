#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Suites that touch JUCE need its message manager; timers and callAsync fire when the loop is pumped.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
