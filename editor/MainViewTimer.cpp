#include "PluginEditor.h"

using MainView = ZavromelAudioProcessorEditor::MainView;

void MainView::timerCallback()
{
    // Animations and polling of the processor follow with the rest of the view.
}
