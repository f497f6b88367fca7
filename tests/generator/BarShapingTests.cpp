/*
 * Checks the shaping that turns raw bars into played ones. shapeBar changes timing by syncopation,
 * spreads degrees by octaves, sets lengths and velocities, and draws rests and slides; each step
 * uses its own random stream from streamSeed, salted with the attempt, and StreamsOfEachStep
 * rebuilds the chain step by step. Walk bars come from buildWalkBar and use a row of
 * lengthFactors, while bank bars pass nullptr, start from their own lengths and may gain ghosts.
 * Knobs hold settings and their references, and shapeParams copies them into ComposerParams with
 * randomness fixed at 40. A knob at its reference leaves its aspect unchanged.
 */
#include "BarShaping.h"
#include "IntervalWalk.h"
#include "RandomStreams.h"

#include <gtest/gtest.h>

using namespace zavromel;

namespace zavromel
{
// It lives in namespace zavromel so gtest finds it by argument-dependent lookup and prints failing
// events as step, degree, length, velocity, slide and ghost.
static void PrintTo (const BarEvent& e, std::ostream* os)
{
    *os << "{ " << e.step << ", " << e.degree << ", " << e.length << ", " << e.velocity << ", " << e.slide << ", " << e.ghost << " }";
}
} // namespace zavromel

namespace
{
struct Knobs
{
    // By default syncopation sits at its reference, while density, octave spread and note length
    // sit 5 away from theirs.
    int density = 50, syncopation = 30, velocityRange = 40, noteLength = 50, octaveSpread = 30, restProb = 15,
        slideProb = 10, syncopationRef = 30, densityRef = 45, octaveRef = 25, lengthRef = 55;
};

ComposerParams shapeParams (uint32_t seed, const Knobs& k)
{
    ComposerParams p;
    p.seed = seed;
    p.density = k.density;
    p.syncopation = k.syncopation;
    p.randomness = 40;
    p.velocityRange = k.velocityRange;
    p.noteLength = k.noteLength;
    p.octaveSpread = k.octaveSpread;
    p.restProb = k.restProb;
    p.slideProb = k.slideProb;
    p.syncopationRef = k.syncopationRef;
    p.densityRef = k.densityRef;
    p.octaveRef = k.octaveRef;
    p.lengthRef = k.lengthRef;
    return p;
}

using Bar = std::vector<BarEvent>;

// A bank-style bar: bank lengths and velocities (1 or less: the defaults), a ghost on step 10.
const Bar bankBar{{0, 0, 80, 114}, {3, 0, 50, 83}, {6, 4, 1, 0}, {8, 0, 80, 112}, {10, 0, 80, 40, false, true}, {11, 7, 50, 79}, {14, 2, 200, 1}};

void expectOneEventPerStep (const Bar& bar)
{
    // Strictly ascending steps allow at most one event per step, and all steps must lie in 0..15.
    for (size_t i = 1; i < bar.size(); ++i)
        EXPECT_LT (bar[i - 1].step, bar[i].step);
    for (const auto& e : bar)
    {
        EXPECT_GE (e.step, 0);
        EXPECT_LE (e.step, 15);
    }
}
} // namespace

TEST (BarShaping, SmallTables)
{
    EXPECT_EQ (lengthFactors[0][1], (LengthFactorRecord{120, 72, 54, 8}));
    EXPECT_EQ (lengthFactors[5][5], (LengthFactorRecord{105, 103, 99, 106}));
    EXPECT_EQ (lengthFactors[3][2], (LengthFactorRecord{105, 53, 49, 54}));

    // The accent velocity repeats every 8 steps. lengthScale maps 0..100 onto 40 + x * 80 / 100,
    // rounded down, so 2 gives 41 and 55 gives 84, and it clamps outside that range: -20 gives 40
    // and 300 gives 120.
    const int accents[8]{108, 86, 99, 86, 108, 86, 99, 86};
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ (accentVelocity (s), accents[s % 8]) << s;

    const std::pair<int, int> scales[]{{0, 40}, {1, 40}, {2, 41}, {50, 80}, {55, 84}, {99, 119}, {100, 120}, {-20, 40}, {300, 120}};
    for (auto [x, y] : scales)
        EXPECT_EQ (lengthScale (x), y) << x;
}

