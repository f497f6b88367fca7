/*
 * Tests finalisePattern, which cleans a list of pattern notes in place for a loop of one to eight
 * bars, and notesOfBar. The cases pin loop length, range fixes for pitch, velocity and length, the
 * first note winning a shared step, note lengths against the gap to the next onset and slides, and
 * a random sweep checked against the shared invariants.
 */
#include "PatternFinaliser.h"
#include "PatternInvariants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace zavromel;

namespace
{
// Default note: pitch 48, velocity 0.8, length 1, no slide.
PatternNote note (int step, int pitch = 48, float velocity = 0.8f, float length = 1.0f, bool slide = false)
{
    return { step, pitch, velocity, length, slide };
}

} // namespace

TEST (PatternFinaliser, LoopLengthFromBars)
{
    // Bars are clamped to 1 to 8, so the loop is 16 or 128 steps; of the notes at -1, loop - 1 and
    // loop, only the middle one stays.
    for (auto [bars, loop] : { std::pair { 0, 16 }, { -3, 16 }, { 1, 16 }, { 8, 128 }, { 9, 128 }, { 100, 128 } })
    {
        std::vector<PatternNote> notes { note (-1), note (loop - 1), note (loop) };
        finalisePattern (notes, bars);
        ASSERT_EQ (notes.size(), 1u) << bars;
        EXPECT_EQ (notes[0].step, loop - 1);
    }

    std::vector<PatternNote> empty;
    finalisePattern (empty, 2);
    EXPECT_TRUE (empty.empty());
}

TEST (PatternFinaliser, ValuesBroughtIntoRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<PatternNote> notes { note (0, 12, nan, nan), note (2, 23, inf, 0.0f), note (4, 110, -inf, 40.0f),
                                     note (6, 60, 1.5f, 1.0f), note (8, 60, 0.0f, 1.0f) };
    finalisePattern (notes, 8);
    ASSERT_EQ (notes.size(), 5u);
    // Out-of-range pitches move by octaves: 12 and 23 rise by 12 to 24 and 35, and 110 falls by 24
    // to 86.
    EXPECT_EQ (notes[0].pitch, 24);
    EXPECT_EQ (notes[1].pitch, 35);
    EXPECT_EQ (notes[2].pitch, 86);
    // Non-finite velocities become 0.8, and finite ones are clamped to 0.05 to 1.
    EXPECT_FLOAT_EQ (notes[0].velocity, 0.8f);
    EXPECT_FLOAT_EQ (notes[1].velocity, 0.8f);
    EXPECT_FLOAT_EQ (notes[2].velocity, 0.8f);
    EXPECT_FLOAT_EQ (notes[3].velocity, 1.0f);
    EXPECT_FLOAT_EQ (notes[4].velocity, 0.05f);
    EXPECT_FLOAT_EQ (notes[0].length, 1.0f);   // NaN becomes 1 before the gap rule
    EXPECT_FLOAT_EQ (notes[1].length, 0.1f);
    EXPECT_FLOAT_EQ (notes[2].length, 1.95f);  // 40 -> 16, then the gap to step 6
}

TEST (PatternFinaliser, FirstNoteOnAStepWins)
{
    // Notes come back sorted by step; of the two at step 4, the first listed stays even though the
    // second is louder.
    std::vector<PatternNote> notes { note (9), note (4, 40, 0.3f), note (4, 50, 1.0f), note (1) };
    finalisePattern (notes, 1);
    ASSERT_EQ (notes.size(), 3u);
    EXPECT_EQ (notes[0].step, 1);
    EXPECT_EQ (notes[1].step, 4);
    EXPECT_EQ (notes[1].pitch, 40);
    EXPECT_EQ (notes[2].step, 9);
}

