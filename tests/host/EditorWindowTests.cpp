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

// The plug-in's seed, the seed its pattern was made from (0: none) and the seed's lock, as its saved state tells them.
struct SavedSeeds
{
    juce::int64 seed = 0, patternSeed = 0;
    bool seedLocked = false;
};

SavedSeeds savedSeeds (juce::AudioPluginInstance& plugin)
{
    const auto block = getPluginOwnState (plugin);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    if (xml == nullptr)
        return {};

    SavedSeeds seeds;
    seeds.seed = xml->getStringAttribute ("seed").getLargeIntValue();
    seeds.seedLocked = xml->getBoolAttribute ("lock_seed");
    if (const auto* pattern = xml->getChildByName ("PATTERN"))
        seeds.patternSeed = pattern->getStringAttribute ("patternSeed").getLargeIntValue();
    return seeds;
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

// Digits typed into the seed entry last until Return or a press anywhere else in the window. Typed and then
// dropped by a real click on the pattern preview, which never takes the keyboard focus, a Return does not
// recall them; clicking back into the entry selects what it shows, so typing 5 and Return recalls seed 5.
TEST (EditorWindow, AClickOnThePreviewDropsTypedSeedDigits)
{
   #if ! JUCE_LINUX
    GTEST_SKIP() << "clicks and keys go through xdotool on X11";
   #else
    if (! canShowWindows())
        GTEST_SKIP() << "no X display";
    if (! canSendMouseInput())
        GTEST_SKIP() << "xdotool is not installed";

    juce::String error;
    auto plugin = loadPlugin (findBundle(), testRate, testBlock, error);
    ASSERT_NE (plugin, nullptr) << error;

    {
        HostWindow host (*plugin);
        ASSERT_TRUE (host.isOpen());
        const auto entry = host.toScreen (editorLayout::seedEntry.getCentre());
        const auto preview = host.toScreen (editorLayout::preview.getCentre());

        ASSERT_TRUE (clickAt (entry));
        pumpMessages (300);
        ASSERT_TRUE (typeText ("777"));
        pumpMessages (300);
        ASSERT_TRUE (clickAt (preview));
        pumpMessages (300);
        ASSERT_TRUE (pressKey ("Return"));
        pumpMessages (300);
        EXPECT_EQ (savedSeeds (*plugin).seed, 0) << "the dropped digits were recalled";

        ASSERT_TRUE (clickAt (entry));
        pumpMessages (300);
        ASSERT_TRUE (typeText ("5"));
        ASSERT_TRUE (pressKey ("Return"));
        pumpMessages (500);
        saveScreenshot (outputFile ("editor_window_seed_recalled.png"));
    }

    const auto seeds = savedSeeds (*plugin);
    EXPECT_EQ (seeds.seed, 5);
    EXPECT_EQ (seeds.patternSeed, 5);
    plugin->releaseResources();
   #endif
}

// The plug-in sees its window lose the keyboard focus when the host gives it to one of its own windows, and
// typed digits go then as well. When the window gets the focus back from the window manager, the framework
// gives it back to the entry, where a Return recalls the seed shown, not the digits typed before; when it gets
// it back through a click on the preview, that click has ended the edit and the Return reaches no entry.
TEST (EditorWindow, LosingTheKeyboardFocusToTheHostDropsTypedSeedDigits)
{
   #if ! JUCE_LINUX
    GTEST_SKIP() << "clicks and keys go through xdotool on X11";
   #else
    if (! canShowWindows())
        GTEST_SKIP() << "no X display";
    if (! canSendMouseInput())
        GTEST_SKIP() << "xdotool is not installed";

    for (const bool backByClick : { false, true })
    {
        SCOPED_TRACE (backByClick ? "focus back through a click on the preview" : "focus back from the window manager");

        juce::String error;
        auto plugin = loadPlugin (findBundle(), testRate, testBlock, error);
        ASSERT_NE (plugin, nullptr) << error;

        SavedSeeds generated;
        {
            HostWindow host (*plugin);
            ASSERT_TRUE (host.isOpen());

            ASSERT_TRUE (clickAt (host.toScreen (editorLayout::generateButtonCentre)));
            pumpMessages (500);
            generated = savedSeeds (*plugin);
            ASSERT_NE (generated.seed, 0);
            ASSERT_FALSE (generated.seedLocked);

            ASSERT_TRUE (clickAt (host.toScreen (editorLayout::seedEntry.getCentre())));
            pumpMessages (300);
            const auto pluginWindow = focusedWindow();
            ASSERT_TRUE (typeText ("777"));
            pumpMessages (300);

            juce::Component hostPanel;
            hostPanel.setWantsKeyboardFocus (true);
            hostPanel.setBounds (host.screenBounds().getRight() + 20, host.screenBounds().getY(), 200, 100);
            hostPanel.addToDesktop (0);
            hostPanel.setVisible (true);
            pumpMessages (300);
            hostPanel.grabKeyboardFocus();
            pumpMessages (300);
            ASSERT_TRUE (hostPanel.hasKeyboardFocus (false));

            if (backByClick)
                ASSERT_TRUE (clickAt (host.toScreen (editorLayout::preview.getCentre())));
            else
                ASSERT_TRUE (focusWindow (pluginWindow));

            pumpMessages (300);
            ASSERT_TRUE (pressKey ("Return"));
            pumpMessages (500);
        }

        const auto seeds = savedSeeds (*plugin);
        EXPECT_EQ (seeds.seedLocked, ! backByClick) << "a Return in the entry recalls and locks the seed";
        EXPECT_EQ (seeds.seed, generated.seed);
        EXPECT_EQ (seeds.patternSeed, generated.seed);
        plugin->releaseResources();
    }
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
