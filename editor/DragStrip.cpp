/*
 * Draws a dashed, hand-drawn frame around a grip, a caption and an arrow, lit in amber while the
 * mouse is over it, and asks the owning view to start a MIDI drag once a press has moved 4 pixels.
 * The caption is statusText when that is set, otherwise a fixed prompt.
 */
#include "PluginEditor.h"

#include "EmbeddedFonts.h"
#include "HandDrawn.h"
#include "Palette.h"

using namespace zavromel;
using DragStrip = ZavromelAudioProcessorEditor::MainView::DragStrip;

DragStrip::DragStrip (MainView& ownerView) :
    owner (&ownerView)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

DragStrip::~DragStrip() = default;

void DragStrip::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void DragStrip::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void DragStrip::mouseDown (const juce::MouseEvent&)
{
    // Reset at both ends of a press; the flag stays set only from the drag that exported until the
    // release.
    dragging = false;
}

void DragStrip::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

void DragStrip::mouseDrag (const juce::MouseEvent& e)
{
    // One export per press, however long the mouse keeps moving and whether or not it worked.
    if (! dragging && e.getDistanceFromDragStart() >= 4)
    {
        dragging = true;
        if (owner != nullptr)
            owner->startMidiDrag();
    }
}

void DragStrip::paint (juce::Graphics& g)
{
    using namespace palette;

    const float w = (float) juce::jmax (getWidth() - 1, 0);
    const float h = (float) juce::jmax (getHeight() - 1, 0);

    juce::Path dashed;
    const float dashes[] { 4.0f, 3.0f };
    // The rough rectangle (seed 61, wobble of 1 pixel) is cut into 4-pixel dashes with 3-pixel
    // gaps; the dashed stroke comes back as an outline, which is why it is filled rather than
    // stroked.
    juce::PathStrokeType (1.0f).createDashedStroke (dashed, roughRectPath ({ 0.5f, 0.5f, w, h }, 61, 1.0f, 14.0f), dashes, 2);

    if (! dashed.isEmpty())
    {
        g.setColour (hover ? amber.withAlpha ((juce::uint8) 140) : cream.withAlpha ((juce::uint8) 64));
        g.fillPath (dashed);
    }

    const auto font = monoFont (11.5f, 600).withExtraKerningFactor (0.2f);
    const auto caption = statusText.isNotEmpty() ? statusText : juce::String ("DRAG MIDI INTO YOUR DAW");
    const auto arrow = juce::String (juce::CharPointer_UTF8 ("\xe2\x86\x92"));
    const float captionWidth = textWidth (font, caption);
    const float arrowWidth = textWidth (font, arrow);

    g.setColour (hover ? amber : cream);
    g.setFont (font);

    // Grip, caption and arrow as one centred group.
    const float x0 = (w / 2.0f + 0.5f) - (captionWidth + 23.0f + 14.0f + arrowWidth) / 2.0f;
    const float cy = h / 2.0f + 0.5f;

    // A 2-by-4 grid of 2-pixel dots, 5 apart across and 4 apart down; rows start at cy - 7, so the
    // dots span cy - 7 to cy + 7.
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 4; ++row)
            g.fillRect (juce::Rectangle<float> (x0 + 5.0f * (float) column, cy - 7.0f + 4.0f * (float) row, 2.0f, 2.0f));

    const float x1 = x0 + 23.0f;
    // A 4-pixel margin over the measured width leaves the text room to fit its box.
    g.drawText (caption, juce::Rectangle<float> (x1, 0.5f, captionWidth + 4.0f, h), juce::Justification::centredLeft, false);
    g.drawText (arrow, juce::Rectangle<float> (x1 + captionWidth + 14.0f, 0.5f, arrowWidth + 4.0f, h),
                juce::Justification::centredLeft, false);
}
