/*
 * Checks how bar forms expand into bar sequences and how variant bars are built from a base bar.
 * The variant tests replay the variant stream's first weighted draw to learn which kind an attempt
 * picks, then compare makeVariant's output with the base bar, both in bank mode (no length
 * factors) and in walk mode (a row of length factors). A shared check requires every variant to
 * keep steps ascending, velocities set, and degrees and lengths inside fixed bounds. The re-pitch
 * tests check which events repitchNotes may change degree on.
 */
#include "BarForm.h"
#include "BarShaping.h"
#include "Engine2TestSupport.h"
#include "FormTables.h"
#include "RandomStreams.h"
#include "Variants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace zavromel;
using namespace zavromel::test;

TEST (BarForm, LaysOutOneTwoFourAndEightBars)
{
    // Four slots; the expected sequences below list slot values in bar order.
    const BarFormSlots form{0, 1, 2, 3};
    EXPECT_EQ (barForm (form, 1), (std::vector<int>{0}));
    EXPECT_EQ (barForm (form, 2), (std::vector<int>{0, 1}));
    EXPECT_EQ (barForm (form, 4), (std::vector<int>{0, 1, 2, 3}));
    const std::vector<int> eight{0, 1, 2, 3, 0, 1, 2, 4};
    // Every count other than 1, 2 and 4, zero and nine included, lays out eight bars: slots 0..3,
    // then slots 0..2 again and 4 in the last bar.
    for (int bars : {8, 3, 5, 6, 7, 0, 9})
        EXPECT_EQ (barForm (form, bars), eight) << bars << " bars";
    // The last bar reads 4 whatever the fourth slot holds.
    EXPECT_EQ (barForm ({0, 0, 0, 1}, 8), (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 4}));
}

namespace
{
// The variant kind that try `attempt` of variant v draws first from its stream.
int drawnKind (uint32_t seed, int v, int attempt, int style, bool ending)
{
    uint64_t state = streamSeed (seed, streamVariant, v, attempt);
    // Picks among the four kind weights of the style, from the ending row when ending is set.
    return pickWeighted16 (state, std::data (variantKindWeights[(size_t) style][ending ? 1 : 0]), 4);
}

// A shaped-looking bar with degrees near both bounds and a ghost.
const Bar baseBar{{0, 0, 150, 110}, {3, 13, 80, 90, true}, {6, -7, 120, 95}, {8, 4, 60, 100, false, true}, {11, 2, 90, 88}, {14, 9, 200, 99, true}};

void expectVoiced (const Bar& variant)
{
    ASSERT_TRUE (stepsAscendingInBar (variant));
    // Every event needs a velocity other than -1, a degree in -8..14 and a length in 20..380.
    for (const auto& e : variant)
    {
        ASSERT_NE (e.velocity, -1);
        ASSERT_GE (e.degree, -8);
        ASSERT_LE (e.degree, 14);
        ASSERT_GE (e.length, 20);
        ASSERT_LE (e.length, 380);
        // A ghost event may never slide.
        if (e.ghost)
        {
            ASSERT_FALSE (e.slide);
        }
    }
}
} // namespace

TEST (Variants, TransposeMovesOnlyDegreesAndStopsAtTheBounds)
{
    int transposed = 0;
    // Seeds are searched until twenty attempts pick transpose, giving up after seed 399.
    for (uint32_t seed = 1; seed < 400 && transposed < 20; ++seed)
    {
        const auto params = genreParams (2, seed);
        for (int attempt = 0; attempt < 32; ++attempt)
        {
            // Only attempts whose first draw is a transpose are checked: variant 2, style 5, not
            // an ending.
            if (drawnKind (seed, 2, attempt, 5, false) != (int) VariantKind::transpose)
                continue;
            ++transposed;

            // Bank mode: nothing but the degrees may move.
            const auto variant = makeVariant (baseBar, 2, false, 5, params, attempt, nullptr);
            ASSERT_EQ (variant.size(), baseBar.size());
            int shift = 0;
            for (size_t i = 0; i < variant.size(); ++i)
            {
                const auto& a = baseBar[i];
                const auto& b = variant[i];
                EXPECT_EQ (b.step, a.step);
                EXPECT_EQ (b.length, a.length);
                EXPECT_EQ (b.velocity, a.velocity);
                EXPECT_EQ (b.slide, a.slide);
                EXPECT_EQ (b.ghost, a.ghost);
                // The shift is read off the first event, whose degree 0 a shift of at most 4
                // cannot push past a bound; every other event must move by the same amount,
                // clamped, so degree 13 shifted by 3 stops at 14.
                if (i == 0)
                    shift = b.degree - a.degree;
                EXPECT_EQ (b.degree, std::clamp (a.degree + shift, -8, 14));
            }
            // The transpose moves by 1 to 4 degrees, up or down.
            EXPECT_NE (shift, 0);
            EXPECT_LE (std::abs (shift), 4);
        }
    }
    EXPECT_GE (transposed, 20);
}

TEST (Variants, WalkModeRelengthensEveryEvent)
{
    // In walk mode even a transposed variant takes fresh lengths, from the gaps and its own stream.
    const int16_t* factors = lengthFactors[1][2].data();
    int differing = 0;
    for (uint32_t seed = 1; seed < 200; ++seed)
    {
        const auto params = genreParams (1, seed);
        for (int attempt = 0; attempt < 32; ++attempt)
        {
            if (drawnKind (seed, 1, attempt, 1, false) != (int) VariantKind::transpose)
                continue;
            // Same variant index and style as the kind replay above, so only transposing attempts
            // are checked.
            const auto variant = makeVariant (baseBar, 1, false, 1, params, attempt, factors);
            ASSERT_NO_FATAL_FAILURE (expectVoiced (variant));
            for (size_t i = 0; i < variant.size(); ++i)
                differing += variant[i].length != baseBar[i].length ? 1 : 0;
        }
    }
    // Across all seeds, at least one event must end with a length different from its base event.
    EXPECT_GT (differing, 0);
}

