#include "EditorHarness.h"
#include "Palette.h"
#include "ParameterHelpers.h"
#include "PreviewGeometry.h"
#include "ProcessorTestAccess.h"
#include "RenderSupport.h"

#include <gtest/gtest.h>

using namespace zavromel;
using zavromel::test::EditorHarness;
using zavromel::test::setParameter;

namespace
{
const juce::Rectangle<float> previewRect { 30.0f, 215.0f, 1080.0f, 250.0f };

PatternNote note (int step, int pitch, float velocity = 0.8f, float length = 1.0f, bool slide = false)
{
    return { step, pitch, velocity, length, slide };
}

juce::Image renderPreview (EditorHarness& harness)
{
    return test::renderImage (1140, 772, [&] (juce::Graphics& g) { harness.view().paintPatternPreview (g); });
}

// Columns of the row whose pixel differs from soot, merged into runs (one run per drawn line).
std::vector<std::pair<int, juce::Colour>> linesInRow (const juce::Image& image, int y, int fromX, int toX)
{
    std::vector<std::pair<int, juce::Colour>> lines;
    bool inLine = false;
    for (int x = fromX; x < toX; ++x)
    {
        const auto pixel = image.getPixelAt (x, y);
        const bool drawn = pixel != palette::soot;
        if (drawn && ! inLine)
            lines.push_back ({ x, pixel });
        else if (drawn && pixel.getBrightness() > lines.back().second.getBrightness())
            lines.back().second = pixel;
        inLine = drawn;
    }
    return lines;
}
} // namespace

TEST (PreviewGeometry, PitchSpanCountsEveryNote)
{
    EXPECT_EQ (preview::pitchSpanOf ({ note (0, 40), note (4, 40) }).lowest, 38);
    EXPECT_EQ (preview::pitchSpanOf ({ note (0, 40), note (4, 40) }).range, 4);
    EXPECT_EQ (preview::pitchSpanOf ({ note (0, 36), note (4, 48) }).range, 16);
    // A note past the shown steps is not drawn but still widens the span.
    EXPECT_EQ (preview::pitchSpanOf ({ note (0, 36), note (100, 60) }).range, 28);
}

TEST (PreviewGeometry, NoteShapes)
{
    const preview::PitchSpan sameSpan { 38, 4 };

    // Same-pitch notes stand at 39 % of the height above the bottom.
    const auto same = preview::noteShapeOf (note (0, 40), sameSpan, previewRect, 64).body;
    EXPECT_FLOAT_EQ (same.getBottom(), previewRect.getBottom() - 0.39f * previewRect.getHeight());

    // Height follows velocity: 8 px silent, 19 px full.
    EXPECT_FLOAT_EQ (preview::noteShapeOf (note (0, 40, 0.0f), sameSpan, previewRect, 64).body.getHeight(), 8.0f);
    EXPECT_FLOAT_EQ (preview::noteShapeOf (note (0, 40, 1.0f), sameSpan, previewRect, 64).body.getHeight(), 19.0f);
    EXPECT_FLOAT_EQ (preview::noteShapeOf (note (0, 40, 0.5f), sameSpan, previewRect, 64).body.getHeight(), 13.5f);

    // The lowest pitch of the span rests at 8 %, the top of the span at 70 %.
    EXPECT_FLOAT_EQ (preview::noteShapeOf (note (0, 38), sameSpan, previewRect, 64).body.getBottom(), 465.0f - 20.0f);
    EXPECT_FLOAT_EQ (preview::noteShapeOf (note (0, 42), sameSpan, previewRect, 64).body.getBottom(), 465.0f - 175.0f);

    // x from the step; never narrower than 4 px.
    const auto tiny = preview::noteShapeOf (note (17, 40, 0.8f, 0.05f), sameSpan, previewRect, 64).body;
    EXPECT_FLOAT_EQ (tiny.getX(), 30.0f + 17.0f * 1080.0f / 64.0f);
    EXPECT_FLOAT_EQ (tiny.getWidth(), 4.0f);

    // The slide point needs more than 9 px: 8 px per step in a 128-wide area of 16 steps.
    const juce::Rectangle<float> narrow { 0.0f, 0.0f, 128.0f, 100.0f };
    struct Case { float length; bool slide; bool pointed; };
    for (const auto& c : { Case { 1.375f, true, false }, Case { 1.5f, true, true }, Case { 4.0f, false, false },
                           Case { 0.5f, true, false } })
    {
        const auto shape = preview::noteShapeOf (note (0, 40, 0.8f, c.length, c.slide), sameSpan, narrow, 16);
        EXPECT_EQ (shape.pointed, c.pointed) << c.length << " wide " << shape.body.getWidth();
    }
}

