/*
 * Tests the choice of a sixteen-step onset mask per style: fixed-seed values of the candidates and
 * the chosen mask, the three-to-thirteen onset window, how repair adds and trims steps, the
 * ranking order of candidates, and how randomness, density and syncopation shifts move the
 * outcome. Each statistical test sweeps many seeds and compares totals rather than single masks.
 */
#include "OnsetMasks.h"
#include "WalkTables.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zavromel;

namespace
{
// Builds parameters with only seed, randomness and the two shifts set; every other field keeps its
// default.
ComposerParams maskParams (uint32_t seed, int randomness, int densityShift = 0, int syncopationShift = 0)
{
    ComposerParams p;
    p.seed = seed;
    p.randomness = randomness;
    p.densityShift = densityShift;
    p.syncopationShift = syncopationShift;
    return p;
}

// The rank of the chosen mask among the sorted valid candidates (the lowest rank holding that mask).
int chosenRank (int style, const ComposerParams& p, int attempt)
{
    // Builds every candidate for this attempt, keeps those with 3 to 13 onsets, orders them with
    // rankBefore and returns the first position whose mask equals chooseStepMask's result, or -1
    // when none does.
    std::array<StepMaskCandidate, stepMaskCandidates> candidates{};
    std::vector<int> valid;
    for (int c = 0; c < stepMaskCandidates; ++c)
    {
        candidates[c] = makeStepMaskCandidate (style, p, attempt, c);
        const int n = popCount (candidates[c].mask);
        if (n >= 3 && n <= 13)
            valid.push_back (c);
    }
    // Stable sort leaves equal candidates in index order, though rankBefore already breaks score
    // ties by the lower index.
    std::stable_sort (valid.begin(), valid.end(), [&] (int a, int b)
                      { return rankBefore (candidates, a, b); });
    const uint32_t mask = chooseStepMask (style, p, attempt);
    for (int r = 0; r < (int) valid.size(); ++r)
        if (candidates[valid[r]].mask == mask)
            return r;
    return -1;
}
} // namespace

TEST (OnsetMasks, FixedSeedCandidatesAndMasks)
{
    struct Case
    {
        int style;
        ComposerParams params;
        int attempt;
        uint32_t mask;
        StepMaskCandidate first, second;
    };
    // first and second are the mask and score of candidates 0 and 1; any change to the random
    // streams or the scoring moves these values.
    const Case cases[]{
        {0, maskParams (1, 40), 0, 0x4444, {4369, -707}, {47802, -1557}},
        {1, maskParams (2024, 0), 3, 0x9555, {38229, 344}, {39319, 285}},
        {2, maskParams (99, 100, 20, -30), 7, 0x4444, {45457, -128}, {37273, 261}},
        {3, maskParams (0xDEADBEEF, 75, -40, 50), 31, 0x9DD8, {20750, -933}, {39385, -308}},
        {4, maskParams (5, 10), 1, 0x9999, {54749, -346}, {47513, -251}},
        {5, maskParams (123456, 55), 2, 0x5114, {2433, -581}, {12337, -1368}},
    };
    for (const auto& c : cases)
    {
        const auto first = makeStepMaskCandidate (c.style, c.params, c.attempt, 0);
        const auto second = makeStepMaskCandidate (c.style, c.params, c.attempt, 1);
        EXPECT_EQ (first.mask, c.first.mask) << c.style;
        EXPECT_EQ (first.score, c.first.score) << c.style;
        EXPECT_EQ (second.mask, c.second.mask) << c.style;
        EXPECT_EQ (second.score, c.second.score) << c.style;
        EXPECT_EQ (chooseStepMask (c.style, c.params, c.attempt), c.mask) << c.style;
    }
}

TEST (OnsetMasks, AlwaysThreeToThirteenOnsets)
{
    for (int style = 0; style < numStyles; ++style)
        for (int randomness : {0, 50, 100})
            for (int shift : {-64, 0, 64})
                for (uint32_t seed = 1; seed <= 60; ++seed)
                {
                    // Multiplying by 2654435761 wraps in 32 bits and spreads the seeds; density
                    // and syncopation are pushed in opposite directions.
                    const auto p = maskParams (seed * 2654435761u, randomness, shift, -shift);
                    const int n = popCount (chooseStepMask (style, p, (int) seed % 32));
                    EXPECT_GE (n, 3);
                    EXPECT_LE (n, 13);
                }
}

