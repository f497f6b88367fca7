#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace zavromel
{

// Where a rectangle of a component lands on the physical pixels of the context it is drawn into, for
// pictures kept on that pixel grid. It holds while the component's origin, moved by alignedOrigin, lies on
// a physical pixel: the editor's view sits at the window's origin, and a control passes its position in
// the view.
struct PixelPlacement
{
    // None when the context has no usable scale or the area is empty.
    static std::optional<PixelPlacement> of (juce::Graphics&, juce::Rectangle<int> area, juce::Point<int> alignedOrigin);

    bool operator== (const PixelPlacement&) const noexcept;

    // The picture's pixels that a rectangle in the component's coordinates touches.
    juce::Rectangle<int> pixelsOf (juce::Rectangle<float> area) const noexcept;

    // A picture of the placement's size, cleared.
    juce::Image makeImage (juce::Image::PixelFormat) const;

    // Copies a picture back: on whole-pixel offsets, so a plain copy without resampling.
    void blit (juce::Graphics&, const juce::Image&, float opacity = 1.0f) const;

    float scale = 0.0f;
    juce::Rectangle<int> logicalArea;
    juce::Point<int> origin;
    // The whole physical pixels the area touches, and the mappings from the component's coordinates
    // into a picture of them and back.
    juce::Rectangle<int> physical;
    juce::AffineTransform toImage, fromImage;
};

} // namespace zavromel