TEST (BarShaping, FixedSeedWalkBars)
{
    // The unshaped bar of style 1, seed 2024, randomness 0, try 3.
    ComposerParams walk;
    walk.seed = 2024;
    walk.octaveSpread = walk.octaveRef = 30;
    // This pins the exact output of one walk bar under two knob sets. The lively set moves notes
    // onto odd steps, lifts one degree 4 by 7 to 11, and pushes two lengths to the 380 ceiling.
    // The calm set puts every note on an even step, keeps every degree, and gives plain accent
    // velocities, 108 and 99 in turn.
    const Bar raw = buildWalkBar (1, walk, 3);
    ASSERT_EQ (raw.size(), 8u);

    Knobs lively;
    lively.syncopation = 70;
    lively.octaveSpread = 60;
    lively.restProb = 20;
    lively.slideProb = 30;
    lively.velocityRange = 60;
    lively.noteLength = 80;
    const Bar expectedLively{{0, 0, 134, 94}, {1, 0, 249, 89}, {3, 4, 380, 87}, {7, 4, 149, 88}, {8, 2, 254, 106}, {10, 7, 260, 97}, {12, 4, 380, 118}, {15, 11, 144, 65}};
    EXPECT_EQ (shapeBar (raw, false, lengthFactors[1][2].data(), shapeParams (2024, lively), 3), expectedLively);

    Knobs calm;
    calm.syncopation = 5;
    calm.octaveSpread = 0;
    calm.restProb = 0;
    calm.slideProb = 0;
    calm.velocityRange = 0;
    calm.noteLength = 20;
    const Bar expectedCalm{{0, 0, 126, 108}, {2, 0, 127, 99}, {4, 4, 133, 108}, {6, 4, 139, 99}, {8, 2, 130, 108}, {10, 0, 133, 99}, {12, 4, 126, 108}, {14, 4, 135, 99}};
    EXPECT_EQ (shapeBar (raw, false, lengthFactors[1][5].data(), shapeParams (2024, calm), 3), expectedCalm);
}

TEST (BarShaping, FixedSeedBankBars)
{
    Knobs dense;
    dense.density = 90;
    dense.syncopation = 10;
    dense.octaveSpread = 80;
    dense.restProb = 10;
    dense.slideProb = 40;
    dense.velocityRange = 30;
    dense.noteLength = 60;
    dense.densityRef = 60;
    dense.syncopationRef = 25;
    dense.octaveRef = 40;
    // At seed 77 and attempt 12, high density adds ghosts on steps 9 and 12 beside the banked one
    // on 10, and the octave spread lifts degrees 4 and 2 by 7. The step 3 note lands on step 2.
    const Bar expectedDense{{0, 0, 79, 121}, {2, 0, 49, 82}, {6, 11, 60, 85}, {8, 0, 69, 109}, {9, 0, 80, 33, false, true}, {10, 0, 67, 46, false, true}, {11, 7, 40, 75}, {12, 0, 80, 49, false, true}, {14, 9, 190, 95}};
    EXPECT_EQ (shapeBar (bankBar, true, nullptr, shapeParams (77, dense), 12), expectedDense);

    Knobs sparse = dense;
    sparse.density = 10;
    sparse.syncopation = 50;
    sparse.octaveSpread = 10;
    sparse.restProb = 30;
    sparse.slideProb = 20;
    sparse.velocityRange = 100;
    sparse.noteLength = 100;
    // The sparse set rests every event except those on steps 0, 10, 11 and 14, and gives a slide
    // to step 11.
    const Bar expectedSparse{{0, 0, 109, 127}, {10, 0, 93, 46, false, true}, {11, 7, 54, 80, true}, {14, 2, 259, 114}};
    EXPECT_EQ (shapeBar (bankBar, true, nullptr, shapeParams (77, sparse), 12), expectedSparse);
}