TEST (Variants, EveryVariantIsVoicedAndKeepsThreeEvents)
{
    for (int style = 0; style < 6; ++style)
    {
        for (bool ending : {false, true})
        {
            for (uint32_t seed = 1; seed < 40; ++seed)
            {
                const auto params = genreParams (3, seed);
                // Every third attempt, with the variant index cycling 1..4 with the attempt.
                for (int attempt = 0; attempt < 32; attempt += 3)
                {
                    // Each case runs in bank mode (null factors) and in walk mode (the style's
                    // first factor row).
                    for (const int16_t* factors : {(const int16_t*) nullptr, lengthFactors[(size_t) style][0].data()})
                    {
                        const auto variant = makeVariant (baseBar, 1 + attempt % 4, ending, style, params, attempt, factors);
                        ASSERT_NO_FATAL_FAILURE (expectVoiced (variant));
                        ASSERT_GE (variant.size(), 3u);
                        // Calling twice with the same arguments must give an equal bar.
                        ASSERT_EQ (variant, makeVariant (baseBar, 1 + attempt % 4, ending, style, params, attempt, factors));
                    }
                }
            }
        }
    }
}

TEST (Variants, BankModeNewNotesShareOneLength)
{
    // 70 % of the scaled note length, with no random factor: noteLength 50 scales to 80, so 56.
    auto params = genreParams (4, 1);
    params.noteLength = 50;
    int fresh = 0;
    for (uint32_t seed = 1; seed < 100; ++seed)
    {
        // Only the seed changes across the loop; noteLength stays 50.
        params.seed = seed;
        for (int attempt = 0; attempt < 32; ++attempt)
        {
            const auto variant = makeVariant (baseBar, 3, true, 4, params, attempt, nullptr);
            for (const auto& e : variant)
            {
                // Events taken over from the base (moved or not) keep its length and velocity.
                const bool takenOver = std::any_of (baseBar.begin(), baseBar.end(), [&] (const BarEvent& b)
                                                    { return b.length == e.length && b.velocity == e.velocity; });
                // An event counts as taken over when some base event has its exact length and
                // velocity, whatever its step and degree.
                if (takenOver)
                    continue;
                ++fresh;
                EXPECT_EQ (e.length, 56) << "seed " << seed << " attempt " << attempt << " step " << e.step;
            }
        }
    }
    // Enough fresh events must appear for the length check to cover many seeds and attempts.
    EXPECT_GT (fresh, 100);
}

TEST (Variants, SecondHalfRegeneratesFromAnEmptyFirstHalf)
{
    // A base with nothing on steps 0..7: regeneration starts from the empty rhythm; thin results fall back.
    const Bar lateBar{{8, 0, 100, 100}, {10, 2, 100, 100}, {12, 4, 100, 100}, {14, 0, 100, 100}};
    // The base holds four events on steps 8..14 and none in the first half; variant 2, style 2.
    for (uint32_t seed = 1; seed < 300; ++seed)
    {
        const auto params = genreParams (0, seed);
        for (int attempt = 0; attempt < 8; ++attempt)
        {
            const auto variant = makeVariant (lateBar, 2, false, 2, params, attempt, nullptr);
            ASSERT_NO_FATAL_FAILURE (expectVoiced (variant));
            // Even when the regenerated half is thin, the variant keeps at least three events.
            ASSERT_GE (variant.size(), 3u);
        }
    }
}

TEST (Repitch, ChangesOneNonGhostNoteToAnotherDegree)
{
    // Every beat holds a note that is not a ghost, so each single re-pitch finds a candidate.
    const Bar bar{{0, 0, 100, 100}, {2, 0, 80, 40, false, true}, {5, 3, 100, 100}, {6, 0, 80, 40, false, true}, {9, 4, 100, 100}, {13, 7, 100, 100}, {15, 2, 100, 100}};
    const auto params = genreParams (0, 17);
    for (int trial = 0; trial < 2000; ++trial)
    {
        Bar after = bar;
        uint64_t state = streamSeed (5, 8, trial, 3);
        repitchNotes (after, state, trial % 6, trial % 3 == 0, 1, params);

        int changed = 0;
        for (size_t i = 0; i < bar.size(); ++i)
        {
            EXPECT_EQ (after[i].step, bar[i].step);
            if (after[i].degree == bar[i].degree)
                continue;
            ++changed;
            // A changed event must be one that is not a ghost.
            EXPECT_FALSE (bar[i].ghost);
        }
        // With 1 as the fifth argument, exactly one event changes degree in each trial, so the
        // chosen note never keeps its old degree.
        ASSERT_EQ (changed, 1) << "trial " << trial;
    }
}

TEST (Repitch, BeatWithoutCandidatesSpendsTheNote)
{
    // Only ghosts and nothing at all: no note can change.
    const Bar ghosts{{0, 0, 80, 40, false, true}, {7, 0, 80, 40, false, true}, {12, 0, 80, 40, false, true}};
    const auto params = genreParams (0, 17);
    for (int trial = 0; trial < 200; ++trial)
    {
        Bar after = ghosts;
        uint64_t state = streamSeed (5, 8, trial, 4);
        repitchNotes (after, state, trial % 6, false, 3, params);
        // With 3 as the fifth argument, a bar of only ghosts still comes back equal in every
        // field.
        ASSERT_EQ (after, ghosts);
    }
}
