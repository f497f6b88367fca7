#include "PluginEditor.h"

using MainView = ZavromelAudioProcessorEditor::MainView;

void MainView::onGenreUserChange()
{
    // The attachment has already moved the genre parameter, so the new genre's defaults apply.
    processor.applyGenreDefaults();
}

void MainView::onBarsChange()
{
    updateBarChips();
    repaint();

    // A change made by the host reaches this combo before the value tree's own copy of the parameter,
    // which updateBarChips reads, has caught up; look again once that notification has finished.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<MainView> (this)]
                                     {
                                         if (safe != nullptr)
                                             safe->updateBarChips();
                                     });
}

void MainView::onOctaveChange()
{
    auto* parameter = processor.apvts.getParameter (zavromel::ParamIDs::baseOctave);

    if (parameter == nullptr)
        return;

    // No selection (index -1) snaps to the lowest octave.
    const float octave = (float) (octaveRow.combo.getSelectedItemIndex() + 1);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (octave));
}
