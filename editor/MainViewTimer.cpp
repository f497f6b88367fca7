#include "PluginEditor.h"

using MainView = ZavromelAudioProcessorEditor::MainView;

namespace
{
// The clock counts ticks, 1/30 s each, whatever the real interval was.
constexpr float clockStep = 1.0f / 30.0f;
constexpr float flashStep = 5.0f / 48.0f;
constexpr float sweepStep = 5.0f / 78.0f;
constexpr float bounceStep = 1.0f / 6.0f;
constexpr float bounceEnd = 1.2f;
} // namespace

void MainView::timerCallback()
{
    animationClock += (double) clockStep;

    // Several commits between two ticks restart the animations once.
    if (processor.patternChanged.exchange (false))
    {
        strikeFlash = 0.0f;
        forgeSweep = 0.0f;
        buttonBounce = 0.0f;

        refreshSeedText();
        updateBarChips();

        if (seedLock != nullptr)
            seedLock->repaint();
    }

    if (strikeFlash < 1.0f)
        strikeFlash += flashStep;

    if (forgeSweep < 1.0f)
        forgeSweep += sweepStep;

    if (buttonBounce < bounceEnd)
    {
        buttonBounce += bounceStep;
        generateButton.strikePhase = buttonBounce;
        generateButton.repaint();
    }

    // The octave combo has no attachment: follow the parameter without writing it back.
    const int octaveIndex = octaveIndexFromParameter();
    if (octaveRow.combo.getSelectedItemIndex() != octaveIndex)
        octaveRow.combo.setSelectedItemIndex (juce::jlimit (0, 3, octaveIndex), juce::dontSendNotification);

    const int bars = processor.getBarsFromParameter();
    const bool chipsWanted = bars > 1;
    if (barChips[1] != nullptr && barChips[(size_t) (bars - 1)] != nullptr
        && (chipsWanted != barChips[1]->isVisible() || (chipsWanted && ! barChips[(size_t) (bars - 1)]->isVisible())))
        updateBarChips();

    // The glow pulses and the sparks rise even without a new pattern.
    repaint (getPreviewRepaintArea());
}
