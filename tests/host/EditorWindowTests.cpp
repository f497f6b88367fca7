#include "DesktopInput.h"
#include "HostWindow.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

using namespace zavromel::host;

#if JUCE_LINUX
namespace
{
constexpr double testRate = 48000.0;
constexpr int testBlock = 512;
// Four bars at 120 BPM: every note of any pattern up to four bars plays at least once.
constexpr int blocksForFourBars = (int) (8.0 * testRate / testBlock) + 1;

juce::File outputFile (const juce::String& name)
{
    return juce::File (ZAVROMEL_TEST_OUTPUT_DIR).getChildFile (name);
}

int countNoteOns (const std::vector<CapturedEvent>& events)
{
    return (int) std::count_if (events.begin(), events.end(), [] (const CapturedEvent& e) { return e.message.isNoteOn(); });
}
} // namespace
#endif

// The real window under X: the editor opens through the VST3 boundary, a real mouse click on its
// generate button makes a pattern, and the plug-in then plays it.
TEST (EditorWindow, GenerateClickInTheRealWindowStartsThePattern)
{
   #if ! JUCE_LINUX
    GTEST_SKIP() << "clicks go through xdotool on X11";
   #else
    if (! canShowWindows())
        GTEST_SKIP() << "no X display";
    if (! canSendMouseInput())
        GTEST_SKIP() << "xdotool is not installed";

    juce::String error;
    auto plugin = loadPlugin (findBundle(), testRate, testBlock, error);
    ASSERT_NE (plugin, nullptr) << error;

    TransportPlayHead transport;
    transport.sampleRate = testRate;
    EXPECT_EQ (countNoteOns (playAndCapture (*plugin, transport, testBlock, blocksForFourBars)), 0)
        << "a new instance has no pattern and plays nothing";

    {
        HostWindow host (*plugin);
        ASSERT_TRUE (host.isOpen());
        auto& editor = *host.editor;

        EXPECT_GE (editor.getWidth(), 570);
        EXPECT_NEAR ((double) editor.getWidth() / (double) editor.getHeight(), 1140.0 / 772.0, 0.01);

        const auto click = host.toScreen (editorLayout::generateButtonCentre);

        const auto before = saveScreenshot (outputFile ("editor_window_before.png"));
        ASSERT_TRUE (before.isValid()) << "no screenshot";
        // The plug-in's own window shows the amber generate button where the layout puts it.
        const auto button = before.getPixelAt (click.x, click.y + juce::roundToInt (20.0f * host.scale()));
        EXPECT_GT (button.getRed(), 200) << button.toDisplayString (true);
        EXPECT_GT (button.getGreen(), 150) << button.toDisplayString (true);
        EXPECT_LT (button.getBlue(), 120) << button.toDisplayString (true);

        ASSERT_TRUE (clickAt (click));
        pumpMessages (800);
        saveScreenshot (outputFile ("editor_window_after.png"));
    }

    // The window is closed again; the pattern the click made plays on.
    transport.ppq = 0.0;
    transport.samplePosition = 0;
    const auto played = playAndCapture (*plugin, transport, testBlock, blocksForFourBars);
    EXPECT_GT (countNoteOns (played), 0) << "the click made no pattern";
    for (const auto& e : played)
        if (e.message.isNoteOnOrOff())
            EXPECT_EQ (e.message.getChannel(), 1);

    plugin->releaseResources();
   #endif
}

// On every platform with a desktop (the Windows build runs this under Wine): the plug-in's own window opens
// through the VST3 boundary at its fixed aspect ratio, stays up while the host runs its message loop, and
// closes cleanly.
TEST (EditorWindow, OpensThroughTheBoundaryAndClosesCleanly)
{
    if (! canShowWindows())
        GTEST_SKIP() << "no desktop to show a window on";

    juce::String error;
    auto plugin = loadPlugin (findBundle(), 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;

    for (int round = 0; round < 2; ++round)
    {
        HostWindow host (*plugin);
        ASSERT_TRUE (host.isOpen());
        EXPECT_NE (dynamic_cast<juce::GenericAudioProcessorEditor*> (host.editor.get()), host.editor.get())
            << "the plug-in shows its own window, not a generic one";
        EXPECT_GE (host.editor->getWidth(), 570);
        EXPECT_LE (host.editor->getWidth(), 1596);
        EXPECT_NEAR ((double) host.editor->getWidth() / (double) host.editor->getHeight(), 1140.0 / 772.0, 0.01);
        pumpMessages (300); // timers, first paints
        EXPECT_TRUE (host.isOpen());
    }

    plugin->releaseResources();
}