TEST (BarShaping, KnobsAtTheirReferenceLeaveStepsAndDegrees)
{
    // Unsorted on purpose: syncopation at its reference neither moves nor re-sorts, and draws nothing.
    Bar bar{{5, 3}, {2, 9}, {9, -8}};
    const Bar before = bar;
    Knobs k;
    k.syncopation = k.syncopationRef;
    k.octaveSpread = k.octaveRef;
    const auto p = shapeParams (4, k);
    uint64_t state = streamSeed (4, streamSyncopation, 0, 0);
    // The state is saved to prove that neither function draws a number when its knob equals its
    // reference.
    const uint64_t untouched = state;
    shapeSyncopation (bar, p, state);
    shapeOctaves (bar, p, state);
    EXPECT_EQ (bar, before);
    EXPECT_EQ (state, untouched);
}

TEST (BarShaping, SyncopatedMovesStayInsideTheBar)
{
    for (int syncopation : {0, 100})
        for (uint32_t seed = 1; seed <= 300; ++seed)
        {
            Knobs k;
            k.syncopation = syncopation;
            const auto p = shapeParams (seed, k);

            // Events hemmed in on both sides never move (step 0 is no target): only step 2 may move when
            // syncopation rises, only step 1 when it falls.
            Bar boxed = syncopation > 30 ? Bar{{1, 0}, {2, 0}, {3, 0}} : Bar{{0, 0}, {1, 0}, {2, 0}};
            const Bar boxedBefore = boxed;
            uint64_t state = streamSeed (seed, streamSyncopation, 0, 0);
            shapeSyncopation (boxed, p, state);
            EXPECT_EQ (boxed, boxedBefore);

            // The event on step 1 may move only to 2, never to 0, and the one on 15 only to 14, so
            // no move leaves the bar.
            Bar edges{{1, 1}, {6, 2}, {15, 3}};
            state = streamSeed (seed, streamSyncopation, 0, 1);
            shapeSyncopation (edges, p, state);
            expectOneEventPerStep (edges);
            for (const auto& e : edges)
            {
                if (e.degree == 1)
                {
                    EXPECT_TRUE (e.step == 1 || e.step == 2);
                }
                if (e.degree == 3)
                {
                    EXPECT_TRUE (e.step == 15 || e.step == 14);
                }
            }
        }
}

TEST (BarShaping, OctaveShapingMovesOnlyEligibleDegrees)
{
    // Octave moves shift a degree by 7. At full spread, 5 may rise to 12 and -6 to 1. At spread 0
    // distant degrees may move inward instead: 11 to 4 and -7 to 0, while 9 on step 0 and 6 stay.
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        Knobs wide;
        wide.octaveSpread = 100;
        Bar bar{{0, 2}, {3, 5}, {5, 7}, {7, 0, 80, 40, false, true}, {9, -6}};
        uint64_t state = streamSeed (seed, streamOctaves, 0, 0);
        shapeOctaves (bar, shapeParams (seed, wide), state);
        EXPECT_EQ (bar[0].degree, 2); // step 0 stays
        EXPECT_TRUE (bar[1].degree == 5 || bar[1].degree == 12);
        EXPECT_EQ (bar[2].degree, 7); // already beyond a sixth
        EXPECT_EQ (bar[3].degree, 0); // ghost
        EXPECT_TRUE (bar[4].degree == -6 || bar[4].degree == 1);

        Knobs narrow;
        narrow.octaveSpread = 0;
        Bar far{{0, 9}, {2, 11}, {4, -7}, {6, 6}};
        state = streamSeed (seed, streamOctaves, 0, 0);
        shapeOctaves (far, shapeParams (seed, narrow), state);
        EXPECT_EQ (far[0].degree, 9);
        EXPECT_TRUE (far[1].degree == 11 || far[1].degree == 4);
        EXPECT_TRUE (far[2].degree == -7 || far[2].degree == 0);
        EXPECT_EQ (far[3].degree, 6);
    }
}

