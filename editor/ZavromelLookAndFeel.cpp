/*
 * Draws combo boxes, popup menus and rotary sliders: the constructor fills the colour table from
 * the palette, and the overrides draw with those colours or with palette colours directly. A combo
 * box gets a flat fill, a rough outline and a chevron, and its label is inset to clear the
 * chevron. A rotary slider gets a faint full track, a glowing value arc, a shaded body and a
 * two-layer pointer, all scaled to the smaller side of its bounds.
 */
#include "ZavromelLookAndFeel.h"

#include "EmbeddedFonts.h"
#include "HandDrawn.h"
#include "Palette.h"

#include <cmath>

using namespace zavromel;

namespace
{
    juce::PathStrokeType thinStroke (float width)
    {
        // Mitered joins and butt caps keep the thin strokes square-ended, unlike the rounded glow
        // stroke under the value arc.
        return { width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
    }

    juce::Path arc (float cx, float cy, float radius, float from, float to)
    {
        juce::Path path;
        // Angles are radians clockwise from twelve o'clock; true starts a new subpath, so the path
        // holds only this arc.
        path.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, true);
        return path;
    }
} // namespace

ZavromelLookAndFeel::ZavromelLookAndFeel()
{
    using namespace palette;

    setColour (juce::ComboBox::backgroundColourId, ink);
    setColour (juce::ComboBox::textColourId, cream);
    // Alpha bytes are out of 255: 46 is about 18 % opacity.
    setColour (juce::ComboBox::outlineColourId, cream.withAlpha ((juce::uint8) 46));
    setColour (juce::ComboBox::arrowColourId, mauve);
    setColour (juce::PopupMenu::backgroundColourId, ink);
    setColour (juce::PopupMenu::textColourId, cream);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, pink.withAlpha ((juce::uint8) 64));
    setColour (juce::PopupMenu::highlightedTextColourId, cream);
    setColour (juce::TextEditor::backgroundColourId, ink);
    setColour (juce::TextEditor::textColourId, cream);
    setColour (juce::TextEditor::outlineColourId, cream.withAlpha ((juce::uint8) 46));
    setColour (juce::TextEditor::focusedOutlineColourId, amber.withAlpha ((juce::uint8) 140));
    setColour (juce::TextEditor::highlightColourId, pink.withAlpha ((juce::uint8) 89));
    setColour (juce::CaretComponent::caretColourId, amber);
    setColour (juce::TextButton::buttonColourId, ink);
    setColour (juce::TextButton::textColourOnId, cream);
    setColour (juce::TextButton::textColourOffId, mauve);
}

void ZavromelLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                        juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);

    // Seeded by the size, so the outline stays put across repaints.
    drawRoughRect (g, { 0.5f, 0.5f, (float) juce::jmax (0, width - 1), (float) juce::jmax (0, height - 1) },
                   box.findColour (juce::ComboBox::outlineColourId),
                   (uint32_t) (3 * width + height + 950), 0.8f);

    // The chevron is centred 14 px from the right edge, 7 px wide and 4 px tall.
    const float x = (float) width - 14.0f;
    const float cy = (float) height * 0.5f;

    juce::Path chevron;
    chevron.startNewSubPath (x - 3.5f, cy - 2.0f);
    chevron.lineTo (x, cy + 2.0f);
    chevron.lineTo (x + 3.5f, cy - 2.0f);

    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.strokePath (chevron, thinStroke (1.2f));
}

juce::Font ZavromelLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return monoFont (12.0f, 500).withExtraKerningFactor (0.04f);
}

void ZavromelLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Ten px of left padding, and the label ends at width - 14, where the chevron is centred; 1 px
    // top and bottom keeps the text off the outline.
    label.setBounds (10, 1, box.getWidth() - 24, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

void ZavromelLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // The fill and the 1-px border come straight from the palette, not from the menu's colour ids.
    g.fillAll (palette::ink);
    g.setColour (palette::cream.withAlpha ((juce::uint8) 36));
    g.drawRect (0, 0, width, height, 1);
}