TEST (PreviewGeometry, SweepBandEasesAcrossAndFades)
{
    const auto start = preview::sweepBandOf (0.0f, previewRect);
    EXPECT_FLOAT_EQ (start.width, 324.0f);
    EXPECT_FLOAT_EQ (start.x, 30.0f - 0.09f * 1080.0f);
    EXPECT_FLOAT_EQ (start.fade, 0.0f);

    EXPECT_NEAR (preview::sweepBandOf (1.0f, previewRect).x, 30.0f + 1.02f * 1080.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ (preview::sweepBandOf (0.5f, previewRect).fade, 1.0f);
    EXPECT_FLOAT_EQ (preview::sweepBandOf (0.06f, previewRect).fade, 0.5f);
    EXPECT_NEAR (preview::sweepBandOf (0.94f, previewRect).fade, 0.5f, 1.0e-5f);
}

TEST (PatternPreview, GridHasBeatAndBarLines)
{
    struct Case { int barsIndex; int lines; int barLines; };
    for (const auto& c : { Case { 0, 3, 0 }, Case { 3, 31, 7 } })
    {
        EditorHarness harness;
        setParameter (harness.processor, "bars", (float) c.barsIndex);
        harness.openEditor();

        // A row near the top holds only the grid (the glow stays low, the message mid-height).
        const auto image = renderPreview (harness);
        const auto lines = linesInRow (image, 225, 34, 1106);
        EXPECT_EQ ((int) lines.size(), c.lines);

        const float beatBrightness = lines.front().second.getBrightness();
        const auto barLines = std::count_if (lines.begin(), lines.end(), [&] (const auto& line)
                                             { return line.second.getBrightness() > beatBrightness + 0.05f; });
        EXPECT_EQ ((int) barLines, c.barLines);
    }
}

TEST (PatternPreview, EmptyPatternShowsTheMessage)
{
    EditorHarness harness;
    harness.openEditor();
    const auto empty = renderPreview (harness);

    ZavromelProcessorTestAccess::setPattern (harness.processor, { note (0, 40) }, {});
    const auto withNote = renderPreview (harness);

    // The centred message sits on the preview's middle row and goes once there is a note.
    const juce::Rectangle<int> messageRow (300, 332, 540, 10);
    EXPECT_FALSE (test::imagesEqual (empty.getClippedImage (messageRow), withNote.getClippedImage (messageRow)));

    // Its strokes are ash.
    juce::Colour brightest = palette::soot;
    for (int x = messageRow.getX(); x < messageRow.getRight(); ++x)
        for (int y = messageRow.getY(); y < messageRow.getBottom(); ++y)
            if (empty.getPixelAt (x, y).getBrightness() > brightest.getBrightness())
                brightest = empty.getPixelAt (x, y);
    EXPECT_TRUE (test::coloursMatch (brightest, palette::ash, 24)); // anti-aliased thin strokes
}

TEST (PatternPreview, LockedBarsDrawOnlyWithinTheShownBars)
{
    EditorHarness harness;
    setParameter (harness.processor, "bars", 1.0f); // two bars
    ZavromelProcessorTestAccess::setPattern (harness.processor, { note (0, 40), note (20, 45) }, {});
    harness.openEditor();
    const auto plain = renderPreview (harness);

    // A flag beyond the shown bars draws nothing.
    harness.processor.barLocked[5].store (true);
    EXPECT_TRUE (test::imagesEqual (renderPreview (harness), plain));

    // The second bar's lock draws only in the right half: hatching, edges and the badge 6 px below the top.
    harness.processor.barLocked[1].store (true);
    const auto locked = renderPreview (harness);
    const juce::Rectangle<int> leftHalf (32, 217, 537, 246), rightHalf (571, 217, 537, 246);
    EXPECT_TRUE (test::imagesEqual (locked.getClippedImage (leftHalf), plain.getClippedImage (leftHalf)));
    EXPECT_FALSE (test::imagesEqual (locked.getClippedImage (rightHalf), plain.getClippedImage (rightHalf)));
    // The bar's left edge line is amber over the dark background.
    EXPECT_GT (locked.getPixelAt (570, 300).getRed() - plain.getPixelAt (570, 300).getRed(), 60);

    const int badgeCentre = 30 + 540 + 270;
    EXPECT_TRUE (test::anyPixelDiffers (locked.getClippedImage ({ badgeCentre - 20, 221, 40, 15 }), { 0, 0, 40, 15 },
                                        plain.getPixelAt (badgeCentre, 228)));
}

TEST (PatternPreview, SparksWaitForTheirDelay)
{
    EditorHarness harness;
    harness.openEditor();
    auto& view = harness.view();

    // The third spark (violet, delay 2.2 s) starts at 56 % across, 14 px above the bottom.
    const juce::Rectangle<int> third (30 + 605 - 6, 465 - 14 - 12, 12, 12);
    const auto frameAt = [&] (double clock)
    {
        view.animationClock = clock;
        return renderPreview (harness).getClippedImage (third);
    };

    // Before its delay only the slowly pulsing glow moves there; a moment after it the spark shows.
    const auto before = frameAt (2.15), stillBefore = frameAt (2.19), after = frameAt (2.5);
    EXPECT_LE (zavromel::test::largestDifference (before, stillBefore), 3);
    EXPECT_GT (zavromel::test::largestDifference (after, stillBefore), 30);
}
