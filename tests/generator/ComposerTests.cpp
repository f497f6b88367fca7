/*
 * Tests the composer's pipeline from knob settings to finished bars. makeComposerParams clamps
 * knob percents and adds each genre's reference values and shifts. chooseComposerMode picks a
 * style and whether the bank or a factors table is used. chooseForm and seamPairs decide which bar
 * variants follow one another and which joins need checking. composeBars then produces a 1, 2, 3,
 * 4 or 8 bar pattern and reports its template number. The motif checks confirm that varied
 * patterns avoid known motifs within bars and across joins, or else repeat the base bar.
 */
#include "BarShaping.h"
#include "Composer.h"
#include "Engine2TestSupport.h"
#include "MotifCheck.h"
#include "OnsetMasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace zavromel;
using namespace zavromel::test;

TEST (ComposerParams, ClampsKnobsAndShiftsTowardZero)
{
    // Each knob is set out of range or at an edge. The expected values show clamping into 0 to
    // 100: 150 becomes 100, -5 and -1 become 0, 101 and 1000 become 100.
    KnobPercents knobs;
    knobs.density = 150;
    knobs.syncopation = 0;
    knobs.randomness = -5;
    knobs.velocityRange = 40;
    knobs.noteLength = 101;
    knobs.octaveSpread = -1;
    knobs.restProb = 15;
    knobs.slideProb = 1000;

    // Genre 12 reads Deep House: references 30, 45, 25, 55.
    const auto p = makeComposerParams (12, 99, knobs);
    EXPECT_EQ (p.seed, 99u);
    EXPECT_EQ (p.density, 100);
    EXPECT_EQ (p.syncopation, 0);
    EXPECT_EQ (p.randomness, 0);
    EXPECT_EQ (p.velocityRange, 40);
    EXPECT_EQ (p.noteLength, 100);
    EXPECT_EQ (p.octaveSpread, 0);
    EXPECT_EQ (p.restProb, 15);
    EXPECT_EQ (p.slideProb, 100);
    EXPECT_EQ (p.syncopationRef, 30);
    EXPECT_EQ (p.densityRef, 45);
    EXPECT_EQ (p.octaveRef, 25);
    EXPECT_EQ (p.lengthRef, 55);
    // Fractional shifts are truncated toward zero, so -28.8 becomes -28 and 35.2 becomes 35, not
    // rounded.
    EXPECT_EQ (p.syncopationShift, -28); // -28.8 toward zero
    EXPECT_EQ (p.densityShift, 35);      // 35.2

    // Techno's references at its own defaults give no shift.
    const auto techno = genreParams (4, 1);
    EXPECT_EQ (techno.syncopationShift, 0);
    EXPECT_EQ (techno.densityShift, 0);
}

