#include "NoteSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using zavromel::computeNoteSpan;
using zavromel::PatternNote;

namespace
{
PatternNote note (int step, int pitch = 36, float length = 1.0f, bool slide = false)
{
    return { step, pitch, 0.8f, length, slide };
}

zavromel::NoteSpan spanOf (const std::vector<PatternNote>& notes, int index, int loopSteps = 16, float swing = 0.0f)
{
    return computeNoteSpan (notes.data(), (int) notes.size(), index, loopSteps, swing);
}
} // namespace

TEST (NoteSpan, SwingDelaysOddStepsBySinglePrecisionAmounts)
{
    const std::vector notes { note (0, 36, 0.5f), note (1, 36, 0.5f), note (4, 36, 8.0f) };

    EXPECT_EQ (spanOf (notes, 0, 16, 1.0f).start, 0.0);
    EXPECT_EQ (spanOf (notes, 1, 16, 1.0f).start, 1.0 + 0.6600000262260437);
    EXPECT_EQ (spanOf (notes, 1, 16, 0.5f).start, 1.0 + 0.33000001311302185);
    EXPECT_EQ (spanOf (notes, 1, 16, 0.0f).start, 1.0);

    // The gap to the next note is measured to its swung start.
    const std::vector longFirst { note (0, 36, 16.0f), note (1) };
    EXPECT_DOUBLE_EQ (spanOf (longFirst, 0, 16, 1.0f).end, 1.0 + (double) 0.66f - 0.04);
}

TEST (NoteSpan, EndIsTheEarlierOfLengthAndGapToNextNote)
{
    const std::vector notes { note (0, 36, 2.0f), note (8, 36, 10.0f), note (14, 40, 0.5f) };
    EXPECT_DOUBLE_EQ (spanOf (notes, 0).end, 1.9);        // 2 x 0.95
    EXPECT_DOUBLE_EQ (spanOf (notes, 1).end, 14.0 - 0.04); // cut at the next note
    // The last note looks ahead to the first one of the next pass.
    const std::vector wrap { note (2), note (14, 36, 8.0f) };
    EXPECT_DOUBLE_EQ (spanOf (wrap, 1).end, 18.0 - 0.04);
}

TEST (NoteSpan, SingleNoteNeverSlides)
{
    for (const bool slide : { false, true })
    {
        EXPECT_DOUBLE_EQ (spanOf ({ note (3, 36, 2.0f, slide) }, 0).end, 3.0 + 1.9);
        EXPECT_DOUBLE_EQ (spanOf ({ note (3, 36, 20.0f, slide) }, 0).end, 3.0 + 16.0 - 0.04);
        EXPECT_DOUBLE_EQ (spanOf ({ note (3, 36, 20.0f, slide) }, 0, 32).end, 3.0 + 20.0 * 0.95);
    }
}

TEST (NoteSpan, SlideOverlapsOnlyIntoAnotherPitch)
{
    const std::vector toOther { note (0, 36, 4.0f, true), note (4, 43) };
    EXPECT_DOUBLE_EQ (spanOf (toOther, 0).end, 4.12);

    const std::vector toSame { note (0, 36, 4.0f, true), note (4, 36) };
    EXPECT_DOUBLE_EQ (spanOf (toSame, 0).end, 3.8);

    // The last note slides across the loop into the first.
    const std::vector wrap { note (0, 36), note (12, 43, 4.0f, true) };
    EXPECT_DOUBLE_EQ (spanOf (wrap, 1).end, 16.12);
}

TEST (NoteSpan, UnusableLengthsPlayAsOneStepAndNoSpanIsShorterThanTheMinimum)
{
    for (const float length : { 0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        EXPECT_DOUBLE_EQ (spanOf ({ note (0, 36, length), note (8) }, 0).end, 0.95) << length;

    EXPECT_DOUBLE_EQ (spanOf ({ note (0, 36, 0.01f), note (8) }, 0).end, 0.05);
    // Two notes on one step (not a finished pattern): the gap is negative, the minimum still holds.
    EXPECT_DOUBLE_EQ (spanOf ({ note (5), note (5) }, 0).end, 5.05);
}
