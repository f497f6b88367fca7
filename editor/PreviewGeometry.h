#pragma once

#include "PatternNote.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Where the pattern preview puts its notes and its sweep band. Kept apart from the painting so the
// shapes can be checked without rendering.
namespace zavromel::preview
{

// The pitch span the preview's height maps: every note of the copy counts, drawn or not.
struct PitchSpan
{
    int lowest = 0; // two below the lowest pitch
    int range = 1;  // at least 1
};

PitchSpan pitchSpanOf (const std::vector<PatternNote>& notes);

// One note's bar in view coordinates. A slide note wider than 9 px gets a 7-px pointed right end.
struct NoteShape
{
    juce::Rectangle<float> body;
    bool pointed = false;
};

// area: the preview's rectangle; stepsShown: 16 x the bars the preview's time axis shows.
NoteShape noteShapeOf (const PatternNote& note, PitchSpan span, juce::Rectangle<float> area, int stepsShown);

// The light band that sweeps across after a new pattern, for a phase 0..1: its left edge, its width
// and the strength of its colours (ramping in and out over the first and last 12 %).
struct SweepBand
{
    float x = 0.0f;
    float width = 0.0f;
    float fade = 0.0f;
};

SweepBand sweepBandOf (float phase, juce::Rectangle<float> area);

} // namespace zavromel::preview
