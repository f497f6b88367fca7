#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// Hand-drawn outlines: polylines nudged sideways by smooth noise. Each is a pure function of its
// geometry and seed, so it looks the same on every repaint.
namespace zavromel
{

// Smooth value noise in -1..1 over the integer lattice, hashed from the seed.
float valueNoise (uint32_t seed, float x);

// Closed outline of rect; corners stay exact, the points between them wobble by up to amplitude.
juce::Path roughRectPath (juce::Rectangle<float> rect, uint32_t seed, float amplitude, float segmentLength);

// Strokes roughRectPath (rect, seed, amplitude, 14) one pixel wide.
void drawRoughRect (juce::Graphics& g, juce::Rectangle<float> rect, juce::Colour colour, uint32_t seed, float amplitude);

// Open wobbly line; both ends are displaced too.
juce::Path roughLinePath (juce::Point<float> from, juce::Point<float> to, float amplitude, float segmentLength);

void drawDiamond (juce::Graphics& g, juce::Rectangle<float> rect, bool filled, juce::Colour colour);

// A 3.2-turn spiral inside a ring of fourteen sawtooth teeth.
void drawSpiralEmblem (juce::Graphics& g, float centreX, float centreY, float radius, juce::Colour colour);

} // namespace zavromel
