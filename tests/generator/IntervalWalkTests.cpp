/*
 * Pins the interval walk: step classes, the far-interval factor, single interval picks from seeded
 * streams, and whole bars from buildWalkBar. Each stream comes from streamSeed(seed, bank, a, b).
 * Each pick advances the uint64_t state it is passed by reference, so every expected sequence
 * depends on how many calls came before it and in what order. walkParams builds ComposerParams,
 * and stepsAndDegrees reduces events to (step, degree) pairs. The statistical tests count far
 * degrees and repeated half-bars over many draws.
 */
#include "IntervalWalk.h"
#include "OnsetMasks.h"
#include "RandomStreams.h"
#include "WalkTables.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace zavromel;

namespace
{
// Only these four fields are set. The other ComposerParams fields keep their defaults, and the
// pinned values depend on those defaults.
ComposerParams walkParams (uint32_t seed, int randomness = 40, int octaveSpread = 30, int octaveRef = 30)
{
    ComposerParams p;
    p.seed = seed;
    p.randomness = randomness;
    p.octaveSpread = octaveSpread;
    p.octaveRef = octaveRef;
    return p;
}

// Drops length, velocity, slide and ghost, so bars are compared on rhythm and degree only.
// FixedSeedWalkBars checks those fields separately.
std::vector<std::pair<int, int>> stepsAndDegrees (const std::vector<BarEvent>& events)
{
    std::vector<std::pair<int, int>> out;
    for (const auto& e : events)
        out.emplace_back (e.step, e.degree);
    return out;
}
} // namespace

TEST (IntervalWalk, StepClassesAndFarFactor)
{
    // Step 0 is class 0. Steps 4, 8 and 12 are class 1. Steps 2, 6, 10 and 14 are class 2. Every
    // odd step is class 3.
    const int expectedClass[16]{0, 3, 2, 3, 1, 3, 2, 3, 1, 3, 2, 3, 1, 3, 2, 3};
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ (stepClass (s), expectedClass[s]) << s;

    struct Case
    {
        int degree, spread, ref, factor;
    };
    // Each case is degree, spread, ref and the expected factor. Degrees of magnitude 6 give 100
    // even at extreme knob settings. Beyond that, the factor rises with spread and falls with ref:
    // spread 0 against ref 100 gives 10, and spread 100 against ref 25 gives 250.
    const Case cases[]{{6, 0, 100, 100}, {-6, 100, 0, 100}, {7, 0, 100, 10}, {-7, 100, 25, 250}, {14, 50, 50, 100}, {-8, 30, 40, 80}, {9, 0, 45, 10}, {9, 10, 50, 20}};
    for (const auto& c : cases)
        EXPECT_EQ (farIntervalFactor (c.degree, c.spread, c.ref), c.factor) << c.degree << " " << c.spread << " " << c.ref;
}

TEST (IntervalWalk, FixedSeedPicks)
{
    const auto p = walkParams (31337);
    // Each call below advances this state. Reordering or adding calls shifts every later expected
    // value.
    uint64_t state = streamSeed (31337, streamBank, 4, 0);
    const int expected[]{0, 2, 4, -2, 0, -1};
    // Each row gives the style, the previous-row index and the step passed to pickInterval.
    const int calls[][3]{{0, 23, 0}, {1, 8, 4}, {2, 12, 6}, {3, 5, 7}, {4, 15, 12}, {5, 0, 3}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (pickInterval (state, calls[i][0], calls[i][1], calls[i][2], p), expected[i]) << i;

    // The same stream with and without excluding the current degree.
    uint64_t excluding = streamSeed (31337, streamVariant, 2, 5);
    // The copy makes both streams start from the same state. The two expected lists show that
    // excluding current degree 0 changes the result from the first call on.
    uint64_t plain = excluding;
    const std::vector<int> withExclusion{3, -3, -3, 4, 4, -3, 4, -3, -3, -3};
    const std::vector<int> without{0, -1, -2, 0, 4, 0, 2, -3, 0, -3};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ (chooseInterval (excluding, 3, 8, 4, p, true, 0), withExclusion[(size_t) i]);
        EXPECT_EQ (pickInterval (plain, 3, 8, 4, p), without[(size_t) i]);
    }
}

TEST (IntervalWalk, ExclusionNeverKeepsTheCurrentDegree)
{
    const auto p = walkParams (8);
    uint64_t state = streamSeed (8, streamVariant, 1, 0);
    for (int i = 0; i < 2000; ++i)
    {
        // current cycles through -8..14, the degree range asserted for picks. row cycles through
        // 0..23 and the style through every style.
        const int current = i % 23 - 8;
        const int row = (i * 7) % 24;
        EXPECT_NE (chooseInterval (state, i % numStyles, row, i % 16, p, true, current), current);
    }
}

