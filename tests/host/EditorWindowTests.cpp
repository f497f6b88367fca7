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

// The generate button's centre in the view's layout pixels.
const juce::Point<float> generateButtonCentre { 880.0f + 115.0f, 22.0f + 37.0f };

juce::File outputFile (const juce::String& name)
{
    auto dir = juce::File (ZAVROMEL_TEST_OUTPUT_DIR);
    dir.createDirectory();
    return dir.getChildFile (name);
}

// Runs a command line to its end while the message loop keeps running, so the plug-in sees its events.
bool runTool (const juce::StringArray& commandLine)
{
    juce::ChildProcess process;
    if (! process.start (commandLine, 0))
        return false;

    for (int waited = 0; process.isRunning() && waited < 10000; waited += 20)
        pumpMessages (20);

    return ! process.isRunning() && process.getExitCode() == 0;
}

// A picture of the whole X screen, as the user would see it.
juce::Image screenshot (const juce::String& name)
{
    const auto file = outputFile (name);
    file.deleteFile();
    if (! runTool ({ "/usr/bin/import", "-window", "root", file.getFullPathName() }))
        runTool ({ "/bin/sh", "-c", "/usr/bin/xwd -root -silent | /usr/bin/convert xwd:- \"$0\"", file.getFullPathName() });
    return juce::ImageFileFormat::loadFrom (file);
}

int countNoteOns (const std::vector<CapturedEvent>& events)
{
    return (int) std::count_if (events.begin(), events.end(), [] (const CapturedEvent& e) { return e.message.isNoteOn(); });
}

// A plain top-level window that shows the plug-in's editor the way a DAW does.
struct HostWindow
{
    explicit HostWindow (juce::AudioPluginInstance& pluginToShow) : plugin (pluginToShow)
    {
        editor.reset (plugin.createEditorIfNeeded());
        if (editor == nullptr)
            return;

        window.setOpaque (true);
        window.addAndMakeVisible (*editor);
        window.setBounds (editor->getLocalBounds().withPosition (20, 20));
        window.addToDesktop (0);
        window.setVisible (true);
        window.toFront (false);
        pumpMessages (500);
    }

    ~HostWindow()
    {
        // The editor goes before its window: once a click has focused the embedded view, tearing the
        // window down first can crash in the X embedding's focus handling.
        if (editor != nullptr)
        {
            window.removeChildComponent (editor.get());
            plugin.editorBeingDeleted (editor.get());
            editor.reset();
        }
        pumpMessages (100);
        window.removeFromDesktop();
    }

    juce::AudioPluginInstance& plugin;
    juce::Component window;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace
#endif

// The real window under X: the editor opens through the VST3 boundary, a real mouse click on its
// generate button makes a pattern, and the plug-in then plays it.
TEST (EditorWindow, GenerateClickInTheRealWindowStartsThePattern)
{
   #if ! JUCE_LINUX
    GTEST_SKIP() << "clicks go through xdotool on X11";
   #else
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty()
        || juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no X display";
    if (! juce::File ("/usr/bin/xdotool").existsAsFile())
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
        ASSERT_NE (host.editor, nullptr);
        auto& editor = *host.editor;

        // Small screens (xvfb-run's default is 640 x 480) get a smaller window, at the editor's aspect.
        const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
        if (editor.getRight() + 20 > screen.getWidth() || editor.getBottom() + 20 > screen.getHeight())
        {
            editor.setSize (570, 386);
            host.window.setSize (570, 386);
            pumpMessages (300);
        }

        EXPECT_GE (editor.getWidth(), 570);
        EXPECT_NEAR ((double) editor.getWidth() / (double) editor.getHeight(), 1140.0 / 772.0, 0.01);

        const float scale = (float) editor.getWidth() / 1140.0f;
        const auto click = editor.getScreenPosition() + (generateButtonCentre * scale).roundToInt();

        const auto before = screenshot ("editor_window_before.png");
        ASSERT_TRUE (before.isValid()) << "no screenshot";
        // The plug-in's own window shows the amber generate button where the layout puts it.
        const auto button = before.getPixelAt (click.x, click.y + juce::roundToInt (20.0f * scale));
        EXPECT_GT (button.getRed(), 200) << button.toDisplayString (true);
        EXPECT_GT (button.getGreen(), 150) << button.toDisplayString (true);
        EXPECT_LT (button.getBlue(), 120) << button.toDisplayString (true);

        ASSERT_TRUE (runTool ({ "/usr/bin/xdotool", "mousemove", "--sync", juce::String (click.x), juce::String (click.y), "click", "1" }));
        pumpMessages (800);
        screenshot ("editor_window_after.png");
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
