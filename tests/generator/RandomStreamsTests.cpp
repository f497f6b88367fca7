#include "RandomStreams.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace zavromel;

namespace
{
// A copy of the state, so a test can look at a draw without advancing the stream under test.
uint64_t peekHigh (uint64_t state) { return nextRandom (state) >> 32; }
} // namespace

TEST (RandomStreams, SplitMix64ReferenceSequence)
{
    // The published SplitMix64 sequence for state 0.
    uint64_t state = 0;
    EXPECT_EQ (nextRandom (state), 0xE220A8397B1DCDAFull);
    EXPECT_EQ (nextRandom (state), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ (nextRandom (state), 0x06C45D188009454Full);
    EXPECT_EQ (mix64 (0), 0u);
    EXPECT_EQ (streamSeed (0, 0, 0, 0), 0xE220A8397B1DCDAFull);
}

TEST (RandomStreams, KeyLayoutAndWrapping)
{
    EXPECT_EQ (streamKey (12345, 2, 7, 3), 0x0030070200003039ull);
    EXPECT_EQ (streamKey (0xFFFFFFFFu, 0, 0, 0), 0xFFFFFFFFull);
    EXPECT_EQ (streamKey (0, 0xFF, 0, 0), 0xFFull << 32);
    EXPECT_EQ (streamKey (0, 0, 0xFFF, 0), 0xFFFull << 40);
    EXPECT_EQ (streamKey (0, 0, 0, 0xFFF), 0xFFFull << 52);
    EXPECT_EQ (streamSeed (12345, 2, 7, 3), 0x86DC7F84A50187D5ull);

    // Only the low bits of each field count.
    EXPECT_EQ (streamSeed (99, 3, 4096, 0), streamSeed (99, 3, 0, 0));
    EXPECT_EQ (streamSeed (99, 3 + 256, 5, 6), streamSeed (99, 3, 5, 6));
    EXPECT_EQ (streamSeed (99, 3, 5, 6 + 4096), streamSeed (99, 3, 5, 6));
    EXPECT_EQ (streamSeed (99, 3, -1, 0), streamSeed (99, 3, 0xFFF, 0));
    EXPECT_NE (streamSeed (99, 3, 1, 0), streamSeed (99, 3, 0, 1));
    EXPECT_NE (streamSeed (99, 3, 0, 0), streamSeed (100, 3, 0, 0));
}

TEST (RandomStreams, EveryStreamOfTheEngineHasItsOwnKey)
{
    // All keys engine 2 derives in one run, for every attempt, candidate and variant: none may coincide.
    const uint32_t seed = 0xC0FFEEu;
    std::vector<uint64_t> keys{streamKey (seed, streamModeAndStyle, 0, 0), streamKey (seed, streamLengths, 0, 0),
                               streamKey (seed, streamForm, 0, 0)};
    for (int attempt = 0; attempt < 32; ++attempt)
    {
        for (int c = 0; c < 8; ++c)
            keys.push_back (streamKey (seed, streamStepMask, attempt, c));
        keys.push_back (streamKey (seed, streamStepMask, attempt, rankSubSalt));
        keys.push_back (streamKey (seed, streamWalk, attempt, 0));
        keys.push_back (streamKey (seed, streamBank, 0xFFF, attempt));
        keys.push_back (streamKey (seed, streamBank, attempt, 0));
        keys.push_back (streamKey (seed, streamSyncopation, 0, attempt));
        keys.push_back (streamKey (seed, streamOctaves, 0, attempt));
        keys.push_back (streamKey (seed, streamLengths, 1, attempt));
        keys.push_back (streamKey (seed, streamVelocities, 0, attempt));
        keys.push_back (streamKey (seed, streamThinning, 0, attempt));
        for (int v = 1; v <= 4; ++v)
        {
            keys.push_back (streamKey (seed, streamVariant, v, attempt));
            keys.push_back (streamKey (seed, streamLengths, v + 16, attempt));
            keys.push_back (streamKey (seed, streamVelocities, v + 16, attempt));
            keys.push_back (streamKey (seed, streamThinning, v + 16, attempt));
        }
    }
    // Stream 4 serves three purposes (record, bar lengths, variant lengths) under three salts.
    std::set<uint64_t> unique (keys.begin(), keys.end());
    EXPECT_EQ (unique.size(), keys.size());

    std::set<uint64_t> states;
    for (auto k : keys)
        states.insert (mix64 (k + 0x9E3779B97F4A7C15ull));
    EXPECT_EQ (states.size(), keys.size());
}

TEST (RandomStreams, NextBelowAndPercentDraws)
{
    uint64_t a = streamSeed (12345, 2, 7, 3);
    std::vector<int> percents;
    for (int i = 0; i < 8; ++i)
        percents.push_back (nextPercent (a));
    EXPECT_EQ (percents, (std::vector<int>{31, 76, 8, 43, 13, 21, 99, 45}));

    // n = 1 always yields 0 but still advances the state; n below 1 is treated the same.
    for (int64_t n : {1, 0, -5})
    {
        uint64_t s = streamSeed (7, 1, 0, 0);
        const uint64_t before = s;
        EXPECT_EQ (nextBelow (s, n), 0);
        EXPECT_EQ (s, before + 0x9E3779B97F4A7C15ull);
    }

    // Percent tests against 0 and 100 are decided, yet each consumes one draw.
    uint64_t s = streamSeed (0xDEADBEEF, 6, 0, 5);
    for (int i = 0; i < 50; ++i)
    {
        uint64_t t = s;
        EXPECT_FALSE (nextPercent (s) < 0);
        EXPECT_TRUE (nextPercent (t) < 100);
        EXPECT_EQ (s, t);
    }

    // The product is exact for large ranges too.
    uint64_t big = streamSeed (1, 1, 1, 1);
    const uint64_t hi = peekHigh (big);
    const int64_t n = (int64_t) 1 << 40;
    EXPECT_EQ (nextBelow (big, n), (int64_t) (hi << 8));
}

TEST (RandomStreams, WeightedPickDrawRules)
{
    const int32_t zeros[]{0, 0, 0};
    const int16_t zeros16[]{0, 0, 0};
    const int32_t cancelling[]{5, -5};
    uint64_t s = streamSeed (42, 1, 0, 0);
    const uint64_t before = s;
    EXPECT_EQ (pickWeighted (s, zeros, 3), -1);
    EXPECT_EQ (pickWeighted16 (s, zeros16, 3), -1);
    EXPECT_EQ (pickWeighted (s, cancelling, 2), -1);
    EXPECT_EQ (pickWeighted (s, zeros, 0), -1);
    EXPECT_EQ (pickWeighted (s, zeros, -3), -1);
    EXPECT_EQ (s, before); // no draw on an empty row

    // A single positive weight always wins and costs exactly one draw.
    const int32_t last[]{0, 0, 5};
    for (int i = 0; i < 20; ++i)
    {
        uint64_t expected = s;
        nextRandom (expected);
        EXPECT_EQ (pickWeighted (s, last, 3), 2);
        EXPECT_EQ (s, expected);
    }

    // Fixed-seed sequence (checked against an independent model of the walk).
    uint64_t f = streamSeed (42, 1, 0, 0);
    const int32_t w[]{10, 20, 30, 40};
    const int16_t w16[]{10, 20, 30, 40};
    std::vector<int> picks;
    for (int i = 0; i < 12; ++i)
        picks.push_back (pickWeighted (f, w, 4));
    EXPECT_EQ (picks, (std::vector<int>{3, 2, 2, 1, 3, 1, 3, 3, 3, 2, 2, 1}));
    uint64_t f16 = streamSeed (42, 1, 0, 0);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (pickWeighted16 (f16, w16, 4), picks[(size_t) i]);
}

TEST (RandomStreams, WeightedPickWalksSignedWeights)
{
    // [4, -2, 3]: total 5; d = 0..3 picks 0, d = 4 walks to 4 - 4 = 0, then 0 - (-2) = 2 < 3: index 2. Never 1.
    const int32_t w[]{4, -2, 3};
    uint64_t s = streamSeed (3, 3, 3, 3);
    int seen[3]{};
    for (int i = 0; i < 400; ++i)
    {
        const int64_t d = scaleByHigh32 (5, peekHigh (s));
        const int k = pickWeighted (s, w, 3);
        EXPECT_EQ (k, d < 4 ? 0 : 2);
        ++seen[k];
    }
    EXPECT_EQ (seen[1], 0);
    EXPECT_GT (seen[2], 0);
}

TEST (RandomStreams, WeightedPickFollowsTheWeights)
{
    const int16_t w[]{1, 0, 3, 0};
    uint64_t s = streamSeed (77, 9, 1, 2);
    int counts[4]{};
    for (int i = 0; i < 40000; ++i)
        ++counts[pickWeighted16 (s, w, 4)];
    EXPECT_EQ (counts[1], 0);
    EXPECT_EQ (counts[3], 0);
    EXPECT_NEAR (counts[2] / 40000.0, 0.75, 0.01);
}