TEST (IntervalWalk, OctaveSpreadGovernsFarDegrees)
{
    auto countFar = [] (int spread, int ref)
    {
        const auto p = walkParams (77, 40, spread, ref);
        // Each count restarts the same stream, so counts made with different knob settings are
        // compared on equal draws.
        uint64_t state = streamSeed (77, streamWalk, 0, 0);
        int far = 0;
        for (int i = 0; i < 20000; ++i)
        {
            const int d = pickInterval (state, i % numStyles, i % 24, i % 16, p);
            EXPECT_GE (d, -8);
            EXPECT_LE (d, 14);
            // A degree counts as far when its magnitude is above 6, the point where
            // farIntervalFactor starts to depart from 100.
            far += std::abs (d) > 6;
        }
        return far;
    };
    EXPECT_EQ (countFar (0, 100), 0); // factor 10 turns every far weight (1..9) into 0
    // Full spread with ref 0 must more than double the far picks made at the default 30/30.
    EXPECT_GT (countFar (100, 0), 2 * countFar (30, 30));
}

TEST (IntervalWalk, FixedSeedWalkBars)
{
    using Bar = std::vector<std::pair<int, int>>;
    struct Case
    {
        int style;
        ComposerParams params;
        int attempt;
        Bar bar;
    };
    // Each case gives the style, the params, the attempt number and the expected (step, degree)
    // pairs.
    const Case cases[]{
        {0, walkParams (1), 0, {{2, 0}, {6, 0}, {10, 0}, {14, 0}}},
        {1, walkParams (2024, 0), 3, {{0, 0}, {2, 0}, {4, 4}, {6, 4}, {8, 2}, {10, 0}, {12, 4}, {15, 4}}},
        {2, walkParams (99, 100, 90, 40), 7, {{2, 2}, {6, 2}, {10, 2}, {14, 2}}},
        {3, walkParams (0xDEADBEEF, 75), 31, {{3, 2}, {4, -1}, {6, 0}, {7, -1}, {8, -4}, {10, 3}, {11, -7}, {12, 0}, {15, -2}}},
        {4, walkParams (5, 10), 1, {{0, 4}, {3, 4}, {4, 4}, {7, 3}, {8, 4}, {11, 3}, {12, -1}, {15, -1}}},
        {5, walkParams (123456, 55, 0, 50), 2, {{2, -1}, {4, 3}, {8, -1}, {12, 0}, {14, -2}}},
    };
    for (const auto& c : cases)
    {
        const auto events = buildWalkBar (c.style, c.params, c.attempt);
        EXPECT_EQ (stepsAndDegrees (events), c.bar) << c.style;
        // The onsets must be exactly the mask that chooseStepMask gives for the same style, params
        // and attempt. The walk only places degrees on that mask.
        EXPECT_EQ (stepMask (events), chooseStepMask (c.style, c.params, c.attempt));
        for (const auto& e : events)
        {
            // Every walk event has length 100, velocity 100, and no slide or ghost.
            EXPECT_EQ (e.length, 100);
            EXPECT_EQ (e.velocity, 100);
            EXPECT_FALSE (e.slide);
            EXPECT_FALSE (e.ghost);
        }
    }
}

TEST (IntervalWalk, FirstOnsetStartsFromNoPreviousDegree)
{
    // Style 0, seed 1, try 0 opens on step 2, yet its first pick reads the row for "no previous event".
    const auto p = walkParams (1);
    const auto events = buildWalkBar (0, p, 0);
    ASSERT_FALSE (events.empty());
    ASSERT_EQ (events[0].step, 2);
    // This repeats the first draw of stream streamWalk/0/0. The equality below holds only if
    // buildWalkBar makes its first pick from this stream with noPreviousRow.
    uint64_t state = streamSeed (1, streamWalk, 0, 0);
    EXPECT_EQ (events[0].degree, pickInterval (state, 0, noPreviousRow, 2, p));
}

TEST (IntervalWalk, SecondHalfCopiesItsPartnerInRepeatingStyles)
{
    // Style 0 copies the degree of the step eight earlier more than half the time (56 %, plus chance matches).
    int eligible = 0, same = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed)
    {
        const auto events = buildWalkBar (0, walkParams (seed), 0);
        // These arrays record each step's degree as the loop passes it. The loop relies on events
        // coming in step order, as the pinned bars show, so the partner eight steps earlier is
        // recorded before it is needed.
        std::array<int, 16> degreeAt{};
        std::array<bool, 16> used{};
        for (const auto& e : events)
        {
            if (e.step >= 8 && used[(size_t) e.step - 8])
            {
                ++eligible;
                same += e.degree == degreeAt[(size_t) e.step - 8];
            }
            degreeAt[(size_t) e.step] = e.degree;
            used[(size_t) e.step] = true;
        }
    }
    // At least 200 pairs are required before the ratio is tested.
    ASSERT_GT (eligible, 200);
    // This is same / eligible > 0.56 written with integers, to avoid division.
    EXPECT_GT (same * 100, eligible * 56);
}
