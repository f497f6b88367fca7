#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zavromel
{

// A picture of part of a component that stays the same from frame to frame. It is rendered once at
// the physical scale of the context it is drawn into, on the physical pixel grid, and then copied
// pixel for pixel, so it looks exactly as if it had been painted directly. This holds while the
// component's origin, moved by alignedOrigin, lies on a physical pixel: the editor's view sits at the
// window's origin, and a control passes its position in the view.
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
        if (! prepare (g, area, opaque, alignedOrigin))
            return;

        if (needsRendering)
        {
            juce::Graphics layer (image);
            layer.addTransform (toImage);
            paintLayer (layer);
            needsRendering = false;
        }

        blit (g, opacity);
    }

private:
    bool prepare (juce::Graphics&, juce::Rectangle<int> area, bool opaque, juce::Point<int> alignedOrigin);
    void blit (juce::Graphics&, float opacity) const;

    juce::Image image;
    juce::Rectangle<int> logicalArea;
    juce::Point<int> origin;
    float scale = 0.0f;
    juce::AffineTransform toImage, fromImage;
    bool needsRendering = false;
};

} // namespace zavromel
