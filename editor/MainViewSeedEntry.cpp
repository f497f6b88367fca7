#include "PluginEditor.h"

using MainView = ZavromelAudioProcessorEditor::MainView;

void MainView::refreshSeedText()
{
    const auto seed = processor.currentSeed.load();
    seedEntry.setText (seed == 0 ? juce::String() : juce::String (seed), false);
}

void MainView::onSeedReturn()
{
    // At most ten digits are accepted, so this cannot overflow; an empty entry reads as 0.
    const juce::int64 typed = seedEntry.getText().getLargeIntValue();

    if (typed < 1 || typed > 4294967295LL)
    {
        refreshSeedText();
    }
    else
    {
        // Recalling a seed locks it, so later Generate clicks keep making this pattern.
        processor.setSeed ((uint32_t) typed);
        processor.setLock ("seed", true);

        if (seedLock != nullptr)
            seedLock->repaint();

        processor.generate();
    }

    // Losing the focus shows the processor's seed again (onSeedFocusLost).
    seedEntry.giveAwayKeyboardFocus();
}

void MainView::onSeedFocusLost()
{
    refreshSeedText();
}
