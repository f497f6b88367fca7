/*
 * Drives real X input and screenshots by running xdotool, ImageMagick or xwd as child processes.
 * runTool is the shared path: it starts a command, keeps this process's message loop turning in 20
 * ms slices so the plug-in handles the events the tool produces, and kills the tool after the
 * timeout. The input functions report only the tool's exit code, so callers check
 * canSendMouseInput first. dragMouse builds one gesture from several commands with pauses between
 * them.
 */
#include "DesktopInput.h"
#include "PluginHost.h"

namespace zavromel::host
{

namespace
{
// Absolute path; canSendMouseInput checks that the file exists.
const juce::String xdotool { "/usr/bin/xdotool" };

bool moveMouse (juce::Point<int> p)
{
    // --sync makes xdotool wait until the pointer has arrived.
    return runTool ({ xdotool, "mousemove", "--sync", juce::String (p.x), juce::String (p.y) });
}
} // namespace

bool canShowWindows()
{
   #if JUCE_LINUX
    // On Linux an empty DISPLAY answers false before the desktop is asked for displays.
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        return false;
   #endif
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

bool canSendMouseInput()
{
   #if JUCE_LINUX
    return canShowWindows() && juce::File (xdotool).existsAsFile();
   #else
    return false;
   #endif
}

bool runTool (const juce::StringArray& commandLine, int timeoutMs)
{
    juce::ChildProcess process;
    // Stream flags 0: the tool's output is not captured.
    if (! process.start (commandLine, 0))
        return false;

    // The wait counts requested pump time, not real time; the default 10000 ms allows up to 500
    // slices.
    for (int waited = 0; process.isRunning() && waited < timeoutMs; waited += 20)
        pumpMessages (20);

    if (process.isRunning())
    {
        process.kill();
        return false;
    }

    return process.getExitCode() == 0;
}

bool clickAt (juce::Point<int> screenPosition)
{
    return runTool ({ xdotool, "mousemove", "--sync", juce::String (screenPosition.x), juce::String (screenPosition.y),
                      "click", "1" });
}

bool typeText (const juce::String& text)
{
    // A pause between keys, as a hand types: the plug-in handles each before the next arrives.
    return runTool ({ xdotool, "type", "--delay", "80", text });
}

bool pressKey (const juce::String& keyName)
{
    return runTool ({ xdotool, "key", keyName });
}

juce::String focusedWindow()
{
    // Not run through runTool, because the output is needed; readAllProcessOutput waits without
    // pumping messages. Empty when the tool cannot start.
    juce::ChildProcess process;
    if (! process.start (juce::StringArray { xdotool, "getwindowfocus", "-f" }))
        return {};
    return process.readAllProcessOutput().trim();
}

bool focusWindow (const juce::String& windowId)
{
    return runTool ({ xdotool, "windowfocus", "--sync", windowId });
}

bool dragMouse (juce::Point<int> from, juce::Point<int> nudge, juce::Point<int> to)
{
    if (! moveMouse (from))
        return false;
    pumpMessages (150);

    bool ok = runTool ({ xdotool, "mousedown", "1" });
    pumpMessages (150);

    // Each step is a separate motion event, pumped through before the next one, as a hand would make them.
    constexpr int steps = 6;
    const auto start = from + nudge;
    for (int i = 0; ok && i <= steps; ++i)
    {
        // Positions for i from 0 to 6 are seven in all, the first at start and the last exactly at
        // to; with start.x 100 and to.x 400, i = 1 gives 150.
        ok = moveMouse (start + (to - start) * i / steps);
        pumpMessages (i == 0 ? 300 : 80);
    }

    pumpMessages (300);
    // The release runs even when a move failed, so the button is not left pressed.
    const bool released = runTool ({ xdotool, "mouseup", "1" });
    pumpMessages (300);
    return ok && released;
}

juce::Image saveScreenshot (const juce::File& file, juce::Rectangle<int> area)
{
    file.getParentDirectory().createDirectory();
    // A picture from an earlier run is removed, so it cannot be loaded back when both tools fail.
    file.deleteFile();

    juce::StringArray crop;
    // Geometry WIDTHxHEIGHT+X+Y, for example "800x600+10+20"; +repage drops the page offset left
    // by the crop.
    if (! area.isEmpty())
        crop.addArray ({ "-crop", juce::String (area.getWidth()) + "x" + juce::String (area.getHeight()) + "+"
                                      + juce::String (area.getX()) + "+" + juce::String (area.getY()),
                         "+repage" });

    juce::StringArray import { "/usr/bin/import", "-window", "root" };
    import.addArray (crop);
    import.add (file.getFullPathName());

    if (! runTool (import))
    {
        // Without ImageMagick's import: the X dump tool, converted.
        juce::StringArray dump { "/bin/sh", "-c", "/usr/bin/xwd -root -silent | /usr/bin/convert xwd:- \"$@\"", "sh" };
        dump.addArray (crop);
        dump.add (file.getFullPathName());
        runTool (dump);
    }

    // Invalid when the file is missing or unreadable.
    return juce::ImageFileFormat::loadFrom (file);
}

} // namespace zavromel::host
