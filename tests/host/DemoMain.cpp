// Loads the installed Zavromel bundle the way a DAW does and walks the whole road a user takes: open the
// window, generate with a click, play the transport, drag the pattern out as a MIDI file, take a picture.

#include "DemoMain.h"
#include "DesktopInput.h"
#include "HostWindow.h"
#include "MidiNotes.h"
#include "PluginHost.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

using namespace zavromel::host;

namespace
{
// Sample rate and block size for loading and for playback; at 48000 Hz and 120 BPM one quarter
// note lasts 24000 samples.
constexpr double demoRate = 48000.0;
constexpr int demoBlock = 512;
constexpr double demoBpm = 120.0;
// Seed put into a seed-only state when no real click on the generate button can be made.
constexpr juce::uint32 fallbackSeed = 20240;
// Limit for the whole demo, counted by the Watchdog that runDemo creates first.
constexpr int timeLimitSeconds = 120;

// Ends the process with a message if the demo has not finished in time: it must never hang.
class Watchdog final : private juce::Thread
{
public:
    // The thread starts at once, so the time limit covers everything done while this object lives.
    explicit Watchdog (int secondsToWait) :
        juce::Thread ("demo watchdog"),
        seconds (secondsToWait)
    {
        startThread();
    }

    // Signalling first makes the wait in run return true, so the thread ends without exiting the
    // process; stopThread then waits up to 2 s for it.
    ~Watchdog() override
    {
        finished.signal();
        stopThread (2000);
    }

private:
    // wait returns false only when the time runs out. stdout is flushed so the steps printed so
    // far appear before the error, and _Exit ends the process without running destructors or exit
    // handlers, which a hung main thread could block.
    void run() override
    {
        if (! finished.wait (seconds * 1000))
        {
            std::cout << std::flush;
            std::cerr << "FAILED: no result after " << seconds << " s, giving up" << std::endl;
            std::_Exit (124);
        }
    }

    juce::WaitableEvent finished;
    const int seconds;
};

void step (int number, const juce::String& text)
{
    std::cout << number << ". " << text << std::endl;
}

// Adds a newline only when the text lacks one, so multi-line text that already ends in one gets no
// blank line.
void detail (const juce::String& text)
{
    std::cout << text << (text.endsWithChar ('\n') ? "" : "\n") << std::flush;
}

// Flushes stdout before writing to stderr so both keep their order on a shared terminal; returning
// 1 lets callers write return fail (...).
int fail (const juce::String& text)
{
    std::cout << std::flush;
    std::cerr << "FAILED: " << text << std::endl;
    return 1;
}

// The name is cut to 32 characters.
juce::String parameterText (juce::AudioPluginInstance& plugin, int index)
{
    auto* p = plugin.getParameters()[index];
    return p->getName (32) + ": " + p->getCurrentValueAsText();
}

// The seed the plug-in keeps in its own state, and whether that state holds a pattern.
juce::String seedAndPattern (juce::AudioPluginInstance& plugin, bool& hasPattern)
{
    // Reads the plug-in's own state as binary XML; "?" comes back when the state does not parse or
    // has no seed attribute, and hasPattern is false when it does not parse.
    const auto block = getPluginOwnState (plugin);
    const auto root = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    hasPattern = root != nullptr && root->getChildByName ("PATTERN") != nullptr;
    return root != nullptr ? root->getStringAttribute ("seed", "?") : juce::String ("?");
}

// Only files directly in the folder, not in subfolders.
juce::Array<juce::File> midiFilesIn (const juce::File& folder)
{
    return folder.findChildFiles (juce::File::findFiles, false, "*.mid");
}

// Compares in order. Ticks may differ by one because playback places a note on whole samples and
// the file on whole ticks: ticks 96 and 97 match, 96 and 98 do not.
bool sameNotes (const std::vector<MidiNote>& a, const std::vector<MidiNote>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].pitch != b[i].pitch || a[i].velocity != b[i].velocity || std::abs (a[i].tick - b[i].tick) > 1)
            return false;
    return true;
}