TEST (PatternFinaliser, GapsAndSlides)
{
    std::vector<PatternNote> plain { note (0, 48, 0.8f, 2.0f), note (1, 48, 0.8f, 2.0f) };
    finalisePattern (plain, 1);
    // A plain note ends 0.05 before the next onset; the last note's gap wraps to the first note
    // plus 16, so its length 2 stays.
    EXPECT_FLOAT_EQ (plain[0].length, 0.95f);
    EXPECT_FLOAT_EQ (plain[1].length, 2.0f);

    std::vector<PatternNote> slid { note (0, 48, 0.8f, 2.0f, true), note (1, 48, 0.8f, 2.0f) };
    finalisePattern (slid, 1);
    EXPECT_EQ (slid[0].length, 1.0f);

    std::vector<PatternNote> longSlide { note (0), note (1, 48, 0.8f, 1.0f, true) };
    finalisePattern (longSlide, 8);
    // A slide lasts exactly until the next onset, here across the wrap from step 1 to 0 + 128.
    EXPECT_EQ (longSlide[1].length, 127.0f);

    std::vector<PatternNote> single { note (3, 48, 0.8f, 20.0f, true) };
    finalisePattern (single, 1);
    // A lone note loses its slide and is held to the loop length minus 0.05.
    EXPECT_FALSE (single[0].slide);
    EXPECT_FLOAT_EQ (single[0].length, 16.0f - 0.05f);

    std::vector<PatternNote> tiny { note (0, 48, 0.8f, 0.05f), note (8, 48, 0.8f, 0.05f) };
    finalisePattern (tiny, 1);
    // Lengths below 0.1 are raised to 0.1.
    EXPECT_FLOAT_EQ (tiny[0].length, 0.1f);
    EXPECT_FLOAT_EQ (tiny[1].length, 0.1f);
}

TEST (PatternFinaliser, SlideLengthIsExactForEveryGap)
{
    for (int d = 1; d <= 127; ++d)
    {
        std::vector<PatternNote> notes { note (0, 48, 0.8f, 1.0f, true), note (d) };
        finalisePattern (notes, 8);
        // Exact equality, so each whole gap must come out as that float with no rounding drift.
        EXPECT_EQ (notes[0].length, (float) d) << d;
    }
}

TEST (PatternFinaliser, RandomInputsMeetEveryInvariant)
{
    std::mt19937 rng (1234);
    // Steps, pitches and bar counts reach past every range; one note in ten gets NaN, infinity, -1
    // or 0 for velocity and length, and a third of notes slide.
    std::uniform_int_distribution<int> stepDist (-20, 140), pitchDist (-50, 200), countDist (0, 200), barsDist (-2, 10);
    std::uniform_real_distribution<float> valueDist (-3.0f, 30.0f);
    const float specials[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f, 0.0f };

    for (int round = 0; round < 2000; ++round)
    {
        std::vector<PatternNote> notes;
        const int count = countDist (rng);
        for (int i = 0; i < count; ++i)
        {
            const bool special = rng() % 10 == 0;
            notes.push_back ({ stepDist (rng), pitchDist (rng), special ? specials[rng() % 4] : valueDist (rng),
                               special ? specials[rng() % 4] : valueDist (rng), rng() % 3 == 0 });
        }
        const int bars = barsDist (rng);
        finalisePattern (notes, bars);
        zavromel::test::expectFinishedPattern (notes, bars);
        // Stops at the first failing round so one fault does not repeat 2000 times.
        if (HasFatalFailure())
            return;
    }
}

TEST (PatternFinaliser, NotesOfBar)
{
    const std::vector<PatternNote> notes { note (0), note (15), note (16), note (31), note (32) };
    // A bar covers 16 steps: bar 0 holds steps 0 and 15, bar 1 steps 16 and 31, bar 2 step 32, and
    // bar 5 nothing.
    EXPECT_EQ (notesOfBar (notes, 0).size(), 2u);
    EXPECT_EQ (notesOfBar (notes, 1).size(), 2u);
    EXPECT_EQ (notesOfBar (notes, 1)[0].step, 16);
    EXPECT_EQ (notesOfBar (notes, 2).size(), 1u);
    EXPECT_TRUE (notesOfBar (notes, 5).empty());
}
