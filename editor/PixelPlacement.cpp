/*
 * Maps a component rectangle onto whole physical pixels, so a picture of it can be drawn
 * off-screen and copied back. of reads the context's physical scale and builds the toImage and
 * fromImage transforms, which pixelsOf, makeImage and blit then share.
 */
#include "PixelPlacement.h"

namespace zavromel
{

std::optional<PixelPlacement> PixelPlacement::of (juce::Graphics& g, juce::Rectangle<int> area, juce::Point<int> alignedOrigin)
{
    const float physicalScale = g.getInternalContext().getPhysicalPixelScaleFactor();

    // The negated test also rejects a NaN scale.
    if (! (physicalScale > 0.0f) || area.isEmpty())
        return std::nullopt;

    PixelPlacement p;
    p.scale = physicalScale;
    p.logicalArea = area;
    p.origin = alignedOrigin;
    // Example: area 0,0,10,10 with origin 3,0 at scale 1.5 spans x 4.5 to 19.5, so physical
    // becomes 4,0,16,15.
    p.physical = ((area + alignedOrigin).toFloat() * physicalScale).getSmallestIntegerContainer();
    p.toImage = juce::AffineTransform::translation (alignedOrigin.toFloat())
                    .scaled (physicalScale)
                    .translated (-(float) p.physical.getX(), -(float) p.physical.getY());
    p.fromImage = p.toImage.inverted();
    return p;
}

bool PixelPlacement::operator== (const PixelPlacement& other) const noexcept
{
    // The other fields follow from these three.
    return scale == other.scale && logicalArea == other.logicalArea && origin == other.origin;
}

juce::Rectangle<int> PixelPlacement::pixelsOf (juce::Rectangle<float> area) const noexcept
{
    // Clipped to the picture, so the result can be empty.
    return area.transformedBy (toImage).getSmallestIntegerContainer().getIntersection ({ physical.getWidth(), physical.getHeight() });
}

juce::Image PixelPlacement::makeImage (juce::Image::PixelFormat format) const
{
    return juce::Image (format, juce::jmax (1, physical.getWidth()), juce::jmax (1, physical.getHeight()), true, juce::SoftwareImageType());
}

void PixelPlacement::blit (juce::Graphics& g, const juce::Image& image, float opacity) const
{
    juce::Graphics::ScopedSaveState state (g);
    g.setColour (juce::Colours::black.withAlpha (opacity));
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (image, fromImage);
}

} // namespace zavromel