TEST (OnsetMasks, RepairFillsStrongStepsAndTrimsHighOnes)
{
    // Below three onsets, steps are added in the order 0, 8, 4, skipping ones already set; above
    // thirteen, the highest steps are removed first.
    EXPECT_EQ (repairStepMask (0), 0x0111u);                     // steps 0, 8, 4
    EXPECT_EQ (repairStepMask (1u << 8), 0x0111u);               // 8 already set: 0 then 4
    EXPECT_EQ (repairStepMask ((1u << 3) | (1u << 0)), 0x0109u); // 0 set: 8 is next
    EXPECT_EQ (repairStepMask (0xFFFFu & ~(1u << 5)), 0x3FDFu);  // 15 onsets lose steps 15 and 14
    // All sixteen onsets lose steps 15, 14 and 13, leaving steps 0 to 12.
    EXPECT_EQ (repairStepMask (0xFFFFu), 0x1FFFu);
    EXPECT_EQ (repairStepMask (0x0F0Fu), 0x0F0Fu); // already fine
}

TEST (OnsetMasks, RankOrder)
{
    std::array<StepMaskCandidate, stepMaskCandidates> c{};
    c[2].score = 10;
    c[5].score = 10;
    c[3].score = 50;
    // A higher score ranks first.
    EXPECT_TRUE (rankBefore (c, 3, 2));
    EXPECT_FALSE (rankBefore (c, 2, 3));
    EXPECT_TRUE (rankBefore (c, 2, 5)); // equal scores: lower number first
    EXPECT_FALSE (rankBefore (c, 5, 2));
    // A candidate never ranks before itself, as a strict ordering for sorting needs.
    EXPECT_FALSE (rankBefore (c, 2, 2));
}

TEST (OnsetMasks, RandomnessWidensTheRanks)
{
    int lowRanksOnly = 0;
    int highRanks = 0;
    const int runs = 600;
    for (uint32_t seed = 1; seed <= (uint32_t) runs; ++seed)
    {
        // At randomness 7 the chosen rank must be 0 to 4 and rank 0 in over half the runs; at 100,
        // rank 4 or later in over a quarter.
        const int calm = chosenRank (seed % numStyles, maskParams (seed, 7), 0);
        EXPECT_GE (calm, 0);
        EXPECT_LE (calm, 4); // ranks 5..7 carry no weight below randomness 10
        lowRanksOnly += calm == 0;

        highRanks += chosenRank (seed % numStyles, maskParams (seed, 100), 0) >= 4;
    }
    EXPECT_GT (lowRanksOnly, runs / 2);
    // Every rank is equally likely at randomness 100; duplicates of a mask can only lower the rank found.
    EXPECT_GT (highRanks, runs / 4);
}

TEST (OnsetMasks, ShiftsSteerDensityAndOffbeats)
{
    for (int style = 0; style < numStyles; ++style)
    {
        int sparse = 0, dense = 0, straight = 0, syncopated = 0;
        for (uint32_t seed = 1; seed <= 200; ++seed)
        {
            sparse += popCount (chooseStepMask (style, maskParams (seed, 20, -64), 0));
            dense += popCount (chooseStepMask (style, maskParams (seed, 20, 64), 0));
            // 0xEEEE holds every step except 0, 4, 8 and 12, so it counts onsets off the quarter
            // steps.
            straight += popCount (chooseStepMask (style, maskParams (seed, 20, 0, -96), 0) & 0xEEEEu);
            syncopated += popCount (chooseStepMask (style, maskParams (seed, 20, 0, 96), 0) & 0xEEEEu);
        }
        EXPECT_GT (dense, sparse) << style;
        EXPECT_GT (syncopated, straight) << style;
    }
}

TEST (OnsetMasks, StrongBeatsAreFavoured)
{
    for (int style = 0; style < numStyles; ++style)
    {
        int quarters = 0, odd = 0;
        for (uint32_t seed = 1; seed <= 500; ++seed)
        {
            const uint32_t mask = chooseStepMask (style, maskParams (seed, 40), (int) seed % 32);
            // 0x1111 picks steps 0, 4, 8 and 12; 0xAAAA picks the odd steps.
            quarters += popCount (mask & 0x1111u);
            odd += popCount (mask & 0xAAAAu);
        }
        // Per step: four quarter-note steps against eight odd sixteenths.
        EXPECT_GT (quarters * 2, odd) << style;
    }
}

TEST (OnsetMasks, StepMaskOfEvents)
{
    const std::vector<BarEvent> events{{0, 0}, {4, 2}, {4, 3}, {15, 0}, {40, 0}, {-1, 0}};
    // Step 4 appears twice yet sets one bit, and steps 40 and -1 fall outside the bar and are
    // dropped, leaving steps 0, 4 and 15.
    EXPECT_EQ (stepMask (events), 0x8011u);
    EXPECT_EQ (stepMask ({}), 0u);
    EXPECT_EQ (popCount (0xFFFFu), 16);
    EXPECT_EQ (popCount (0), 0);
}
