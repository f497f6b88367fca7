/*
 * Button handlers passing generate and randomise-all clicks to the processor.
 */
#include "PluginEditor.h"

using MainView = ZavromelAudioProcessorEditor::MainView;

void MainView::onGenerateClick()
{
    processor.generate();
}

void MainView::onRandomizeAllClick()
{
    processor.randomiseAll();
}
