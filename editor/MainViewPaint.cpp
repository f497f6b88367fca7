#include "PluginEditor.h"

using MainView = ZavromelAudioProcessorEditor::MainView;

void MainView::paint (juce::Graphics&)
{
    // Backdrop, header, captions, preview and footer are painted with the rest of the view.
}