TEST (ComposerParams, HasRootNoteIgnoresGhostsAndReadsEveryOctave)
{
    struct Case
    {
        Bar bar;
        bool root;
    };
    // Degrees 7, -7 and 14 count as the root, so every octave of degree 0 is accepted, while -1 is
    // not. A degree-0 event flagged in its sixth field (the ghost case) does not count, and an
    // empty bar has no root.
    const Case cases[]{
        {{}, false},
        {{{0, 3}, {4, 4}}, false},
        {{{0, 0, 80, 40, false, true}, {4, 2}}, false},
        {{{4, 7}}, true},
        {{{4, -7}}, true},
        {{{4, 14}}, true},
        {{{4, -1}, {5, 0}}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ (hasRootNote (c.bar), c.root) << ::testing::PrintToString (c.bar);
}

TEST (ComposerMode, GenresKeepToTheirModes)
{
    std::array<int, numGenres> bankRuns{};
    const int seeds = 1000;
    for (int genre = 0; genre < numGenres; ++genre)
    {
        for (uint32_t seed = 1; seed <= (uint32_t) seeds; ++seed)
        {
            const auto params = genreParams (genre, seed);
            const auto mode = chooseComposerMode (genre, params);
            ASSERT_GE (mode.style, 0);
            ASSERT_LT (mode.style, 6);
            // A bank mode always has null factors, and any other mode must have factors.
            ASSERT_EQ (mode.factors == nullptr, mode.bank);
            if (mode.bank)
            {
                ++bankRuns[(size_t) genre];
            }
            else if (genre == 1)
            {
                // Tech House never draws from the bank and uses only styles 5, 2 and 4.
                ASSERT_TRUE (mode.style == 5 || mode.style == 2 || mode.style == 4);
            }
        }
    }

    EXPECT_EQ (bankRuns[1], 0);
    // Genres 2, 4, 6 and 7 build from the bank for every one of the 1000 seeds.
    for (int genre : {2, 4, 6, 7})
        EXPECT_EQ (bankRuns[(size_t) genre], seeds) << "genre " << genre;
    // Deep House and Melodic House build from the bank 40 % of the time, Afro / Latin House 30 %.
    EXPECT_NEAR (bankRuns[0], 400, 60);
    EXPECT_NEAR (bankRuns[3], 300, 60);
    EXPECT_NEAR (bankRuns[5], 400, 60);
}

TEST (ComposerMode, TechHouseLeansToItsBusyStyleAtHighDensity)
{
    auto countStyle4 = [] (int density)
    {
        int n = 0;
        for (uint32_t seed = 1; seed <= 600; ++seed)
        {
            auto params = genreParams (1, seed);
            params.density = density;
            n += chooseComposerMode (1, params).style == 4 ? 1 : 0;
        }
        return n;
    };
    // With density at 0, style 4 must come up for under a third as many seeds as with density at
    // 100.
    EXPECT_LT (countStyle4 (0), countStyle4 (100) / 3);
}

TEST (Composer, SeamPairsCoverEveryJoinOnce)
{
    // Each join appears once: (0,0), then each new form value paired with 0 in both directions, in
    // order of first appearance, then (0,4) and (4,0). The repeated 0 adds nothing.
    const std::vector<std::pair<int, int>> expected{{0, 0}, {0, 1}, {1, 0}, {0, 2}, {2, 0}, {0, 4}, {4, 0}};
    EXPECT_EQ (seamPairs ({0, 1, 0, 2}), expected);

    const std::vector<std::pair<int, int>> plain{{0, 0}, {0, 4}, {4, 0}};
    // A form made only of the base value reduces to the base self-join plus the 4 pairs.
    EXPECT_EQ (seamPairs ({0, 0, 0, 0}), plain);
}

TEST (Composer, FormsStartOnTheBaseMotif)
{
    for (int style = 0; style < 6; ++style)
    {
        for (uint32_t seed = 1; seed < 200; ++seed)
        {
            const auto form = chooseForm (style, seed);
            // Every form opens on value 0, the base motif, and uses only values 0 to 3.
            ASSERT_EQ (form[0], 0);
            for (int f : form)
            {
                ASSERT_GE (f, 0);
                ASSERT_LE (f, 3);
            }
        }
    }
}

namespace
{
// Fills a config with the genre's defaults and converts it, so the tests compose with the knobs a
// genre starts with.
KnobPercents defaultKnobs (int genre)
{
    GeneratorConfig config;
    config.genre = genre;
    fillGenreDefaults (config);
    return makeKnobPercents (config);
}
} // namespace

TEST (Composer, LayoutsShareTheirVariants)
{
    for (int genre = 0; genre < numGenres; ++genre)
    {
        const auto knobs = defaultKnobs (genre);
        for (uint32_t seed = 1; seed <= 40; ++seed)
        {
            // Starting at -1 makes a composeBars call that never writes its template number fail
            // the ASSERT_GE below.
            int t1 = -1, t2 = -1, t4 = -1, t8 = -1, t3 = -1;
            const auto one = composeBars (genre, 1, seed, knobs, &t1);
            const auto two = composeBars (genre, 2, seed, knobs, &t2);
            const auto four = composeBars (genre, 4, seed, knobs, &t4);
            const auto eight = composeBars (genre, 8, seed, knobs, &t8);
            const auto three = composeBars (genre, 3, seed, knobs, &t3);
            ASSERT_EQ (one.size(), 1u);
            ASSERT_EQ (two.size(), 2u);
            ASSERT_EQ (four.size(), 4u);
            ASSERT_EQ (eight.size(), 8u);
            // A request for 3 bars still returns 8 bars.
            ASSERT_EQ (three.size(), 8u);

            // One base motif, one template number, whatever the length.
            for (int t : {t2, t4, t8, t3})
                ASSERT_EQ (t, t1);
            ASSERT_GE (t1, 0);
            ASSERT_LT (t1, 997);
            ASSERT_FALSE (one[0].empty());
            ASSERT_TRUE (hasRootNote (one[0]));

            // The variants are built the same way for 2, 4 and 8 bars.
            ASSERT_EQ (two[0], one[0]);
            // The second bar is the same variant whether the pattern is 2, 4 or 8 bars long.
            ASSERT_EQ (two[1], four[1]);
            for (int k = 0; k < 4; ++k)
            {
                ASSERT_EQ (four[(size_t) k], eight[(size_t) k]);
                ASSERT_EQ (three[(size_t) k], eight[(size_t) k]);
            }
            // Bars 4 and 5 repeat bars 0 and 1. Bar 7 is not checked against any other bar.
            ASSERT_EQ (eight[4], eight[0]);
            ASSERT_EQ (eight[5], eight[1]);
            // A 3-bar request matches the 8-bar pattern except that its bar 6 is the plain third
            // bar, with no accent.
            ASSERT_EQ (three[6], eight[2]); // no accent without eight bars

            // Eight bars: the seventh bar is the third with a rising accent.
            ASSERT_EQ (eight[6].size(), eight[2].size());
            for (size_t i = 0; i < eight[6].size(); ++i)
            {
                const auto& plain = eight[2][i];
                const auto& accented = eight[6][i];
                ASSERT_EQ (accented.step, plain.step);
                ASSERT_EQ (accented.degree, plain.degree);
                // The accent grows with the step, using integer division. Velocity 100 at step 10
                // gives 100*1080/1000 = 108, while velocity 120 at step 15 gives 134, which is
                // capped at 127.
                ASSERT_EQ (accented.velocity, std::min (127, plain.velocity * (1000 + 8 * plain.step) / 1000));
            }

            for (const auto& bar : eight)
            {
                ASSERT_TRUE (stepsAscendingInBar (bar));
                ASSERT_FALSE (bar.empty());
            }
        }
    }
}

namespace
{
// Equal steps and degrees: all that the motif check reads.
bool sameFigure (const Bar& a, const Bar& b)
{
    // The four-iterator std::equal returns false when the bars differ in length.
    return std::equal (a.begin(), a.end(), b.begin(), b.end(), [] (const BarEvent& x, const BarEvent& y)
                       { return x.step == y.step && x.degree == y.degree; });
}
} // namespace

TEST (Composer, EveryJoinAndBarEscapesTheMotifTableOrAllRepeat)
{
    // Either every used bar and every join of the eight-bar loop passes the motif check, or the pattern fell back
    // to repeating its base motif.
    int varied = 0;
    for (int genre = 0; genre < numGenres; ++genre)
    {
        const auto knobs = defaultKnobs (genre);
        for (uint32_t seed = 100; seed < 130; ++seed)
        {
            const auto eight = composeBars (genre, 8, seed, knobs, nullptr);
            // Patterns whose every bar has the base figure are the fallback case and are skipped.
            const bool allBase = std::all_of (eight.begin(), eight.end(), [&] (const Bar& b)
                                              { return sameFigure (b, eight[0]); });
            if (allBase)
                continue;
            ++varied;
            // The check reads steps and degrees only, so the accented bar counts like any other. A join of the base
            // motif with itself is no new join: the base was chosen alone.
            for (size_t k = 0; k < 8; ++k)
            {
                // The index wraps, so the last join checked is bar 7 into bar 0.
                const auto& next = eight[(k + 1) % 8];
                EXPECT_FALSE (matchesKnownMotif (eight[k])) << "genre " << genre << " seed " << seed << " bar " << k;
                if (!(sameFigure (eight[k], eight[0]) && sameFigure (next, eight[0])))
                {
                    EXPECT_FALSE (seamMatchesMotif (eight[k], next)) << "genre " << genre << " seed " << seed << " join " << k;
                }
            }
        }
    }
    // More than 200 of the genre and seed runs must vary, so the fallback cannot pass the test by
    // itself.
    EXPECT_GT (varied, 200);
}

TEST (Composer, UnknownGenreReadsDeepHouse)
{
    const auto knobs = defaultKnobs (0);
    // The largest 32-bit seed is included to cover the top of the seed range.
    for (uint32_t seed : {1u, 2u, 3u, 0xFFFFFFFFu})
    {
        int a = 0, b = 0, c = 0;
        // composeBars accepts nullptr for the template number, and the bars come out the same
        // either way.
        EXPECT_EQ (composeBars (12, 4, seed, knobs, &a), composeBars (0, 4, seed, knobs, &b));
        EXPECT_EQ (composeBars (-1, 4, seed, knobs, &c), composeBars (0, 4, seed, knobs, nullptr));
        EXPECT_EQ (a, b);
        EXPECT_EQ (c, b);
    }
}

TEST (Composer, ARefusedVariantMakesEveryBarRepeatTheBase)
{
    // Found by search: Deep House with these knobs cannot find a closing variant whose joins pass, so the whole
    // pattern falls back to its base motif, for two and four bars as well as eight.
    KnobPercents knobs;
    knobs.density = 74;
    knobs.syncopation = 15;
    knobs.randomness = 31;
    knobs.velocityRange = 2;
    knobs.noteLength = 95;
    knobs.octaveSpread = 24;
    knobs.restProb = 25;
    knobs.slideProb = 14;
    const uint32_t seed = 952130917u;

    const auto one = composeBars (0, 1, seed, knobs, nullptr);
    for (int bars : {2, 4, 8})
    {
        const auto pattern = composeBars (0, bars, seed, knobs, nullptr);
        for (size_t k = 0; k < pattern.size(); ++k)
        {
            // Only an 8-bar pattern reaches index 6, and there the accent changes velocities, so
            // only steps and degrees are compared.
            if (k == 6)
                EXPECT_TRUE (sameFigure (pattern[k], one[0])) << bars << " bars, bar " << k;
            else
                EXPECT_EQ (pattern[k], one[0]) << bars << " bars, bar " << k;
        }
    }
}
