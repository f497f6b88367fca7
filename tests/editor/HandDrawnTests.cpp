/*
 * Tests the hand-drawn helpers. valueNoise is a seeded 1D noise in -1..1, hashed at integer x and
 * blended between neighbours. roughRectPath and roughLinePath spread points along edges and push
 * them sideways by that noise. drawDiamond and drawSpiralEmblem are rendered onto small images
 * whose pixels are then probed. pathPoints flattens a path into plain points so that counts and
 * positions compare directly.
 */
#include "HandDrawn.h"
#include "RenderSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zavromel;

namespace
{
// Only subpath starts and line ends become points; other element kinds add none.
std::vector<juce::Point<float>> pathPoints (const juce::Path& path, bool* closed = nullptr)
{
    std::vector<juce::Point<float>> points;
    bool sawClose = false;

    for (juce::Path::Iterator it (path); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);
        else if (it.elementType == juce::Path::Iterator::closePath)
            sawClose = true;
    }

    // A null pointer means the caller doesn't ask whether the path was closed.
    if (closed != nullptr)
        *closed = sawClose;

    return points;
}
} // namespace

TEST (ValueNoise, LatticePointsMatchTheHash)
{
    // Values worked out independently from the integer hash.
    struct Case { uint32_t seed; float x; float expected; };
    // Each expected value maps a hash h to h / 32767.5 - 1, so h = 0 gives -1 (seed 0 at x 0) and
    // the top of the range gives 1.
    const Case cases[] {
        { 0, 0.0f, -1.0f },
        { 0, 1.0f, 42021.0f / 32767.5f - 1.0f },
        { 7, 2.0f, 55906.0f / 32767.5f - 1.0f },
        { 7, 3.0f, 27015.0f / 32767.5f - 1.0f },
        { 19, 0.0f, 12646.0f / 32767.5f - 1.0f },
        { 1234, -5.0f, 27551.0f / 32767.5f - 1.0f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (valueNoise (c.seed, c.x), c.expected) << "seed " << c.seed << " x " << c.x;
}

TEST (ValueNoise, HalfwayPointIsTheMeanOfItsNeighbours)
{
    const float left = valueNoise (7, 2.0f);
    const float right = valueNoise (7, 3.0f);
    // At x = 2.5 the value is the mean of the lattice values at 2 and 3.
    EXPECT_NEAR (valueNoise (7, 2.5f), 0.5f * (left + right), 1.0e-6f);

    // Negative x interpolates between floor(x) and floor(x) + 1.
    EXPECT_NEAR (valueNoise (1234, -4.5f), 0.5f * (valueNoise (1234, -5.0f) + valueNoise (1234, -4.0f)), 1.0e-6f);
}

TEST (ValueNoise, IsDeterministicAndStaysInRange)
{
    // 0xffffffff checks the largest seed the type can hold.
    for (uint32_t seed : { 0u, 3u, 41u, 950u, 0xffffffffu })
    {
        for (int k = -400; k <= 400; ++k)
        {
            // Steps of 0.173 from about -69.2 to 69.2 land mostly between lattice points.
            const float x = (float) k * 0.173f;
            const float v = valueNoise (seed, x);
            EXPECT_EQ (v, valueNoise (seed, x));
            EXPECT_GE (v, -1.0f);
            EXPECT_LE (v, 1.0f);
        }
    }

    // At the same x, different seeds give different values.
    EXPECT_NE (valueNoise (1, 0.5f), valueNoise (2, 0.5f));
}

TEST (RoughRectPath, PointCountsCornersAndClosure)
{
    bool closed = false;
    // A 100 by 30 rectangle at (10, 20) with spacing 14 gives 7 segments on each long edge and 2
    // on each short one.
    const auto points = pathPoints (roughRectPath ({ 10.0f, 20.0f, 100.0f, 30.0f }, 5, 0.9f, 14.0f), &closed);

    // 7 points on each long edge, 2 on each short one.
    ASSERT_EQ (points.size(), 18u);
    EXPECT_TRUE (closed);
    // Indices 0, 7, 9 and 16 are the unmoved corners where each edge starts; closing returns to
    // index 0.
    EXPECT_EQ (points[0], juce::Point<float> (10.0f, 20.0f));
    EXPECT_EQ (points[7], juce::Point<float> (110.0f, 20.0f));
    EXPECT_EQ (points[9], juce::Point<float> (110.0f, 50.0f));
    EXPECT_EQ (points[16], juce::Point<float> (10.0f, 50.0f));

    // Points between corners wobble sideways only, inward for a positive noise value.
    EXPECT_FLOAT_EQ (points[1].x, 10.0f + 100.0f / 7.0f);
    // Noise is taken at point index times 0.9 and scaled by 0.9. The top edge moves down and the
    // right edge moves left, both inward for positive noise.
    EXPECT_FLOAT_EQ (points[1].y, 20.0f + valueNoise (5, 0.9f) * 0.9f);
    EXPECT_FLOAT_EQ (points[8].x, 110.0f - valueNoise (5, 8 * 0.9f) * 0.9f);
}

TEST (RoughRectPath, ZeroAmplitudeGivesThePlainRectangle)
{
    const juce::Rectangle<float> rect { 0.5f, 0.5f, 73.0f, 32.0f };

    // With amplitude 0, every point lies exactly on one of the four edges.
    for (const auto& p : pathPoints (roughRectPath (rect, 99, 0.0f, 14.0f)))
    {
        const bool onVertical = p.x == rect.getX() || p.x == rect.getRight();
        const bool onHorizontal = p.y == rect.getY() || p.y == rect.getBottom();
        EXPECT_TRUE (onVertical || onHorizontal) << p.x << ", " << p.y;
    }
}

TEST (RoughRectPath, SameSeedSamePathOtherSeedOtherPath)
{
    const juce::Rectangle<float> rect { 0.5f, 0.5f, 127.0f, 29.0f };
    EXPECT_EQ (pathPoints (roughRectPath (rect, 50, 0.9f, 14.0f)), pathPoints (roughRectPath (rect, 50, 0.9f, 14.0f)));
    // Seeds 50 and 51 must give different point lists.
    EXPECT_NE (pathPoints (roughRectPath (rect, 50, 0.9f, 14.0f)), pathPoints (roughRectPath (rect, 51, 0.9f, 14.0f)));
}

TEST (RoughRectPath, DegenerateRectangleStaysFinite)
{
    // A zero-width rectangle must still yield finite coordinates.
    for (const auto& p : pathPoints (roughRectPath ({ 5.0f, 5.0f, 0.0f, 10.0f }, 1, 1.0f, 14.0f)))
        EXPECT_TRUE (std::isfinite (p.x) && std::isfinite (p.y));
}

TEST (RoughLinePath, PointCountsAndDisplacedEnds)
{
    bool closed = true;
    // 120 long with spacing 12 gives 10 segments and 11 points; a line is left open.
    const auto long120 = pathPoints (roughLinePath ({ 0.0f, 10.0f }, { 120.0f, 10.0f }, 0.9f, 12.0f), &closed);
    EXPECT_EQ (long120.size(), 11u);
    EXPECT_FALSE (closed);

    // A 20-long line gives 3 points.
    EXPECT_EQ (pathPoints (roughLinePath ({ 0.0f, 0.0f }, { 20.0f, 0.0f }, 0.9f, 12.0f)).size(), 3u);

    // Seed 19 at 0 is well away from zero, so the first end moves; the last end uses i * 0.8 = 8.
    EXPECT_FLOAT_EQ (long120.front().y, 10.0f + valueNoise (19, 0.0f) * 0.9f);
    EXPECT_NE (long120.front().y, 10.0f);
    // The end keeps its x; displacement is across the line only.
    EXPECT_FLOAT_EQ (long120.back().x, 120.0f);
    EXPECT_FLOAT_EQ (long120.back().y, 10.0f + valueNoise (19, 8.0f) * 0.9f);
}

TEST (RoughLinePath, ZeroAmplitudeIsTheStraightLine)
{
    // 1080 long at spacing 12 gives 90 segments and 91 points.
    const auto points = pathPoints (roughLinePath ({ 30.0f, 112.5f }, { 1110.0f, 112.5f }, 0.0f, 12.0f));
    ASSERT_EQ (points.size(), 91u);

    for (const auto& p : points)
        EXPECT_EQ (p.y, 112.5f);
}

TEST (Diamond, FilledAndOutlined)
{
    const auto background = juce::Colours::black;
    const auto colour = juce::Colour (0xffe9b94d);

    const auto filled = test::renderOn (background, 20, 20, [&] (juce::Graphics& g) { drawDiamond (g, { 2.0f, 2.0f, 16.0f, 16.0f }, true, colour); });
    const auto outlined = test::renderOn (background, 20, 20, [&] (juce::Graphics& g) { drawDiamond (g, { 2.0f, 2.0f, 16.0f, 16.0f }, false, colour); });

    // The filled diamond covers the centre, while the outline leaves it background.
    EXPECT_TRUE (test::coloursMatch (filled.getPixelAt (10, 10), colour));
    EXPECT_TRUE (test::coloursMatch (outlined.getPixelAt (10, 10), background));
    // The outline passes through the left point's neighbourhood; the corners of the square stay empty.
    EXPECT_NE (outlined.getPixelAt (2, 10), background);
    EXPECT_TRUE (test::coloursMatch (outlined.getPixelAt (3, 3), background));
    EXPECT_TRUE (test::coloursMatch (filled.getPixelAt (3, 3), background));
}

TEST (SpiralEmblem, SpiralInsideTeethOutside)
{
    const auto background = juce::Colours::black;
    const auto colour = juce::Colours::white;
    const auto image = test::renderOn (background, 40, 40, [&] (juce::Graphics& g) { drawSpiralEmblem (g, 20.0f, 20.0f, 6.0f, colour); });

    // The spiral starts at the centre; a tooth's radial edge lies along angle 0 between radius 10 and 15.
    EXPECT_NE (image.getPixelAt (20, 20), background);
    // (32, 20) is 12 right of centre, inside the tooth edge at radius 10..15.
    EXPECT_NE (image.getPixelAt (32, 20), background);
    // Nothing reaches beyond the outer radius of the teeth.
    EXPECT_FALSE (test::anyPixelDiffers (image, { 0, 0, 40, 4 }, background));
}
