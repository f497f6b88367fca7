/*
 * Checks bars built from the pattern bank and the rhythm mutation applied to them. bankPatternPool
 * sets how many bank patterns a genre offers at a given randomness. buildBankBar turns a genre, a
 * count, parameters from genreParams (seed and randomness) and an attempt number into a bar, which
 * must be the same for the same inputs, ordered by step, and equal to a banked pattern at
 * randomness 0. mutateRhythm is run on random bars and must keep step 0, keep steps distinct and
 * ascending, keep at least three events, and change the size by no more than its count.
 */
#include "BankBar.h"
#include "Engine2TestSupport.h"
#include "PatternBank.h"
#include "RandomStreams.h"
#include "RhythmMutation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace zavromel;
using namespace zavromel::test;

TEST (BankBar, PoolWidensWithRandomness)
{
    struct Case
    {
        int genre, randomness, pool;
    };
    // Genre 4 holds 14 patterns, genre 0 eight; randomness is clamped before use.
    const Case cases[]{{4, 0, 3}, {4, 50, 8}, {4, 100, 14}, {4, 250, 14}, {4, -20, 3}, {0, 0, 3}, {0, 30, 3}, {0, 50, 5}, {0, 100, 8}};
    // At randomness 0 both genres offer 3 patterns and at 100 all of theirs. In between genre 4
    // reaches 8 at 50, while genre 0 still offers 3 at 30 and 5 at 50.
    for (const auto& c : cases)
        EXPECT_EQ (bankPatternPool (c.genre, c.randomness), c.pool) << "genre " << c.genre << " randomness " << c.randomness;
}

TEST (BankBar, RandomnessZeroPlaysTheFirstThreePatternsAsBanked)
{
    // Tech House's first three bank patterns, as a bar builder must reproduce them (no open degrees, no mutation).
    const Bar expected[3]{
        {{6, 0, 80, 114}, {7, 7, 50, 83}, {14, 0, 80, 112}, {15, 7, 50, 79}},
        {{2, 0, 80, 112}, {3, 7, 50, 91}, {6, 0, 80, 114}, {7, 7, 50, 89}, {10, 0, 80, 109}, {11, 7, 50, 91}, {14, 0, 80, 112}, {15, 7, 50, 89}},
        []
        {
            // The third pattern has a note on each of the 16 steps, all degree 0 and length 60,
            // with these velocities.
            const int velocities[16]{70, 64, 89, 61, 66, 61, 91, 64, 70, 61, 86, 61, 66, 64, 91, 61};
            Bar bar;
            for (int s = 0; s < 16; ++s)
                bar.push_back ({s, 0, 60, velocities[s]});
            return bar;
        }(),
    };

    // Over three seeds and 32 attempts each, every bar must be one of the three, and all three
    // must occur.
    std::set<int> seen;
    for (uint32_t seed : {1u, 77u, 4242u})
    {
        const auto params = genreParams (1, seed, 0);
        for (int attempt = 0; attempt < 32; ++attempt)
        {
            const auto bar = buildBankBar (1, 3, params, attempt);
            const auto match = std::find (std::begin (expected), std::end (expected), bar);
            ASSERT_NE (match, std::end (expected)) << "seed " << seed << " attempt " << attempt;
            seen.insert ((int) (match - std::begin (expected)));
        }
    }
    EXPECT_EQ (seen.size(), 3u);
}

TEST (BankBar, OpenDegreesAreWalkedAndTheBarIsDeterministic)
{
    // Deep House pattern 0: notes on 0, 3, 6, 8, 11, 14 with degrees 0, open, 4, 0, 4, open.
    int found = 0;
    // Each bar is built twice and must match. Bars with pattern 0's steps must keep its fixed
    // degrees at indices 0, 2, 3 and 4, while the open ones at 1 and 5 must fall in -8..14. At
    // least 11 such bars must occur over 39 seeds and 8 attempts.
    for (uint32_t seed = 1; seed < 40; ++seed)
    {
        const auto params = genreParams (0, seed, 0);
        for (int attempt = 0; attempt < 8; ++attempt)
        {
            const auto bar = buildBankBar (0, 0, params, attempt);
            ASSERT_EQ (bar, buildBankBar (0, 0, params, attempt));
            ASSERT_TRUE (stepsAscendingInBar (bar));

            std::vector<int> steps;
            for (const auto& e : bar)
                steps.push_back (e.step);
            if (steps != std::vector<int>{0, 3, 6, 8, 11, 14})
                continue;
            ++found;
            EXPECT_EQ (bar[0].degree, 0);
            EXPECT_EQ (bar[2].degree, 4);
            EXPECT_EQ (bar[3].degree, 0);
            EXPECT_EQ (bar[4].degree, 4);
            for (int i : {1, 5})
            {
                EXPECT_GE (bar[(size_t) i].degree, -8);
                EXPECT_LE (bar[(size_t) i].degree, 14);
            }
        }
    }
    EXPECT_GT (found, 10);
}