juce::Font ZavromelLookAndFeel::getPopupMenuFont()
{
    return monoFont (12.0f, 500).withExtraKerningFactor (0.04f);
}

void ZavromelLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    using namespace palette;

    const float size = (float) juce::jmin (width, height);
    // The drawing is a square of the smaller side centred in the bounds; 56 x 40 at x = 0 gives
    // size 40 and left 8.
    const float left = (float) x + ((float) width - size) * 0.5f;
    const float top = (float) y + ((float) height - size) * 0.5f;
    const float radius = size * 0.5f;
    const float cx = left + radius;
    const float cy = top + radius;

    // Each knob sets its own accent; the parents' colours must not leak in.
    const auto accent = slider.findColour (juce::Slider::rotarySliderFillColourId, false);
    // sliderPos runs 0..1 over the rotary span; with TLKnob's 1.25 pi .. 2.75 pi, sliderPos 0.5
    // gives 2 pi, pointing straight up.
    const float toAngle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    g.setColour (cream.withAlpha ((juce::uint8) 26));
    g.strokePath (arc (cx, cy, radius - 2.0f, rotaryStartAngle, rotaryEndAngle), thinStroke (4.0f));

    // Below 0.004 the value arc is not drawn, so a knob at its minimum shows only the track.
    if (sliderPos > 0.004f)
    {
        const auto valueArc = arc (cx, cy, radius - 2.0f, rotaryStartAngle, toAngle);
        g.setColour (accent.withAlpha ((juce::uint8) 71));
        // A wide translucent rounded stroke under the 4-px stroke gives the value arc its glow.
        g.strokePath (valueArc, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (accent);
        g.strokePath (valueArc, thinStroke (4.0f));
    }

    // The body is 78 % of the size, inset 11 % on each side, inside the track whose centre line
    // lies 2 px in from the edge.
    const float bodyLeft = left + 0.11f * size;
    const float bodyTop = top + 0.11f * size;
    const float s = juce::jmax (0.0f, 0.78f * size);
    const juce::Rectangle<float> body { bodyLeft, bodyTop, s, s };

    // A radial gradient centred a third of the way down the body, lightest there and darkest at
    // the body's lower edge.
    juce::ColourGradient shade (juce::Colour (0xff24211d), cx, bodyTop + 0.32f * s,
                                juce::Colour (0xff0c0a09), cx, bodyTop + s, true);
    shade.addColour (0.62, juce::Colour (0xff131110));
    g.setGradientFill (shade);
    g.fillEllipse (body);

    g.setColour (cream.withAlpha ((juce::uint8) 36));
    g.drawEllipse (body, 1.0f);

    g.setColour (cream.withAlpha ((juce::uint8) 15));
    // A faint highlight along the body's upper rim, from -0.7 to 0.7 rad around twelve o'clock,
    // 1.5 px inside the outline.
    g.strokePath (arc (cx, cy, s * 0.5f - 1.5f, -0.7f, 0.7f), thinStroke (1.0f));

    const float r = s * 0.5f;
    const float sinA = std::sin (toAngle);
    const float cosA = std::cos (toAngle);
    // The pointer runs from 14 % to 82 % of the body radius along toAngle; sin gives x and minus
    // cos gives y because the angles are clockwise from straight up.
    const juce::Line<float> pointer { cx + 0.14f * r * sinA, cy - 0.14f * r * cosA,
                                      cx + 0.82f * r * sinA, cy - 0.82f * r * cosA };

    // A wide translucent line under a 2-px line gives the pointer the same glow as the value arc.
    g.setColour (accent.withAlpha ((juce::uint8) 89));
    g.drawLine (pointer, 4.0f);
    g.setColour (accent);
    g.drawLine (pointer, 2.0f);
}
