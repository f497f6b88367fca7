#include "PreviewGeometry.h"

#include <algorithm>

namespace zavromel::preview
{

PitchSpan pitchSpanOf (const std::vector<PatternNote>& notes)
{
    if (notes.empty())
        return {};

    const auto [lowestNote, highestNote] = std::minmax_element (notes.begin(), notes.end(),
                                                                [] (const PatternNote& a, const PatternNote& b)
                                                                { return a.pitch < b.pitch; });

    // Two pitches of headroom below and above, so a one-pitch pattern sits mid-height.
    PitchSpan span;
    span.lowest = std::min (127, lowestNote->pitch) - 2;
    span.range = std::max (1, std::max (0, highestNote->pitch) - span.lowest + 2);
    return span;
}

NoteShape noteShapeOf (const PatternNote& note, PitchSpan span, juce::Rectangle<float> area, int stepsShown)
{
    const float w = area.getWidth();
    const float h = area.getHeight();
    const float steps = (float) std::max (1, stepsShown);

    const float x = area.getX() + (float) note.step * w / steps;
    const float width = std::max (4.0f, w * note.length / steps - 2.0f);
    // Louder notes are taller: 8 px at velocity 0, 19 px at 1.
    const float height = 8.0f + 11.0f * note.velocity;
    // Bottom edges span 8 % .. 70 % of the height from the preview's bottom.
    const float pitchFraction = (float) (note.pitch - span.lowest) / (float) span.range;
    const float top = area.getBottom() - (0.08f + 0.62f * pitchFraction) * h - height;

    return { { x, top, width, height }, note.slide && width > 9.0f };
}

SweepBand sweepBandOf (float phase, juce::Rectangle<float> area)
{
    SweepBand band;
    band.width = 0.3f * area.getWidth();

    // Eases out: fast at first, settling past the right edge.
    const float rest = 1.0f - phase;
    const float eased = 1.0f - rest * rest * rest;
    band.x = area.getX() + (3.7f * eased - 0.3f) * band.width;

    if (phase < 0.12f)
        band.fade = phase / 0.12f;
    else if (phase > 0.88f)
        band.fade = (1.0f - phase) / 0.12f;
    else
        band.fade = 1.0f;

    return band;
}

} // namespace zavromel::preview
