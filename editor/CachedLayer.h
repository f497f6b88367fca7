#pragma once

#include "PixelPlacement.h"

#include <juce_graphics/juce_graphics.h>

namespace zavromel
{

// A picture of part of a component that stays the same from frame to frame. It is rendered once at
// the physical scale of the context it is drawn into, on the physical pixel grid, and then copied
// pixel for pixel, so it looks exactly as if it had been painted directly (see PixelPlacement for
// when the grid lines up).
class CachedLayer
{
public:
    // Forgets the picture: the next draw renders it again.
    void invalidate() noexcept;

    // Forgets the picture and frees its memory.
    void release() noexcept;

    // True while a picture is held that the next draw will copy as it is.
    bool isValid() const noexcept;

    // Draws the layer over area (in the component's coordinates) at the given opacity, first rendering
    // it with paintLayer when it is new, invalidated, or the area, origin or physical scale changed.
    // paintLayer takes a juce::Graphics& in the component's coordinates; it draws unclipped over the
    // whole pixels that area touches, and for an opaque layer it must cover all of them.
    template <typename PaintLayer>
    void draw (juce::Graphics& g, juce::Rectangle<int> area, bool opaque, PaintLayer&& paintLayer, float opacity = 1.0f,
               juce::Point<int> alignedOrigin = {})
    {
        if (const auto* picture = render (g, area, opaque, paintLayer, alignedOrigin))
            placement.blit (g, *picture, opacity);
    }

    // Brings the picture up to date as draw does, without copying it: the picture, whose pixels lie at
    // getPlacement().physical, or null when the context cannot take one.
    template <typename PaintLayer>
    const juce::Image* render (juce::Graphics& g, juce::Rectangle<int> area, bool opaque, PaintLayer&& paintLayer,
                               juce::Point<int> alignedOrigin = {})
    {
        if (! prepare (g, area, opaque, alignedOrigin))
            return nullptr;

        if (needsRendering)
        {
            juce::Graphics layer (image);
            layer.addTransform (placement.toImage);
            paintLayer (layer);
            needsRendering = false;
        }

        return &image;
    }

    const PixelPlacement& getPlacement() const noexcept { return placement; }

private:
    bool prepare (juce::Graphics&, juce::Rectangle<int> area, bool opaque, juce::Point<int> alignedOrigin);

    juce::Image image;
    PixelPlacement placement;
    bool needsRendering = false;
};

} // namespace zavromel
