/*
 * A lock toggle whose state lives outside it, read through the getter and written through the
 * setter. A click flips it and every paint asks the getter again. It is drawn either with a word
 * beside the diamond, right-aligned, or as a small centred diamond.
 */
#include "PluginEditor.h"

#include "EmbeddedFonts.h"
#include "HandDrawn.h"
#include "Palette.h"

using namespace zavromel;
using DiamondLock = ZavromelAudioProcessorEditor::MainView::DiamondLock;

DiamondLock::DiamondLock (std::function<bool()> getter, std::function<void (bool)> setter, bool label, juce::Colour colour) :
    juce::Button ("lock"),
    getLocked (std::move (getter)),
    setLocked (std::move (setter)),
    showLabel (label),
    accent (colour)
{
    // A click flips the lock through the same path as a direct call to toggleLock.
    onClick = [this] { toggleLock(); };
}

DiamondLock::~DiamondLock() = default;

void DiamondLock::toggleLock()
{
    // With no getter the lock counts as free, so a click asks the setter to lock.
    const bool locked = getLocked != nullptr && getLocked();

    if (setLocked != nullptr)
        setLocked (! locked);

    repaint();
}

void DiamondLock::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const bool locked = getLocked != nullptr && getLocked();
    const float w = (float) getWidth();
    const float h = (float) getHeight();

    auto colour = locked ? accent : palette::ash;

    if (highlighted)
        colour = colour.brighter (0.25f);

    if (showLabel)
    {
        const juce::String word = locked ? "LOCKED" : "FREE";
        const auto font = monoFont (9.5f, 500).withExtraKerningFactor (0.08f);
        const float tw = textWidth (font, word);
        // Right-aligns the group, 7 pixels of diamond plus a 5-pixel gap, then the word, 2 pixels
        // in from the edge. For a 40-pixel word in a 100-pixel button, x = 100 − 52 − 2 = 46.
        const float x = w - (tw + 12.0f) - 2.0f;

        drawDiamond (g, { x, h / 2.0f - 3.5f, 7.0f, 7.0f }, locked, colour);

        g.setColour (colour);
        g.setFont (font);
        g.drawText (word, juce::Rectangle<float> (x + 12.0f, 0.0f, tw + 4.0f, h), juce::Justification::centredLeft, false);
    }
    else
    {
        // The knobs' small locks recede while free.
        drawDiamond (g, { (w - 8.0f) / 2.0f, (h - 8.0f) / 2.0f, 8.0f, 8.0f }, locked,
                     locked ? colour : colour.withMultipliedAlpha (0.55f));
    }
}
