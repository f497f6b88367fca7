/*
 * Generates repeatable wobbly geometry: valueNoise interpolates pseudo-random values mixed from a
 * seed and an integer lattice index, and the path builders walk straight edges in even steps,
 * pushing each point along the edge's normal by a noise value times an amplitude. roughRectPath
 * and roughLinePath only build paths; drawRoughRect, drawDiamond and drawSpiralEmblem set the
 * colour and stroke or fill directly, the thin outlines with a shared one-pixel mitered hairline.
 */
#include "HandDrawn.h"

#include <cmath>

namespace zavromel
{

namespace
{
    constexpr uint32_t seedFactor = 374761393u;
    constexpr uint32_t latticeStep = 668265263u;

    float latticeValue (uint32_t h)
    {
        // Shift-xor and multiply mix the bits; only the low 16 bits are kept, then mapped linearly
        // so that 0 gives -1 and 65535 gives 1.
        const uint32_t a = (h ^ (h >> 13)) * 1274126177u;
        const uint32_t b = (a ^ (a >> 16)) & 0xffffu;
        return (float) b / 32767.5f - 1.0f;
    }

    const juce::PathStrokeType hairline { 1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
} // namespace

float valueNoise (uint32_t seed, float x)
{
    // NaN or infinity gives the flat value 0 instead of reaching the integer cast.
    if (! std::isfinite (x))
        return 0.0f;

    const float floored = std::floor (x);
    const float f = x - floored;

    // Wrapping arithmetic on the lattice index's two's-complement bits; far-out x only has to stay defined.
    const auto i = (uint32_t) (int64_t) juce::jlimit (-9.0e18f, 9.0e18f, floored);
    // Neighbouring indices differ by latticeStep in h, which is why the right-hand sample is
    // simply h + latticeStep.
    const uint32_t h = seed * seedFactor + i * latticeStep;

    const float left = latticeValue (h);
    const float right = latticeValue (h + latticeStep);
    // Smoothstep easing: x = 2.25 gives f = 0.25 and s = 0.0625 * 2.5 = 0.15625, so the result
    // lies 15.6% of the way from the value at 2 to the value at 3; the slope is zero at whole x,
    // so segments join without kinks.
    const float s = f * f * (3.0f - 2.0f * f);
    return left + s * (right - left);
}

juce::Path roughRectPath (juce::Rectangle<float> rect, uint32_t seed, float amplitude, float segmentLength)
{
    const juce::Point<float> corners[] { rect.getTopLeft(), rect.getTopRight(), rect.getBottomRight(), rect.getBottomLeft() };

    juce::Path path;
    // n counts points over the whole outline, so the noise runs on from edge to edge instead of
    // restarting on each.
    int n = 0;

    for (int e = 0; e < 4; ++e)
    {
        const auto start = corners[e];
        const auto end = corners[(e + 1) % 4];
        const float len = start.getDistanceFrom (end);

        // A degenerate edge has no direction: its points all sit on the corner.
        const auto d = len > 0.0f ? (end - start) / len : juce::Point<float>();
        const juce::Point<float> normal { -d.y, d.x };
        // At least two steps, so every edge gets a wobbling midpoint: a 30-pixel edge with
        // segmentLength 14 gives 2 steps, with points at 0 and 15.
        const int steps = juce::jmax (2, (int) (len / segmentLength));

        for (int k = 0; k < steps; ++k)
        {
            // t stops short of 1: each edge's end corner is drawn as the next edge's start, and
            // closeSubPath joins the last point back to the first.
            const float t = (float) k / (float) steps;
            // The corner point gets no offset, which keeps the corners exact.
            const float offset = k == 0 ? 0.0f : valueNoise (seed, (float) n * 0.9f) * amplitude;
            const auto point = start + d * (t * len) + normal * offset;

            if (n == 0)
                path.startNewSubPath (point);
            else
                path.lineTo (point);

            ++n;
        }
    }

    path.closeSubPath();
    return path;
}

void drawRoughRect (juce::Graphics& g, juce::Rectangle<float> rect, juce::Colour colour, uint32_t seed, float amplitude)
{
    g.setColour (colour);
    g.strokePath (roughRectPath (rect, seed, amplitude, 14.0f), hairline);
}

juce::Path roughLinePath (juce::Point<float> from, juce::Point<float> to, float amplitude, float segmentLength)
{
    const float len = from.getDistanceFrom (to);
    const auto d = len > 0.0f ? (to - from) / len : juce::Point<float>();
    const juce::Point<float> normal { -d.y, d.x };
    // The same minimum of two steps as the rectangle, but the loop includes i == steps, so a line
    // has steps + 1 points.
    const int steps = juce::jmax (2, (int) (len / segmentLength));

    juce::Path path;

    for (int i = 0; i <= steps; ++i)
    {
        // The seed is fixed at 19, so two lines with equal step counts get the same sequence of
        // offsets.
        const float offset = valueNoise (19, (float) i * 0.8f) * amplitude;
        const auto point = from + d * ((float) i * len / (float) steps) + normal * offset;

        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    return path;
}

void drawDiamond (juce::Graphics& g, juce::Rectangle<float> rect, bool filled, juce::Colour colour)
{
    const float x = rect.getX(), y = rect.getY(), w = rect.getWidth(), h = rect.getHeight();

    juce::Path path;
    // The vertices sit at the midpoints of the rectangle's four sides.
    path.startNewSubPath (x + w / 2, y);
    path.lineTo (x + w, y + h / 2);
    path.lineTo (x + w / 2, y + h);
    path.lineTo (x, y + h / 2);
    path.closeSubPath();

    g.setColour (colour);

    if (filled)
        g.fillPath (path);
    else
        g.strokePath (path, hairline);
}

void drawSpiralEmblem (juce::Graphics& g, float centreX, float centreY, float radius, juce::Colour colour)
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;

    juce::Path spiral;

    for (int i = 0; i <= 140; ++i)
    {
        const float f = (float) i / 140.0f;
        const float angle = f * 3.2f * twoPi;
        // The radius grows linearly from 0 at the centre to radius - 3 over 141 points and 3.2
        // turns.
        const float r = (radius - 3.0f) * f;
        const juce::Point<float> point { centreX + r * std::cos (angle), centreY + r * std::sin (angle) };

        if (i == 0)
            spiral.startNewSubPath (point);
        else
            spiral.lineTo (point);
    }

    g.setColour (colour);
    g.strokePath (spiral, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const float inner = radius + 4.0f;
    const float outer = radius + 9.0f;

    // Fourteen teeth between radius + 4 and radius + 9; each triangle rises straight out at angle
    // a and slopes back to the inner circle 0.16 radians later, which gives the sawtooth edge.
    for (int j = 0; j < 14; ++j)
    {
        const float a = ((float) j / 14.0f) * twoPi;
        const float b = a + 0.16f;

        juce::Path tooth;
        tooth.startNewSubPath (centreX + inner * std::cos (a), centreY + inner * std::sin (a));
        tooth.lineTo (centreX + outer * std::cos (a), centreY + outer * std::sin (a));
        tooth.lineTo (centreX + inner * std::cos (b), centreY + inner * std::sin (b));
        tooth.closeSubPath();
        g.fillPath (tooth);
    }
}

} // namespace zavromel
