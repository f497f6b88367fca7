#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zavromel
{

// Lays, on every pixel of a rectangle of an opaque (RGB) picture, a solid colour, then a premultiplied
// light picture at an opacity, then a premultiplied picture of what lies over the light, in one pass. The
// arithmetic is the software renderer's own, so the pixels are those a fill and two image copies clipped to
// the rectangle would give. The renderer blends the first pixel of each row's run with one more than the
// opacity and the rest with the opacity itself: runStartsAtLeft says whether the rectangle's left column is
// where its run starts, or whether the run came in from a pixel further left. The two pictures are placed
// by the position of their top-left pixel in the target's pixels and must cover the rectangle.
void composeGlow (juce::Image& target, juce::Rectangle<int> pixels, juce::Colour base,
                  const juce::Image& light, juce::Point<int> lightOrigin, juce::uint8 lightOpacity, bool runStartsAtLeft,
                  const juce::Image& over, juce::Point<int> overOrigin);

} // namespace zavromel
