/*
 * Tests motif fingerprinting along its path. prepareMotif sorts events by step and reduces degrees
 * to classes 0..6, in one list or two. buildRhythmSignature finds the smallest beat rotation of
 * the sorted steps, together with its tied rotations and their event permutations. motifHash
 * combines that signature with one degree list. referenceHash restates the hash independently, so
 * the pinned values are checked two ways. Further tests cover invariance under transposition,
 * octave and beat rotation, the refusal of malformed bars, and degreesVary.
 */
#include "MotifHash.h"
#include "MotifTestBars.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zavromel;
using zavromel::test::barFromGrid;

namespace
{
// The vector is taken by value, so callers can pass a brace list directly.
RhythmSignature signatureOf (std::vector<uint8_t> steps)
{
    RhythmSignature signature;
    buildRhythmSignature (steps.data(), (int) steps.size(), signature);
    return signature;
}

// Only the first n bytes are compared. The bytes of the fixed arrays beyond the event count are
// ignored.
std::vector<uint8_t> firstBytes (const std::array<uint8_t, maxMotifEvents>& a, int n)
{
    return {a.begin(), a.begin() + n};
}

// EXPECT is used rather than ASSERT because ASSERT cannot appear in a function that returns a
// value. A refused bar records a failure but still hashes whatever prepared holds.
uint32_t hashOf (const std::vector<BarEvent>& bar, int list = 0)
{
    PreparedMotif prepared;
    EXPECT_TRUE (prepareMotif (bar, prepared));
    const auto signature = signatureOf (firstBytes (prepared.steps, prepared.eventCount));
    return motifHash (signature, prepared.degreeLists[(size_t) list].data());
}

// FNV-1a over the count, the canonical steps and the interval string, top 28 bits.
uint32_t referenceHash (std::vector<uint8_t> canonical, std::vector<uint8_t> intervals)
{
    // These are the 64-bit FNV offset basis and prime.
    uint64_t h = 14695981039346656037ull;
    auto add = [&] (uint8_t b)
    { h = (h ^ b) * 1099511628211ull; };
    // The event count is hashed first, ahead of the steps and intervals.
    add ((uint8_t) canonical.size());
    for (auto b : canonical)
        add (b);
    for (auto b : intervals)
        add (b);
    // Shifting by 36 keeps the top 28 bits, so every hash is below 268435456. 238171310 fits
    // within that range.
    return (uint32_t) (h >> 36);
}
} // namespace

TEST (MotifHash, PrintedExample)
{
    // Each character is a step, with '.' for no event and a digit for the degree. This grid gives
    // steps 0, 3, 8 and 11 with degrees 0, 2, 4 and 0.
    const auto bar = barFromGrid ("0..2....4..0....");
    PreparedMotif prepared;
    ASSERT_TRUE (prepareMotif (bar, prepared));
    const auto signature = signatureOf (firstBytes (prepared.steps, 4));

    EXPECT_EQ (firstBytes (signature.canonical, 4), (std::vector<uint8_t>{0, 3, 8, 11}));
    // Rotating by two beats maps 8, 11, 0, 3 to 0, 3, 8, 11, which is the same set, so two
    // rotations tie.
    EXPECT_EQ (signature.tieCount, 2);
    EXPECT_EQ (motifHash (signature, prepared.degreeLists[0].data()), 238171310u);
    EXPECT_EQ (referenceHash ({0, 3, 8, 11}, {0, 2, 4, 0}), 238171310u);
}

