#include "PluginEditor.h"

using MainView = ZavromelAudioProcessorEditor::MainView;

void MainView::startMidiDrag()
{
    // Nothing to drag: no file, no message.
    if (! processor.hasPattern())
        return;

    const auto path = processor.exportMidiFile();

    // Only an existing file is handed over; an empty or odd path counts as a failed write.
    if (juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
    {
        dragStrip.statusText = {};
        performExternalDragDropOfFiles ({ path }, false, &dragStrip);
    }
    else
    {
        dragStrip.statusText = "(!) COULD NOT WRITE THE MIDI FILE";
    }

    dragStrip.repaint();
}