TEST (BarShaping, RestsNeverEmptyABar)
{
    Knobs k;
    k.restProb = 100;
    // At restProb 100 all but one event rest. Step 0 survives when it is there; otherwise the
    // event on step 5, the first one, survives. An empty bar stays empty in both modes.
    for (bool bank : {false, true})
    {
        const int16_t* factors = bank ? nullptr : lengthFactors[0][0].data();
        const auto withDownbeat = shapeBar ({{0, 0}, {4, 1}, {8, 2}}, bank, factors, shapeParams (3, k), 0);
        ASSERT_EQ (withDownbeat.size(), 1u);
        EXPECT_EQ (withDownbeat[0].step, 0);

        const auto without = shapeBar ({{5, 3}, {9, 1}}, bank, factors, shapeParams (3, k), 0);
        ASSERT_EQ (without.size(), 1u);
        EXPECT_EQ (without[0].step, 5);

        EXPECT_TRUE (shapeBar ({}, bank, factors, shapeParams (3, k), 0).empty());
    }
}

TEST (BarShaping, DensityGhostsInBankMode)
{
    Knobs k;
    k.density = 100;
    k.densityRef = 40;
    k.restProb = 0;
    k.noteLength = 100;
    int ghosts = 0;
    for (uint32_t seed = 1; seed <= 100; ++seed)
    {
        // restProb 0 keeps both notes, so every extra event is a density ghost. Each must have
        // degree 0, no slide and a velocity of 32..51.
        const auto bar = shapeBar ({{0, 0, 300, 100}, {8, 0, 300, 100}}, true, nullptr, shapeParams (seed, k), 0);
        expectOneEventPerStep (bar);
        for (const auto& e : bar)
        {
            if (!e.ghost)
                continue;
            ++ghosts;
            EXPECT_EQ (e.length, 80); // added after the lengths were set
            EXPECT_GE (e.velocity, 32);
            EXPECT_LE (e.velocity, 51);
            EXPECT_FALSE (e.slide);
            EXPECT_EQ (e.degree, 0);
        }
    }
    EXPECT_GT (ghosts, 336); // about 420: 14 free steps at 30 % in 100 bars

    // Walk mode never adds ghosts, whatever the density.
    const auto walkBar = shapeBar ({{0, 0}, {8, 0}}, false, lengthFactors[0][0].data(), shapeParams (1, k), 0);
    EXPECT_EQ (walkBar.size(), 2u);
}

TEST (BarShaping, VelocityWithoutRange)
{
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        uint64_t state = streamSeed (seed, streamVelocities, 0, 0);
        // With range 0 each call makes exactly one draw. A base of 1 or less uses the step's
        // accent (108 on step 0, 86 on step 7). A larger base replaces it, clamped to 25..127, so
        // 20 gives 25 and 500 gives 127. Degrees 7, 8 and 9 take 0.92 of the value, so 127 drops
        // to 116.
        const struct
        {
            BarEvent event;
            int base, expected;
        } cases[]{
            {{0, 0}, 0, 108},
            {{6, 2}, 1, 99},
            {{7, 0}, 0, 86},
            {{4, 7}, 0, 99}, // 108 x 0.92 = 99.36
            {{3, 9}, 0, 79}, // 86 x 0.92 = 79.12
            {{2, 0}, 127, 127},
            {{2, 8}, 127, 116},
            {{2, 0}, 20, 25},
            {{2, 0}, 500, 127},
        };
        for (auto c : cases)
        {
            uint64_t expectedState = state;
            nextRandom (expectedState);
            noteVelocity (c.event, 0, state, c.base);
            EXPECT_EQ (c.event.velocity, c.expected);
            EXPECT_EQ (state, expectedState); // exactly one draw
        }

        BarEvent ghost{3, 0, 80, 0, false, true};
        // A ghost ignores the base of 90 and lands in 32..51 even at range 100.
        noteVelocity (ghost, 100, state, 90);
        EXPECT_GE (ghost.velocity, 32);
        EXPECT_LE (ghost.velocity, 51);
    }

    // Full range: within base +- 25 around the accent, never outside 25..127.
    uint64_t state = streamSeed (9, streamVelocities, 0, 0);
    for (int i = 0; i < 500; ++i)
    {
        BarEvent e{0, 0};
        noteVelocity (e, 100, state, 0);
        EXPECT_GE (e.velocity, 108 - 25);
        EXPECT_LE (e.velocity, 127);
    }
}

