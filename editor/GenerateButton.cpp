/*
 * Paints the generate button as an amber slab with a three-ring glow, an icon-and-title label and
 * a small subtitle, all shifted down by a press offset taken from the held state or from
 * strikePhase.
 */
#include "PluginEditor.h"

#include "EmbeddedFonts.h"
#include "Palette.h"

using namespace zavromel;
using GenerateButton = ZavromelAudioProcessorEditor::MainView::GenerateButton;

GenerateButton::GenerateButton() :
    juce::Button ("generate")
{
}

GenerateButton::~GenerateButton() = default;

void GenerateButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    using namespace palette;

    // Press offset: 2 while held; after a new pattern it rises to 2 over the first 0.3 of the phase
    // and falls back to 0 at 1.
    float d = 0.0f;

    // Worked numbers: a strikePhase of 0.15 gives 1, 0.3 gives the peak of 2, and 0.65 gives 1
    // again; any phase of 1 or more leaves 0.
    if (down)
        d = 2.0f;
    else if (strikePhase < 0.3f)
        d = 2.0f * strikePhase / 0.3f;
    else if (strikePhase < 1.0f)
        d = 2.0f * (1.0f - strikePhase) / 0.7f;

    const float y = 10.0f + d;
    const float bw = (float) juce::jmax (getWidth() - 20, 0);
    const float bh = (float) juce::jmax (getHeight() - 20, 0);
    const juce::Rectangle<float> body { 10.0f, y, bw, bh };

    const juce::uint8 glowAlpha[] { 26, 18, 10 };

    for (int i = 0; i < 3; ++i)
    {
        // The rings grow by 2, 5 and 8 pixels with fading alpha; the 10-pixel inset of the body
        // keeps even the widest one, pressed down 2, inside the component.
        const float grow = (float) (3 * i + 2);
        g.setColour (amber.withAlpha (glowAlpha[i]));
        g.drawRect (juce::Rectangle<float> (10.0f - grow, y - grow,
                                            juce::jmax (bw + 2.0f * grow, 0.0f), juce::jmax (bh + 2.0f * grow, 0.0f)),
                    2.0f);
    }

    g.setColour (highlighted ? amber.brighter (0.08f) : amber);
    g.fillRect (body);

    g.setColour (bronze);
    g.drawRect (body, 1.0f);

    // A dark line along the bottom edge shows only while the body sits more than half a pixel
    // down.
    if (d > 0.5f)
    {
        g.setColour (night.withAlpha ((juce::uint8) 153));
        g.fillRect (juce::Rectangle<float> (10.0f, y + bh - 1.0f, bw, 1.0f));
    }

    g.setColour (soot);
    g.setFont (monoFont (14.0f, 700).withExtraKerningFactor (0.18f));
    // The title sits 4 pixels above centre, leaving the bottom strip of the body to the subtitle.
    g.drawText (juce::String (juce::CharPointer_UTF8 ("\xe2\x9a\x92 GENERATE")),
                juce::Rectangle<float> (10.0f, y - 4.0f, bw, bh), juce::Justification::centred, false);

    g.setColour (soot.withAlpha ((juce::uint8) 191));
    g.setFont (monoFont (7.5f, 600).withExtraKerningFactor (0.3f));
    g.drawText ("STRIKE NEW PATTERN", juce::Rectangle<float> (10.0f, y + bh - 14.0f, bw, 14.0f),
                juce::Justification::centredTop, false);
}
