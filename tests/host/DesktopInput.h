#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zavromel::host
{

// True when windows can really be shown here (an X display on Linux).
bool canShowWindows();

// True when real mouse input can be sent to the display (xdotool on X11).
bool canSendMouseInput();

// Runs a command line to its end while the message loop keeps running, so the plug-in sees its events.
// A command still running after timeoutMs is killed. True when it finished with exit code 0.
bool runTool (const juce::StringArray& commandLine, int timeoutMs = 10000);

// A real left click at a screen position.
bool clickAt (juce::Point<int> screenPosition);

// Real key strokes to the window that has the keyboard focus: typeText types each character of a text,
// pressKey presses one key named as X names it ("Return", "BackSpace").
bool typeText (const juce::String& text);
bool pressKey (const juce::String& keyName);

// The window that has the keyboard focus, as the X server names it (empty when unknown), and a way to hand
// the focus to such a window, as a window manager does when the user switches windows.
juce::String focusedWindow();
bool focusWindow (const juce::String& windowId);

// A real left-button drag: press at `from`, move by `nudge` (the start of the gesture), travel on to `to`
// in a few steps, hold there, release. The button is released whatever happened on the way.
bool dragMouse (juce::Point<int> from, juce::Point<int> nudge, juce::Point<int> to);

// Saves a picture of an area of the screen as the user sees it (the whole screen for an empty area) and
// loads it back; an invalid image when no picture could be taken.
juce::Image saveScreenshot (const juce::File& file, juce::Rectangle<int> area = {});

} // namespace zavromel::host
