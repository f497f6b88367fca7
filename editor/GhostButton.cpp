/*
 * Paints a text button as a hand-drawn outline (seed 41) with upper-cased centred text and no
 * fill, the outline turning amber when highlighted.
 */
#include "PluginEditor.h"

#include "EmbeddedFonts.h"
#include "HandDrawn.h"
#include "Palette.h"

using namespace zavromel;
using GhostButton = ZavromelAudioProcessorEditor::MainView::GhostButton;

GhostButton::GhostButton (const juce::String& buttonText) :
    juce::Button (buttonText),
    text (buttonText)
{
}

GhostButton::~GhostButton() = default;

void GhostButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    using namespace palette;

    // Nothing is filled: the backdrop shows through, and a press moves outline and text down a pixel.
    const juce::Rectangle<float> frame { 0.5f, down ? 1.5f : 0.5f,
                                         (float) juce::jmax (getWidth() - 1, 0), (float) juce::jmax (getHeight() - 1, 0) };

    drawRoughRect (g, frame, highlighted ? amber.withAlpha ((juce::uint8) 153) : cream.withAlpha ((juce::uint8) 76), 41, 0.9f);

    g.setColour (cream);
    g.setFont (monoFont (11.5f, 600).withExtraKerningFactor (0.16f));
    // The text is laid out in the same frame as the outline, so it moves down with it on a press.
    g.drawText (text.toUpperCase(), frame, juce::Justification::centred, false);
}
