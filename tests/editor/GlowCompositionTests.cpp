#include "GlowComposition.h"

#include <gtest/gtest.h>

using namespace zavromel;

namespace
{
// Premultiplied pixels of every kind: clear, faint, opaque, and colours at their alpha's limit.
juce::Image randomPicture (int width, int height, juce::Random& random)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int kind = random.nextInt (4);
            const auto alpha = (juce::uint8) (kind == 0 ? 0 : kind == 1 ? 255 : random.nextInt (256));
            const auto channel = [&] { return (juce::uint8) (kind == 3 ? alpha : random.nextInt (alpha + 1)); };
            reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y))->setARGB (alpha, channel(), channel(), channel());
        }

    return image;
}
} // namespace

// The one-pass composition gives exactly what the renderer gives for a fill and two image copies clipped to
// the same rectangle, for every opacity kind (faint, middling, full), widths that end in every way, and
// both a run that starts at the rectangle's left edge and one that comes in from further left.
TEST (GlowComposition, MatchesTheRendererPixelForPixel)
{
    juce::Random random (20261216);
    const auto base = juce::Colour (0xff120b13);

    for (const int width : { 1, 2, 5, 6, 7, 8, 9, 33 })
        for (const juce::uint8 opacity : { (juce::uint8) 0, (juce::uint8) 97, (juce::uint8) 158, (juce::uint8) 253, (juce::uint8) 255 })
            for (const bool runStartsAtLeft : { true, false })
            {
                SCOPED_TRACE (juce::String (width) + " wide at " + juce::String ((int) opacity) + (runStartsAtLeft ? ", run from the left edge" : ""));
                const int height = 3;
                const auto light = randomPicture (width + 3, height + 2, random);
                const auto over = randomPicture (width + 2, height + 1, random);
                const juce::Point<int> lightOrigin (2, 1), overOrigin (3, 2);
                // A column to the left of the rectangle: when the run comes in from there, the renderer's run
                // starts on it.
                const juce::Rectangle<int> rect (5, 3, width, height);
                const auto clip = runStartsAtLeft ? rect : rect.withLeft (rect.getX() - 1);

                juce::Image expected (juce::Image::RGB, 50, 10, true, juce::SoftwareImageType());
                {
                    juce::Graphics g (expected);
                    g.reduceClipRegion (clip);
                    g.setColour (base);
                    g.fillRect (clip);
                    g.setColour (juce::Colours::black.withAlpha (opacity));
                    g.drawImageAt (light, lightOrigin.x, lightOrigin.y);
                    g.setColour (juce::Colours::black);
                    g.drawImageAt (over, overOrigin.x, overOrigin.y);
                }

                juce::Image composed (juce::Image::RGB, 50, 10, true, juce::SoftwareImageType());
                composeGlow (composed, rect, base, light, lightOrigin, opacity, runStartsAtLeft, over, overOrigin);

                for (int y = rect.getY(); y < rect.getBottom(); ++y)
                    for (int x = rect.getX(); x < rect.getRight(); ++x)
                        ASSERT_EQ (composed.getPixelAt (x, y), expected.getPixelAt (x, y)) << "at " << x << ", " << y;

                // Nothing outside the rectangle is touched.
                EXPECT_EQ (composed.getPixelAt (rect.getRight(), rect.getY()), juce::Colour (0xff000000));
                EXPECT_EQ (composed.getPixelAt (rect.getX() - 1, rect.getY()), juce::Colour (0xff000000));
            }
}