TEST (BarShaping, NoteLengthsFromGaps)
{
    // Distinct factors per gap class make the class visible; noteLength at the reference scales by 1.
    const int16_t factors[4]{200, 150, 50, 10};
    uint64_t state = streamSeed (5, streamLengths, 1, 0);

    Bar single{{6, 0}};
    // The state is copied so the test can check that the lone event made exactly one draw.
    uint64_t before = state;
    noteLengths (single, factors, 55, 55, state);
    // Gap 16, class 3: 160 x (94..106) / 100.
    EXPECT_GE (single[0].length, 150);
    EXPECT_LE (single[0].length, 169);
    nextRandom (before);
    EXPECT_EQ (state, before);

    Bar bar{{0, 0}, {1, 0}, {3, 0}, {6, 0}, {12, 0}}; // gaps 1, 2, 3, 6, 4 (wrapping)
    noteLengths (bar, factors, 55, 55, state);
    // Each base is the gap times the factor of its gap class: 1 x 200, 2 x 150, 3 x 50, 6 x 10 and
    // 4 x 50. The random part keeps each length within 94..106 % of its base, but never under 20.
    const int bases[]{200, 300, 150, 60, 200};
    for (size_t i = 0; i < bar.size(); ++i)
    {
        EXPECT_GE (bar[i].length, std::max (20, bases[i] * 94 / 100)) << i;
        EXPECT_LE (bar[i].length, bases[i] * 106 / 100) << i;
    }

    // Extremes clamp to 20..380.
    Bar longOne{{0, 0}};
    // noteLength 100 against a reference of 0 scales by lengthScale (100) / lengthScale (0) = 120
    // / 40.
    noteLengths (longOne, factors, 100, 0, state);
    EXPECT_EQ (longOne[0].length, 380); // 16 x 10 x 120 / 40 = 480 before the random factor
    Bar tight{{0, 0}, {1, 0}};
    const int16_t tiny[4]{1, 1, 1, 1};
    // The ratio is reversed here: 1 x 1 x 40 / 120 truncates to 0 and is clamped up to 20.
    noteLengths (tight, tiny, 0, 100, state);
    EXPECT_EQ (tight[0].length, 20);
}

TEST (BarShaping, EachKnobDrawsFromItsOwnStream)
{
    // Changing the rest probability only removes events: the survivors keep their steps, degrees,
    // lengths and velocities, because rests draw from a stream of their own.
    ComposerParams walk;
    walk.seed = 606;
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        const Bar raw = buildWalkBar (0, walk, attempt);
        Knobs none, some;
        none.restProb = 0;
        some.restProb = 50;
        const auto full = shapeBar (raw, false, lengthFactors[0][3].data(), shapeParams (606, none), attempt);
        const auto thinned = shapeBar (raw, false, lengthFactors[0][3].data(), shapeParams (606, some), attempt);
        // With restProb 0 nothing rests, so full serves as the reference that each event left in
        // thinned is matched to by step.
        ASSERT_EQ (full.size(), raw.size());
        size_t j = 0;
        for (const auto& e : thinned)
        {
            // Both bars are sorted by step, so a forward scan finds each survivor's partner. If
            // none is found, thinning changed a step.
            while (j < full.size() && full[j].step != e.step)
                ++j;
            ASSERT_LT (j, full.size());
            EXPECT_EQ (e.degree, full[j].degree);
            EXPECT_EQ (e.length, full[j].length);
            EXPECT_EQ (e.velocity, full[j].velocity);
        }
    }
}

