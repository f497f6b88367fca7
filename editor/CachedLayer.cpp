/*
 * Keeps the cached image across invalidations and reallocates it only when the placement or format
 * changes. isValid says whether the next draw would copy it without rendering.
 */
#include "CachedLayer.h"

namespace zavromel
{

void CachedLayer::invalidate() noexcept
{
    // The image is kept for the next picture of the same size.
    needsRendering = true;
}

void CachedLayer::release() noexcept
{
    // Dropping the image makes the next prepare allocate a new one.
    image = {};
    needsRendering = true;
}

bool CachedLayer::isValid() const noexcept
{
    return image.isValid() && ! needsRendering;
}

bool CachedLayer::prepare (juce::Graphics& g, juce::Rectangle<int> area, bool opaque, juce::Point<int> alignedOrigin)
{
    const auto wanted = PixelPlacement::of (g, area, alignedOrigin);

    if (! wanted.has_value())
        return false;

    const auto format = opaque ? juce::Image::RGB : juce::Image::ARGB;

    // Reuse needs the same placement and the same format. Switching between opaque and transparent
    // reallocates.
    if (image.isValid() && *wanted == placement && image.getFormat() == format)
    {
        // Clearing matters for a transparent layer: old pixels would otherwise show through the
        // new picture.
        if (needsRendering)
            image.clear (image.getBounds());

        return true;
    }

    placement = *wanted;
    image = placement.makeImage (format);
    needsRendering = true;
    return true;
}

} // namespace zavromel
