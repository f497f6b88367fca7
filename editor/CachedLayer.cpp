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
    image = {};
    needsRendering = true;
}

bool CachedLayer::isValid() const noexcept
{
    return image.isValid() && ! needsRendering;
}

bool CachedLayer::prepare (juce::Graphics& g, juce::Rectangle<int> area, bool opaque, juce::Point<int> alignedOrigin)
{
    const float physicalScale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (! (physicalScale > 0.0f) || area.isEmpty())
        return false;

    const auto format = opaque ? juce::Image::RGB : juce::Image::ARGB;

    if (image.isValid() && physicalScale == scale && area == logicalArea && alignedOrigin == origin && image.getFormat() == format)
    {
        if (needsRendering)
            image.clear (image.getBounds());

        return true;
    }

    scale = physicalScale;
    logicalArea = area;
    origin = alignedOrigin;

    const auto physical = ((area + alignedOrigin).toFloat() * physicalScale).getSmallestIntegerContainer();
    toImage = juce::AffineTransform::translation (alignedOrigin.toFloat())
                  .scaled (physicalScale)
                  .translated (-(float) physical.getX(), -(float) physical.getY());
    fromImage = toImage.inverted();

    image = juce::Image (format, juce::jmax (1, physical.getWidth()), juce::jmax (1, physical.getHeight()), true,
                         juce::SoftwareImageType());
    needsRendering = true;
    return true;
}

void CachedLayer::blit (juce::Graphics& g, float opacity) const
{
    // Back in physical pixels the picture lands on whole-pixel offsets: a plain copy, no resampling.
    juce::Graphics::ScopedSaveState state (g);
    g.setColour (juce::Colours::black.withAlpha (opacity));
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (image, fromImage);
}

} // namespace zavromel