TEST (BankBar, HighRandomnessMutatesWithShortUnvoicedNotes)
{
    // At randomness 100 the bars gain added notes, marked by velocity -1. At least one must occur
    // over 59 seeds and 4 attempts, and each must have length 70 and not be a ghost.
    int mutated = 0;
    for (uint32_t seed = 1; seed < 60; ++seed)
    {
        const auto params = genreParams (4, seed, 100);
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            const auto bar = buildBankBar (4, 3, params, attempt);
            ASSERT_TRUE (stepsAscendingInBar (bar));
            ASSERT_GE (bar.size(), 1u);
            for (const auto& e : bar)
            {
                if (e.velocity != -1)
                    continue;
                ++mutated;
                EXPECT_EQ (e.length, 70);
                EXPECT_FALSE (e.ghost);
            }
        }
    }
    EXPECT_GT (mutated, 0);
}

namespace
{
// A random bar: distinct steps, some ghosts.
Bar randomBar (uint64_t& state, int events)
{
    // The 16 steps are shuffled by a swap pass driven by nextBelow, and the first events of them
    // are taken, so steps are distinct. Each event has a degree of nextBelow (15) - 4, length 100
    // and velocity 90, no slide, and a 1 in 5 chance of being a ghost. The events are then sorted
    // by step.
    Bar bar;
    std::array<int, 16> steps{};
    for (int s = 0; s < 16; ++s)
        steps[(size_t) s] = s;
    for (int i = 15; i > 0; --i)
        std::swap (steps[(size_t) i], steps[(size_t) nextBelow (state, i + 1)]);
    for (int i = 0; i < events; ++i)
        bar.push_back ({steps[(size_t) i], (int) nextBelow (state, 15) - 4, 100, 90, false, nextBelow (state, 5) == 0});
    std::sort (bar.begin(), bar.end(), [] (const BarEvent& a, const BarEvent& b)
               { return a.step < b.step; });
    return bar;
}
} // namespace

TEST (RhythmMutation, KeepsStepZeroDistinctStepsAndAtLeastThreeEvents)
{
    uint64_t source = 0x1234;
    const auto params = genreParams (0, 99);
    // Each trial varies the bar size, mutation count, short notes, style and ending flag from one
    // source stream. The mutation gets its own state from streamSeed with the trial number, so a
    // failing trial can be replayed.
    for (int trial = 0; trial < 3000; ++trial)
    {
        const int n = 1 + (int) nextBelow (source, 16);
        const Bar before = randomBar (source, n);
        const int count = 1 + (int) nextBelow (source, 5);
        const bool shortNotes = nextBelow (source, 2) == 1;
        const int style = (int) nextBelow (source, 6);
        const bool ending = nextBelow (source, 2) == 1;

        Bar after = before;
        uint64_t state = streamSeed (7, 9, trial, 0);
        mutateRhythm (after, state, style, ending, count, params, shortNotes);

        ASSERT_TRUE (stepsAscendingInBar (after)) << "trial " << trial;
        // A bar never drops below three events, or below its own size when it starts smaller: a
        // bar of 2 must keep 2.
        ASSERT_GE ((int) after.size(), std::min (n, 3));
        ASSERT_LE (std::abs ((int) after.size() - n), count);

        // The bar's first step is never removed or moved, and only an added note can take it.
        const auto* firstBefore = eventAt (before, 0);
        const auto* firstAfter = eventAt (after, 0);
        if (firstBefore != nullptr)
        {
            ASSERT_TRUE (firstAfter != nullptr && *firstAfter == *firstBefore);
        }
        else if (firstAfter != nullptr)
        {
            ASSERT_EQ (firstAfter->velocity, -1);
        }

        // Added notes take length 70 with shortNotes and 100 without it, are never ghosts or
        // slides, and keep degrees within -8..14.
        for (const auto& e : after)
        {
            if (e.velocity != -1)
                continue;
            EXPECT_EQ (e.length, shortNotes ? 70 : 100);
            EXPECT_FALSE (e.ghost);
            EXPECT_FALSE (e.slide);
            EXPECT_GE (e.degree, -8);
            EXPECT_LE (e.degree, 14);
        }
    }
}

TEST (RhythmMutation, FullBarCanOnlyLoseAnEvent)
{
    // No free step: adds and moves change nothing; a remove takes one event other than step 0.
    Bar full;
    for (int s = 0; s < 16; ++s)
        full.push_back ({s, s % 5, 100, 100, false, s == 9});
    const auto params = genreParams (1, 5);

    int removed = 0;
    for (int trial = 0; trial < 400; ++trial)
    {
        Bar bar = full;
        uint64_t state = streamSeed (11, 9, trial, 0);
        // The style cycles through 0..5 and the ending flag alternates. Unchanged bars are
        // skipped, and any change must be a single removal that keeps step 0 as it was.
        mutateRhythm (bar, state, trial % 6, trial % 2 == 0, 1, params, false);
        if (bar == full)
            continue;
        ASSERT_EQ (bar.size(), 15u);
        ASSERT_EQ (bar[0], full[0]);
        ++removed;
    }
    EXPECT_GT (removed, 0);
}

TEST (RhythmMutation, ThreeEventBarIsNeverThinned)
{
    const Bar three{{0, 0, 100, 100}, {5, 2, 100, 100}, {10, 4, 100, 100, false, true}};
    const auto params = genreParams (2, 5);
    for (int trial = 0; trial < 500; ++trial)
    {
        Bar bar = three;
        uint64_t state = streamSeed (3, 9, trial, 1);
        // Three mutations with every style and short notes must still leave at least three events
        // in step order.
        mutateRhythm (bar, state, trial % 6, false, 3, params, true);
        ASSERT_GE (bar.size(), 3u);
        ASSERT_TRUE (stepsAscendingInBar (bar));
    }
}
