/*
 * Shows the plug-in's editor the way a DAW would: a bare top-level component holds the editor with
 * HostDropArea beneath it, both sized from the editor's own size. scale() relates the editor's
 * real width to its layout width, toScreen uses it to turn layout points into screen points, and
 * waitForDrop runs the message loop until the drop area has received files. The editor is detached
 * and destroyed before the window leaves the desktop.
 */
#include "HostWindow.h"
#include "PluginHost.h"

namespace zavromel::host
{

namespace
{
constexpr int margin = 20;
constexpr float dropAreaHeight = 120.0f; // in the editor's layout pixels
} // namespace

bool HostDropArea::isInterestedInFileDrag (const juce::StringArray&)
{
    return true;
}

// offered collects every file seen across all drags, without duplicates, while dropped keeps each
// drop in arrival order.
void HostDropArea::fileDragEnter (const juce::StringArray& files, int, int)
{
    offered.addArray (files);
    offered.removeDuplicates (false);
    hovering = true;
    repaint();
}

void HostDropArea::fileDragExit (const juce::StringArray&)
{
    hovering = false;
    repaint();
}

void HostDropArea::filesDropped (const juce::StringArray& files, int, int)
{
    dropped.addArray (files);
    hovering = false;
    repaint();
}

void HostDropArea::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff202226));
    g.setColour (hovering ? juce::Colour (0xffffb000) : juce::Colour (0xff5a5e66));
    g.drawRect (getLocalBounds().reduced (6), 2);

    g.setColour (juce::Colour (0xffd8d8d8));
    // Font height is a sixth of the area, clamped to 11..18; a 120-pixel area gives 20, clamped to
    // 18.
    g.setFont ((float) juce::jlimit (11, 18, getHeight() / 6));
    // Shows only the name of the most recently dropped file.
    const auto text = dropped.isEmpty() ? juce::String ("HOST TRACK: drop MIDI here")
                                        : "HOST TRACK: received " + juce::File (dropped[dropped.size() - 1]).getFileName();
    g.drawFittedText (text, getLocalBounds().reduced (16), juce::Justification::centred, 2);
}

HostWindow::HostWindow (juce::AudioPluginInstance& pluginToShow) :
    plugin (pluginToShow)
{
    // The editor is owned here; when the plug-in makes none the constructor stops, and isOpen()
    // reports false.
    editor.reset (plugin.createEditorIfNeeded());
    if (editor == nullptr)
        return;

    // Small screens (xvfb-run's default is 640 x 480) get the editor at half size, at its aspect.
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
    {
        const auto screen = display->userArea;
        // The needed height counts the drop area at the editor's current scale.
        const auto fullHeight = editor->getHeight() + juce::roundToInt (dropAreaHeight * scale());
        if (editor->getWidth() + 2 * margin > screen.getWidth() || fullHeight + 2 * margin > screen.getHeight())
            editor->setSize (570, 386);
    }

    window.setOpaque (true);
    window.addAndMakeVisible (*editor);
    window.addAndMakeVisible (dropArea);
    layOut();
    window.addToDesktop (0);
    window.setVisible (true);
    window.toFront (false);
    // Messages run for half a second to let the window appear, then the layout is redone so the
    // bounds follow any size the editor took meanwhile.
    pumpMessages (500);
    layOut();
}

HostWindow::~HostWindow()
{
    // The editor goes before its window: once a click has focused the embedded view, tearing the
    // window down first can crash in the X embedding's focus handling.
    if (editor != nullptr)
    {
        window.removeChildComponent (editor.get());
        plugin.editorBeingDeleted (editor.get());
        editor.reset();
    }
    // Pending messages run after the editor is gone and before the window leaves the desktop.
    pumpMessages (100);
    window.removeFromDesktop();
}

void HostWindow::layOut()
{
    // layOut needs an editor; the constructor calls it only after the null check.
    const int width = editor->getWidth();
    const int dropHeight = juce::roundToInt (dropAreaHeight * scale());
    editor->setTopLeftPosition (0, 0);
    dropArea.setBounds (0, editor->getHeight(), width, dropHeight);
    window.setBounds (margin, margin, width, editor->getHeight() + dropHeight);
}

float HostWindow::scale() const
{
    // An editor 570 wide gives 570 / 1140 = 0.5; with no editor the scale is 1.
    return editor != nullptr ? (float) editor->getWidth() / editorLayout::width : 1.0f;
}

juce::Point<int> HostWindow::toScreen (juce::Point<float> layoutPoint) const
{
    // Needs an open editor.
    return editor->getScreenPosition() + (layoutPoint * scale()).roundToInt();
}

juce::Rectangle<int> HostWindow::screenBounds() const
{
    return window.getScreenBounds();
}

bool HostWindow::waitForDrop (int timeoutMs)
{
    // Polls every 20 ms, so the wait rounds up to a multiple of 20; a zero timeout checks once
    // without running messages.
    for (int waited = 0; dropArea.dropped.isEmpty() && waited < timeoutMs; waited += 20)
        pumpMessages (20);
    return ! dropArea.dropped.isEmpty();
}

} // namespace zavromel::host
