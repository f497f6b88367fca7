/*
 * Manages the two images behind AnimatedLayer::draw. prepare keeps them while the placement stays
 * the same, or builds both anew and marks the background for rendering. copyPixels puts background
 * pixels back into the working copy.
 */
#include "AnimatedLayer.h"

#include <cstring>

namespace zavromel
{

void AnimatedLayer::invalidate() noexcept
{
    needsRendering = true;
}

bool AnimatedLayer::prepare (juce::Graphics& g, juce::Rectangle<int> area, juce::Point<int> alignedOrigin)
{
    const auto wanted = PixelPlacement::of (g, area, alignedOrigin);

    if (! wanted.has_value())
        return false;

    // Same placement: the images are kept. If a render is due, the background is only cleared
    // before it.
    if (background.isValid() && *wanted == placement)
    {
        if (needsRendering)
            background.clear (background.getBounds());

        return true;
    }

    placement = *wanted;
    background = placement.makeImage (juce::Image::RGB);
    working = placement.makeImage (juce::Image::RGB);
    // The old rectangles belong to the previous pixel grid, so they must not be restored into the
    // new images.
    drawnLastFrame.clear();
    needsRendering = true;
    return true;
}

void AnimatedLayer::copyPixels (juce::Rectangle<int> pixels)
{
    // Clipping to the image stops moving areas at the edge from reading or writing outside it.
    pixels = pixels.getIntersection (background.getBounds());

    if (pixels.isEmpty())
        return;

    const juce::Image::BitmapData from (background, pixels.getX(), pixels.getY(), pixels.getWidth(), pixels.getHeight());
    juce::Image::BitmapData to (working, pixels.getX(), pixels.getY(), pixels.getWidth(), pixels.getHeight(),
                                juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < pixels.getHeight(); ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (pixels.getWidth() * from.pixelStride));
}

} // namespace zavromel