int runDemoSteps (const juce::File& bundle)
{
    juce::String error;
    juce::PluginDescription description;
    auto plugin = loadPlugin (bundle, demoRate, demoBlock, error, &description);
    if (plugin == nullptr)
        return fail ("could not load " + bundle.getFullPathName() + ": " + error);

    step (1, "Loaded " + description.name + " " + description.version + " by " + description.manufacturerName + " ("
                 + description.pluginFormatName + ") from " + bundle.getFullPathName());
    detail ("   " + parameterText (*plugin, 0) + " | " + parameterText (*plugin, 1) + " | " + parameterText (*plugin, 2) + " | "
            + parameterText (*plugin, 3) + " | " + parameterText (*plugin, 4));

    // The bar count comes from parameter 3's text, kept within 1 to 8: "2" gives 2, and text that
    // is no number gives 0, raised to 1.
    const int bars = juce::jlimit (1, 8, plugin->getParameters()[3]->getCurrentValueAsText().getIntValue());
    // Sixteen steps per bar, so two bars span 32 * ticksPerStep ticks.
    const int loopTicks = bars * 16 * ticksPerStep;

    std::unique_ptr<HostWindow> host;
    if (canShowWindows())
        host = std::make_unique<HostWindow> (*plugin);

    // A window that did not open is dropped, so every later step sees only host == nullptr.
    if (host == nullptr || ! host->isOpen())
    {
        step (2, "Window: no display to show the editor on (run the demo under xvfb-run, as .ci/demo does)");
        host.reset();
    }
    else
    {
        const auto area = host->editor->getScreenBounds();
        step (2, "Window: editor open at " + juce::String (area.getWidth()) + " x " + juce::String (area.getHeight())
                     + " in the host's window, host drop area below it");
    }

    bool hasPattern = false;
    // A real click needs both the window and xdotool. The 500 ms pump lets the plug-in handle the
    // click before its state is read back.
    if (host != nullptr && canSendMouseInput())
    {
        const auto button = host->toScreen (editorLayout::generateButtonCentre);
        if (! clickAt (button))
            return fail ("could not click the generate button with xdotool");
        pumpMessages (500);

        const auto seed = seedAndPattern (*plugin, hasPattern);
        if (! hasPattern)
            return fail ("the click on the generate button made no pattern");
        step (3, "Generate: clicked the generate button at screen (" + juce::String (button.x) + ", " + juce::String (button.y)
                     + "): new pattern, seed " + seed);
    }
    else
    {
        // Without a click, a state holding only a seed is loaded; hasPattern is read back but not
        // checked here.
        setPluginOwnState (*plugin, seedOnlyState (fallbackSeed));
        const auto seed = seedAndPattern (*plugin, hasPattern);
        step (3, "Generate: " + juce::String (host == nullptr ? "no window" : "no xdotool") + " for a real click, so a saved state with seed "
                     + seed + " re-creates a pattern instead");
    }

    TransportPlayHead transport;
    transport.sampleRate = demoRate;
    transport.bpm = demoBpm;
    // Ticks to quarters to seconds to samples: a loop of 8 quarters at 120 BPM is 4 s, 192000
    // samples, and exactly 375 blocks of 512. ceil adds a block for any remainder, so the loop's
    // end is always played.
    const double loopSamples = loopTicks / (double) ticksPerQuarter * 60.0 / demoBpm * demoRate;
    const auto captured = playAndCapture (*plugin, transport, demoBlock, (int) std::ceil (loopSamples / demoBlock));
    const auto played = noteOnsInTicks (captured, demoRate, demoBpm, loopTicks);
    if (played.empty())
        return fail ("the transport played no notes");

    step (4, "Transport: one loop of " + juce::String (bars) + " bars at " + juce::String (demoBpm, 0) + " BPM plays "
                 + juce::String ((int) played.size()) + " notes (bar:step pitch velocity):");
    detail (describeNotes (played, 6, "   "));

    // Exit code 2 tells an incomplete run apart from a failure (1) and full success (0).
    if (host == nullptr || ! canSendMouseInput())
    {
        step (5, "Drag-out: needs the window and real mouse input, not possible here");
        step (6, "Screenshot: needs the window, not possible here");
        plugin->releaseResources();
        std::cout << "Incomplete: the drag-out and the screenshot need an X display and xdotool." << std::endl;
        return 2;
    }

    // The plug-in writes where a user finds it: Documents/Zavromel in the real home folder.
    const auto exportFolder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Zavromel");
    // Files already in the folder are recorded first, so exports from earlier runs are not taken
    // for this drag's file.
    const auto before = midiFilesIn (exportFolder);

    // Twelve layout pixels scaled to the window and rounded up, sideways only; at scale 1.5 this
    // is 18 px.
    const auto nudge = juce::Point<int> (juce::roundToInt (std::ceil (12.0f * host->scale())), 0);
    const bool dragged = dragMouse (host->toScreen (editorLayout::dragStrip.getCentre()), nudge,
                                    host->dropArea.getScreenBounds().getCentre());
    // The && skips the wait when the drag itself failed.
    const bool received = dragged && host->waitForDrop (5000);

    juce::Array<juce::File> added;
    for (const auto& f : midiFilesIn (exportFolder))
        if (! before.contains (f))
            added.add (f);

    if (! dragged)
        return fail ("could not drag with xdotool");
    // Zero new files and more than one both fail.
    if (added.size() != 1)
        return fail ("the drag wrote " + juce::String (added.size()) + " new MIDI files into " + exportFolder.getFullPathName()
                     + ", expected one");
    const auto file = added[0];
    // The host's first dropped path must be exactly the new file's full path.
    if (! received || host->dropArea.dropped[0] != file.getFullPathName())
        return fail ("the file was written but the host received no drop of it (" + host->dropArea.dropped.joinIntoString (", ")
                     + ")");

    step (5, "Drag-out: dragged the strip into the host's drop area; the plug-in wrote and the host received");
    detail ("   " + file.getFullPathName());

    const auto contents = readMidiFile (file);
    if (! contents.readOk)
        return fail ("JUCE cannot read the MIDI file back");
    if (! sameNotes (contents.notes, played))
        return fail ("the file's notes differ from the played ones:\n" + describeNotes (contents.notes, 6, "   "));

    // Integer division turns the end tick into whole bars.
    detail ("   read back: format " + juce::String (contents.format) + ", " + juce::String (contents.ticksPerQuarter)
            + " ticks per quarter, " + juce::String (contents.bpm, 0) + " BPM, " + juce::String (contents.endTick / (16 * ticksPerStep))
            + " bars, " + juce::String ((int) contents.notes.size()) + " notes, the same as played:");
    detail (describeNotes (contents.notes, 6, "   "));

    const auto picture = juce::File (ZAVROMEL_TEST_OUTPUT_DIR).getChildFile ("demo_window.png");
    // The picture covers only the host window's area on screen.
    if (! saveScreenshot (picture, host->screenBounds()).isValid())
        return fail ("no screenshot (needs ImageMagick's import or xwd and convert)");
    step (6, "Screenshot of the window: " + picture.getFullPathName());

    // The window and editor go before the plug-in's resources are released.
    host.reset();
    plugin->releaseResources();
    std::cout << "Done: every step worked." << std::endl;
    return 0;
}
} // namespace

int zavromel::host::runDemo (const juce::String& bundlePath)
{
    Watchdog watchdog (timeLimitSeconds);

    // A relative path is taken from the working directory; an empty one selects
    // .vst3/Zavromel.vst3 in the home folder.
    const juce::File bundle = bundlePath.isNotEmpty()
                                  ? juce::File::getCurrentWorkingDirectory().getChildFile (bundlePath)
                                  : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".vst3/Zavromel.vst3");
    return runDemoSteps (bundle);
}
