#include "PluginEditor.h"

using MainView = ZavromelAudioProcessorEditor::MainView;

void MainView::resized()
{
    // Laid out with the rest of the view's layout.
}

void MainView::updateBarChips()
{
    const int bars = processor.getBarsFromParameter();

    // A one-bar pattern shows no chips.
    for (int i = 0; i < (int) barChips.size(); ++i)
        if (barChips[(size_t) i] != nullptr)
            barChips[(size_t) i]->setVisible (bars >= 2 && i < bars);

    if (chipRowArea.getWidth() <= 0 || chipRowArea.getHeight() <= 0 || bars < 2)
        return;

    const int chipWidth = (chipRowArea.getWidth() - 8 * bars + 8) / bars;

    for (int i = 0; i < juce::jmin (bars, (int) barChips.size()); ++i)
        if (barChips[(size_t) i] != nullptr)
            barChips[(size_t) i]->setBounds (chipRowArea.getX() + i * (chipWidth + 8), chipRowArea.getY(),
                                             chipWidth, chipRowArea.getHeight());
}