TEST (MotifHash, RotationsAndTies)
{
    // Three onsets with no repeating beat rotation give a single tie, and the set is already
    // canonical.
    const auto three = signatureOf ({0, 3, 8});
    EXPECT_EQ (three.tieCount, 1);
    EXPECT_EQ (firstBytes (three.canonical, 3), (std::vector<uint8_t>{0, 3, 8}));

    // Anchor 8 gives 0 1 12 14, smaller than anchor 4's 0 2 4 5; its permutation starts at the event on step 8.
    const auto late = signatureOf ({4, 6, 8, 9});
    EXPECT_EQ (late.tieCount, 1);
    EXPECT_EQ (firstBytes (late.canonical, 4), (std::vector<uint8_t>{0, 1, 12, 14}));
    EXPECT_EQ (firstBytes (late.perms[0], 4), (std::vector<uint8_t>{2, 3, 0, 1}));

    const auto offbeats = signatureOf ({2, 6, 10, 14});
    // Rotating by any whole beat leaves the set unchanged, so all four rotations tie. The
    // canonical steps stay at 2 6 10 14, because only whole-beat rotations are tried.
    EXPECT_EQ (offbeats.tieCount, 4);
    EXPECT_EQ (firstBytes (offbeats.canonical, 4), (std::vector<uint8_t>{2, 6, 10, 14}));
    EXPECT_EQ (firstBytes (offbeats.perms[1], 4), (std::vector<uint8_t>{1, 2, 3, 0}));
    EXPECT_EQ (firstBytes (offbeats.perms[3], 4), (std::vector<uint8_t>{3, 0, 1, 2}));

    const auto full = signatureOf ({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    // The full bar maps onto itself under every beat rotation, so it also has four ties.
    EXPECT_EQ (full.tieCount, 4);
}

TEST (MotifHash, SmallestIntervalStringOverTies)
{
    // 0 0 4 0 read from each tied rotation: 0 0 4 0, 0 4 0 0, 4 0 0 0 (as 0 3 3 3), 0 0 0 4.
    const uint32_t expected = referenceHash ({2, 6, 10, 14}, {0, 0, 0, 4});
    EXPECT_EQ (hashOf (barFromGrid ("..0...0...4...0.")), expected);
    // This is the same cyclic degree sequence started at another onset. The minimum over the tied
    // rotations is the same string, so the hash is the same.
    EXPECT_EQ (hashOf (barFromGrid ("..4...0...0...0.")), expected);
}

TEST (MotifHash, IndependentOfTranspositionOctaveAndBeatRotation)
{
    const auto bar = barFromGrid ("0..0..2.3..3..4.");
    const auto h = hashOf (bar);

    auto transposed = bar;
    for (auto& e : transposed)
        e.degree += 3;
    EXPECT_EQ (hashOf (transposed), h);

    auto octaves = bar;
    // Degrees +7 and -14 are whole octaves, so they land in the same class.
    octaves[2].degree += 7;
    octaves[5].degree -= 14;
    EXPECT_EQ (hashOf (octaves), h);

    auto rotated = bar;
    for (auto& e : rotated)
        e.step = (e.step + 4) % 16;
    // A rotation by one beat is absorbed by the canonical rotation. A one-step shift is not,
    // because only whole-beat rotations are compared.
    EXPECT_EQ (hashOf (rotated), h);

    auto shiftedBySixteenth = bar;
    for (auto& e : shiftedBySixteenth)
        e.step = (e.step + 1) % 16;
    EXPECT_NE (hashOf (shiftedBySixteenth), h);
}

TEST (MotifHash, PinnedValues)
{
    const std::pair<const char*, uint32_t> cases[]{
        {"0..0..4.0..0..4.", 174581446u},
        {"0.0.0.0.3.3.4.4.", 54681278u},
        {"..0...7...0...4.", 156869687u},
        {"0000000033334444", 45298274u},
    };
    for (auto [grid, hash] : cases)
        EXPECT_EQ (hashOf (barFromGrid (grid)), hash) << grid;
}

TEST (MotifHash, PrepareSortsAndReadsDegreeClasses)
{
    // Sorted by step, the degrees are 5, -1, 9 and 8, giving classes 5, 6, 2 and 1. The second
    // list changes only classes 5 and 1, giving 4 6 2 2.
    const std::vector<BarEvent> bar{{9, 8}, {1, -1}, {4, 9}, {0, 5}};
    PreparedMotif prepared;
    ASSERT_TRUE (prepareMotif (bar, prepared));
    EXPECT_EQ (prepared.eventCount, 4);
    EXPECT_EQ (firstBytes (prepared.steps, 4), (std::vector<uint8_t>{0, 1, 4, 9}));
    EXPECT_EQ (firstBytes (prepared.degreeLists[0], 4), (std::vector<uint8_t>{5, 6, 2, 1}));
    ASSERT_EQ (prepared.listCount, 2);
    EXPECT_EQ (firstBytes (prepared.degreeLists[1], 4), (std::vector<uint8_t>{4, 6, 2, 2}));

    // Without a second or a sixth the coarse reading is the same list and is not kept.
    ASSERT_TRUE (prepareMotif (barFromGrid ("0..2..3.4..6..0."), prepared));
    // The degrees 0, 2, 3, 4, 6 and 0 include no class 1 or class 5, so only one list is kept.
    EXPECT_EQ (prepared.listCount, 1);

    // Degrees -1 and 6 are one class; extreme degrees still land in 0..6.
    ASSERT_TRUE (prepareMotif (std::vector<BarEvent>{{0, -1}, {1, 6}, {2, INT32_MIN}, {3, INT32_MAX}}, prepared));
    // -1 and 6 both land in class 6. The INT32 extremes must still give a class below 7, not a
    // negative one.
    EXPECT_EQ (prepared.degreeLists[0][0], 6);
    EXPECT_EQ (prepared.degreeLists[0][1], 6);
    EXPECT_LT (prepared.degreeLists[0][2], 7);
    EXPECT_LT (prepared.degreeLists[0][3], 7);
}

TEST (MotifHash, PrepareRefusesBarsThatCannotBeMotifs)
{
    std::vector<BarEvent> seventeen;
    // Seventeen events is one more than the sixteen steps of a bar, so the bar is refused even
    // though every step is within range.
    for (int s = 0; s < 17; ++s)
        seventeen.push_back ({s % 16, s % 3});

    // These bars are refused for, in order: seventeen events, step 16, step -1, a repeated
    // identical event on step 4, and two different events on step 3.
    const std::vector<std::vector<BarEvent>> refused{
        seventeen,
        {{0, 0}, {4, 2}, {16, 4}},
        {{-1, 0}, {4, 2}, {8, 4}},
        {{0, 0}, {4, 2}, {4, 2}},
        {{3, 0}, {9, 2}, {3, 4}},
    };
    PreparedMotif prepared;
    for (size_t i = 0; i < refused.size(); ++i)
        EXPECT_FALSE (prepareMotif (refused[i], prepared)) << i;

    // An empty bar is accepted and gives eventCount 0.
    EXPECT_TRUE (prepareMotif (std::vector<BarEvent>{}, prepared));
    EXPECT_EQ (prepared.eventCount, 0);
}

TEST (MotifHash, DegreesVary)
{
    const uint8_t varied[]{0, 0, 0, 4, 0};
    const uint8_t flat[]{3, 3, 3, 3, 3};
    EXPECT_TRUE (degreesVary (varied, 5));
    // The first four degrees, 0 0 0 4, already vary.
    EXPECT_TRUE (degreesVary (varied, 4));
    EXPECT_FALSE (degreesVary (varied, 3)); // too few events, whatever the degrees
    EXPECT_FALSE (degreesVary (flat, 5));
}
