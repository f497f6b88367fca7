/*
 * Draws a bar's lock chip and flips that bar's lock flag in the processor. The flag is read on
 * each paint, so the chip shows the stored state, not a copy of it.
 */
#include "PluginEditor.h"

#include "EmbeddedFonts.h"
#include "HandDrawn.h"
#include "Palette.h"

using namespace zavromel;
using BarChip = ZavromelAudioProcessorEditor::MainView::BarChip;

namespace
{
// Guards every index into barLocked.
bool isValidBar (int index)
{
    return index >= 0 && index < ZavromelAudioProcessor::numBarLocks;
}
} // namespace

BarChip::BarChip (ZavromelAudioProcessor& owner, int barIndex) :
    juce::Button ("bar" + juce::String (barIndex + 1)),
    processor (&owner),
    index (barIndex)
{
}

BarChip::~BarChip() = default;

void BarChip::toggleBarLock()
{
    // Only the message thread writes these flags, so a load and a store make the flip.
    if (processor != nullptr && isValidBar (index))
    {
        // There is no atomic exchange: a write from another thread between the load and the store
        // would be lost.
        auto& flag = processor->barLocked[(size_t) index];
        flag.store (! flag.load());
    }

    repaint();
}

void BarChip::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    using namespace palette;

    // A missing processor or an index out of range paints as free.
    const bool locked = processor != nullptr && isValidBar (index) && processor->barLocked[(size_t) index].load();
    // Subtracting one and starting at 0.5 keeps the frame half a pixel inside the chip's bounds on
    // every side.
    const float w = (float) juce::jmax (getWidth() - 1, 0);
    const float h = (float) juce::jmax (getHeight() - 1, 0);
    const juce::Rectangle<float> frame { 0.5f, 0.5f, w, h };

    if (locked)
    {
        g.setColour (amber.withAlpha ((juce::uint8) 31));
        g.fillRect (frame);
    }

    // Seeded per bar, so neighbouring chips wobble differently but each stays put.
    drawRoughRect (g, frame,
                   highlighted ? amber.withAlpha ((juce::uint8) 153) : (locked ? amber : cream.withAlpha ((juce::uint8) 56)),
                   (uint32_t) (50 + index), 0.9f);

    const auto f1 = monoFont (10.0f, 600).withExtraKerningFactor (0.18f);
    const auto f2 = monoFont (8.5f, 600).withExtraKerningFactor (0.18f);
    const auto t1 = "BAR " + juce::String (index + 1);
    const juce::String t2 = locked ? "LOCKED" : "FREE";
    const float w1 = textWidth (f1, t1);
    const float w2 = textWidth (f2, t2);
    const auto colour = locked ? amber : mauve;

    // Centres diamond, label and state word as one group: a 15-pixel slot for the diamond, then
    // the label, an 8-pixel gap and the state word. With w = 100, w1 = 30 and w2 = 20, the group
    // is 73 wide, so x0 = 50.5 − 36.5 = 14.
    const float x0 = (w / 2.0f + 0.5f) - (w1 + 15.0f + 8.0f + w2) / 2.0f;
    const float cy = h / 2.0f + 0.5f;

    drawDiamond (g, { x0, cy - 3.5f, 7.0f, 7.0f }, locked, colour);

    const float x1 = x0 + 15.0f;
    g.setColour (colour);
    g.setFont (f1);
    g.drawText (t1, juce::Rectangle<float> (x1, 0.5f, w1 + 4.0f, h), juce::Justification::centredLeft, false);

    // The state word is drawn slightly fainter than the label, in the same colour.
    const float x2 = x1 + w1 + 8.0f;
    g.setColour (colour.withAlpha ((juce::uint8) 191));
    g.setFont (f2);
    g.drawText (t2, juce::Rectangle<float> (x2, 0.5f, w2 + 4.0f, h), juce::Justification::centredLeft, false);
}
