#include "DesktopInput.h"
#include "HostWindow.h"
#include "MidiNotes.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace zavromel::host;

#if JUCE_LINUX
namespace
{
constexpr double testRate = 48000.0;
constexpr int testBlock = 512;
constexpr double testBpm = 120.0;

// Points the user's home, and so the Documents folder the plug-in exports into, at a fresh scratch folder
// for the guard's lifetime: a test never writes into the developer's own Documents.
struct ScratchHome
{
    ScratchHome()
    {
        folder = juce::File::createTempFile ("zavromel-home");
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScratchHome()
    {
        if (hadHome)
            setenv ("HOME", previous.toRawUTF8(), 1);
        else
            unsetenv ("HOME");
        folder.deleteRecursively();
    }

    const bool hadHome = std::getenv ("HOME") != nullptr;
    const juce::String previous = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    juce::File folder;
};

juce::String describeBoth (const std::vector<MidiNote>& fromFile, const std::vector<MidiNote>& played)
{
    return "file:\n" + describeNotes (fromFile) + "played:\n" + describeNotes (played);
}
} // namespace
#endif

// The whole drag-out through the VST3 boundary with real mouse input under X: generate with a click, press
// on the drag strip and drag out of the plug-in's view into the host's drop area. The press writes one MIDI
// file into Documents/Zavromel, the file holds the notes the plug-in plays, and the system's drag and drop
// hands that file to the host.
TEST (DragOut, DraggingTheStripWritesThePatternAndHandsTheFileToTheHost)
{
   #if ! JUCE_LINUX
    GTEST_SKIP() << "mouse input goes through xdotool on X11";
   #else
    if (! canShowWindows())
        GTEST_SKIP() << "no X display";
    if (! canSendMouseInput())
        GTEST_SKIP() << "xdotool is not installed";

    ScratchHome home;
    const auto exportFolder = home.folder.getChildFile ("Documents").getChildFile ("Zavromel");

    juce::String error;
    auto plugin = loadPlugin (findBundle(), testRate, testBlock, error);
    ASSERT_NE (plugin, nullptr) << error;

    juce::StringArray offered, dropped;
    {
        HostWindow host (*plugin);
        ASSERT_TRUE (host.isOpen());

        ASSERT_TRUE (clickAt (host.toScreen (editorLayout::generateButtonCentre)));
        pumpMessages (500);

        // Far enough to start the drag at any window size: the strip measures in its own layout pixels.
        const auto nudge = juce::Point<int> (juce::roundToInt (std::ceil (12.0f * host.scale())), 0);
        ASSERT_TRUE (dragMouse (host.toScreen (editorLayout::dragStrip.getCentre()), nudge,
                                host.dropArea.getScreenBounds().getCentre()));
        host.waitForDrop (5000);

        offered = host.dropArea.offered;
        dropped = host.dropArea.dropped;
    }

    const auto written = exportFolder.findChildFiles (juce::File::findFiles, false, "*.mid");
    ASSERT_EQ (written.size(), 1) << "one press writes one file into " << exportFolder.getFullPathName();
    EXPECT_EQ (home.folder.findChildFiles (juce::File::findFiles, true, "*.mid").size(), 1) << "nothing else written";
    const auto file = written[0];

    // The system's drag and drop offered the file to the host and dropped it there.
    EXPECT_EQ (offered.joinIntoString ("\n"), file.getFullPathName()) << "offered to the host";
    EXPECT_EQ (dropped.joinIntoString ("\n"), file.getFullPathName()) << "dropped on the host";

    const auto contents = readMidiFile (file);
    ASSERT_TRUE (contents.readOk) << file.getFullPathName();
    EXPECT_EQ (contents.format, 1);
    EXPECT_EQ (contents.tracks, 1);
    EXPECT_EQ (contents.ticksPerQuarter, ticksPerQuarter);
    EXPECT_NEAR (contents.bpm, testBpm, 0.01);
    ASSERT_EQ (contents.endTick, 2 * 16 * ticksPerStep) << "two bars, the default";
    ASSERT_FALSE (contents.notes.empty());

    // The plug-in plays one loop of the same notes: the same pitches and velocities at the same times.
    TransportPlayHead transport;
    transport.sampleRate = testRate;
    transport.bpm = testBpm;
    const double loopSamples = contents.endTick / (double) ticksPerQuarter * 60.0 / testBpm * testRate;
    const auto captured = playAndCapture (*plugin, transport, testBlock, (int) std::ceil (loopSamples / testBlock));
    const auto played = noteOnsInTicks (captured, testRate, testBpm, contents.endTick);

    ASSERT_EQ (played.size(), contents.notes.size()) << describeBoth (contents.notes, played);
    for (size_t i = 0; i < played.size(); ++i)
    {
        EXPECT_EQ (contents.notes[i].pitch, played[i].pitch) << i << "\n" << describeBoth (contents.notes, played);
        EXPECT_EQ (contents.notes[i].velocity, played[i].velocity) << i;
        // Playback places a note on whole samples, the file on whole ticks (50 samples here).
        EXPECT_NEAR (contents.notes[i].tick, played[i].tick, 1) << i;
    }

    plugin->releaseResources();
   #endif
}