TEST (BarShaping, ShapedBarsKeepTheirShape)
{
    for (uint32_t seed = 1; seed <= 150; ++seed)
        for (bool bank : {false, true})
        {
            Knobs k;
            // The knobs are spread over 0..100 by multiplying the seed by different primes mod
            // 101, and every seed runs in both walk and bank mode. Each result must be non-empty
            // with one event per step, ghost velocities 32..51 and no ghost slides, other
            // velocities 25..127, lengths 20..380 and degrees -8..14.
            k.density = (int) (seed * 37 % 101);
            k.syncopation = (int) (seed * 53 % 101);
            k.octaveSpread = (int) (seed * 71 % 101);
            k.restProb = (int) (seed * 13 % 101);
            k.velocityRange = (int) (seed * 29 % 101);
            k.noteLength = (int) (seed * 17 % 101);
            k.slideProb = 50;
            ComposerParams walk;
            walk.seed = seed;
            const Bar raw = bank ? bankBar : buildWalkBar ((int) seed % 6, walk, 0);
            const auto bar = shapeBar (raw, bank, bank ? nullptr : lengthFactors[seed % 6][seed % 6].data(), shapeParams (seed, k), (int) seed % 32);
            ASSERT_FALSE (bar.empty());
            expectOneEventPerStep (bar);
            for (const auto& e : bar)
            {
                if (e.ghost)
                {
                    EXPECT_FALSE (e.slide);
                    EXPECT_GE (e.velocity, 32);
                    EXPECT_LE (e.velocity, 51);
                }
                else
                {
                    EXPECT_GE (e.velocity, 25);
                    EXPECT_LE (e.velocity, 127);
                }
                EXPECT_GE (e.length, 20);
                EXPECT_LE (e.length, 380);
                EXPECT_GE (e.degree, -8);
                EXPECT_LE (e.degree, 14);
            }
        }
}

TEST (BarShaping, StableSortByStep)
{
    Bar bar{{4, 1}, {2, 2}, {4, 3}, {0, 4}, {2, 5}};
    sortEventsByStep (bar);
    // Events on the same step keep their input order: degrees 2 then 5 on step 2, and 1 then 3 on
    // step 4.
    const Bar expected{{0, 4}, {2, 2}, {2, 5}, {4, 1}, {4, 3}};
    EXPECT_EQ (bar, expected);
}

TEST (BarShaping, StreamsOfEachStep)
{
    // Each shaping step reads its own stream: syncopation 10, octaves 11, lengths 4 (salt 1), velocities 5,
    // rests and slides 6, all salted with the attempt.
    ComposerParams walk;
    walk.seed = 4242;
    const int attempt = 9;
    const Bar raw = buildWalkBar (2, walk, attempt);
    const int16_t* factors = lengthFactors[2][3].data();

    Knobs k;
    k.syncopation = 80;
    k.octaveSpread = 70;
    k.restProb = 0;
    k.slideProb = 50;
    k.velocityRange = 70;
    const auto p = shapeParams (4242, k);

    Bar expected = raw;
    uint64_t syncopation = streamSeed (4242, 10, 0, attempt);
    shapeSyncopation (expected, p, syncopation);
    uint64_t octaves = streamSeed (4242, 11, 0, attempt);
    shapeOctaves (expected, p, octaves);
    uint64_t lengths = streamSeed (4242, 4, 1, attempt);
    noteLengths (expected, factors, k.noteLength, k.lengthRef, lengths);
    uint64_t velocities = streamSeed (4242, 5, 0, attempt);
    for (auto& e : expected)
        noteVelocity (e, k.velocityRange, velocities, 0);
    // Rests and slides share stream 6. Every event except the one on step 0 makes one rest draw
    // first, then each event makes one slide draw, so slide draws start after all the rest draws.
    uint64_t thinning = streamSeed (4242, 6, 0, attempt);
    for (auto& e : expected)
        if (e.step != 0)
            nextPercent (thinning); // the rest draws (restProb 0 keeps every event)
    for (auto& e : expected)
        e.slide = nextPercent (thinning) < k.slideProb;

    // Equality ties shapeBar to exactly these streams and to this order of draws on the shared
    // one.
    EXPECT_EQ (shapeBar (raw, false, factors, p, attempt), expected);
}
