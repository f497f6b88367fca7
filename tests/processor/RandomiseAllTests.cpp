/*
 * Tests the random draws behind randomise-all: uniform index draws with rejection,
 * single-precision range draws, and the fixed order and ranges of drawn settings. It also tests
 * the processor paths that apply them: locks, snapping to parameter steps, generation after
 * randomising, and genre defaults. drawRandomSettings hands each setting to a callback in table
 * order. Processors fed from equal generator states can therefore be compared setting by setting.
 */
#include "ParameterHelpers.h"
#include "ProcessorTestAccess.h"
#include "RandomDraws.h"

#include "GenreDefaults.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace zavromel;
using zavromel::test::setParameter;

namespace
{
float raw (ZavromelAudioProcessor& p, const char* id)
{
    return p.apvts.getRawParameterValue (id)->load();
}

// Only the pattern revision is read. The tests expect it to rise by one per generation and to stay
// put otherwise.
int32_t revisionOf (ZavromelAudioProcessor& p)
{
    std::vector<PatternNote> notes;
    int32_t revision = 0;
    p.snapshotPattern (notes, nullptr, nullptr, &revision);
    return revision;
}

const char* const allIDs[] { ParamIDs::key, ParamIDs::scale, ParamIDs::genre, ParamIDs::bars, ParamIDs::baseOctave,
                             ParamIDs::density, ParamIDs::swing, ParamIDs::velocityRange, ParamIDs::noteLength,
                             ParamIDs::octaveSpread, ParamIDs::restProb, ParamIDs::slideProb, ParamIDs::syncopation,
                             ParamIDs::randomness };
} // namespace

TEST (RandomDraws, IndexDrawsAreUniform)
{
    std::mt19937 g (7);
    for (const int n : { 3, 7, 12 })
    {
        std::vector<int> counts ((size_t) n);
        const int draws = 12000 * n;
        for (int i = 0; i < draws; ++i)
        {
            const float v = randomIndexValue (g, n);
            ASSERT_EQ (v, std::floor (v));
            ASSERT_GE (v, 0.0f);
            ASSERT_LT (v, (float) n);
            ++counts[(size_t) v];
        }
        for (const int c : counts)
            EXPECT_NEAR (c, 12000, 450) << n;
    }
}

TEST (RandomDraws, IndexDrawsRejectTheOutputsThatWouldBias)
{
    // For n = 2^30 + 1 the top quarter of the outputs (from 3n on) would favour low indices; they are drawn again.
    const uint32_t n = (1u << 30) + 1u;
    // 3n is 3 × 2^30 + 3. The reference redraws until below it and then reduces modulo n, and
    // afterwards both generators must be in the same state.
    const uint32_t limit = 3u * n;
    int rejectedSomewhere = 0;
    for (uint32_t seed = 0; seed < 40; ++seed)
    {
        std::mt19937 g (seed), reference (seed);
        uint32_t output = reference();
        rejectedSomewhere += output >= limit ? 1 : 0;
        while (output >= limit)
            output = reference();

        EXPECT_EQ (randomIndexValue (g, (int) n), (float) (output % n)) << seed;
        EXPECT_EQ (g(), reference()) << seed; // exactly the draws needed were taken
    }
    // At least one of the 40 seeds must hit a rejection, or the check above proves nothing.
    EXPECT_GT (rejectedSomewhere, 0);

    // A single choice draws nothing.
    std::mt19937 g (3), untouched (3);
    // A range of 1 or 0 returns 0 without drawing.
    EXPECT_EQ (randomIndexValue (g, 1), 0.0f);
    EXPECT_EQ (randomIndexValue (g, 0), 0.0f);
    EXPECT_EQ (g(), untouched());
}

TEST (RandomDraws, RangeDrawsUseTheTop24BitsInSinglePrecision)
{
    std::mt19937 g (99), copy (99);
    for (int i = 0; i < 2000; ++i)
    {
        const float a = 0.05f, b = 0.95f;
        // The top 24 bits of one output, divided by 2^24, give u in [0, 1) with exact float steps.
        // The value is then a + u(b - a), computed in float.
        const float u = (float) (copy() >> 8) * (1.0f / 16777216.0f);
        const float expected = a + u * (b - a);
        const float v = randomInRange (g, a, b);
        ASSERT_EQ (v, expected);
        ASSERT_GE (v, a);
        ASSERT_LT (v, b);
    }
}

TEST (RandomDraws, SettingsAreDrawnInTableOrderWithinTheirRanges)
{
    const std::map<std::string, std::pair<float, float>> ranges {
        { "key", { 0, 11 } }, { "scale", { 0, 8 } }, { "genre", { 0, 7 } }, { "bars", { 0, 3 } }, { "baseOctave", { 1, 3 } },
        { "density", { 0.25f, 0.85f } }, { "swing", { 0, 0.45f } }, { "velocityRange", { 0.15f, 0.6f } },
        { "noteLength", { 0.2f, 0.8f } }, { "octaveSpread", { 0.05f, 0.65f } }, { "restProb", { 0.02f, 0.3f } },
        { "slideProb", { 0, 0.35f } }, { "syncopation", { 0.1f, 0.7f } }, { "randomness", { 0.05f, 0.95f } },
    };

    std::mt19937 g (2024);
    std::map<std::string, std::set<float>> seen;
    // Each of 500 runs checks that every drawn value lies within its setting's range and that the
    // call order matches allIDs.
    for (int run = 0; run < 500; ++run)
    {
        std::vector<std::string> order;
        drawRandomSettings (g, [&] (const char* id, float value) {
            order.push_back (id);
            const auto& [low, high] = ranges.at (id);
            EXPECT_GE (value, low) << id;
            EXPECT_LE (value, high) << id;
            seen[id].insert (value);
        });
        ASSERT_EQ (order, std::vector<std::string> (std::begin (allIDs), std::end (allIDs)));
    }

    // The base octave is never drawn as 4, though every lower one is.
    EXPECT_EQ (seen["baseOctave"], (std::set<float> { 1, 2, 3 }));
    // All four bars indices and all twelve keys appear as whole values.
    EXPECT_EQ (seen["bars"].size(), 4u);
    EXPECT_EQ (seen["key"].size(), 12u);
}

//==============================================================================
TEST (RandomiseAll, ALockedParameterStaysAndShiftsNoLaterDraw)
{
    ZavromelAudioProcessor locked, free;
    setParameter (locked, ParamIDs::key, 5);
    locked.setLock (ParamIDs::key, true);
    locked.setLock (ParamIDs::swing, true);
    const float lockedSwing = raw (locked, ParamIDs::swing);

    // Both processors receive identical draws per seed. Locked key and swing must keep their set
    // values and every other setting must equal the free processor's, so a locked setting still
    // uses up its draw.
    for (const uint32_t seed : { 1u, 2u, 3u })
    {
        std::mt19937 a (seed), b (seed);
        drawRandomSettings (a, [&] (const char* id, float v) { locked.setRandomUnlessLocked (id, v); });
        drawRandomSettings (b, [&] (const char* id, float v) { free.setRandomUnlessLocked (id, v); });

        for (const auto* id : allIDs)
        {
            if (juce::String (id) == ParamIDs::key)
                EXPECT_EQ (raw (locked, id), 5.0f);
            else if (juce::String (id) == ParamIDs::swing)
                EXPECT_EQ (raw (locked, id), lockedSwing);
            else
                EXPECT_EQ (raw (locked, id), raw (free, id)) << id;
        }
    }
}

TEST (RandomiseAll, ValuesAreSnappedToTheParameterSteps)
{
    ZavromelAudioProcessor p;
    // Values snap to 0.01 steps: 0.505 gives 0.51 and 0.5049 gives 0.5.
    p.setRandomUnlessLocked (ParamIDs::density, 0.505f);
    EXPECT_FLOAT_EQ (raw (p, ParamIDs::density), 0.51f);
    p.setRandomUnlessLocked (ParamIDs::density, 0.5049f);
    EXPECT_FLOAT_EQ (raw (p, ParamIDs::density), 0.5f);
    p.setRandomUnlessLocked (ParamIDs::randomness, 0.9499f);
    EXPECT_FLOAT_EQ (raw (p, ParamIDs::randomness), 0.95f); // the range's top can be reached by snapping
    p.setRandomUnlessLocked (ParamIDs::baseOctave, 3.0f);
    EXPECT_EQ (raw (p, ParamIDs::baseOctave), 3.0f);
    // Raw bars 3 is the 8-bar choice.
    p.setRandomUnlessLocked (ParamIDs::bars, 3.0f);
    EXPECT_EQ (p.getBarsFromParameter(), 8);

    // Unknown IDs are ignored.
    p.setRandomUnlessLocked ("noSuchParameter", 0.3f);
    p.setDefaultUnlessLocked ("noSuchParameter", 0.3f);
}

TEST (RandomiseAll, SetsParametersThenGeneratesFromThem)
{
    ZavromelAudioProcessor p;
    setParameter (p, ParamIDs::scale, 4);
    p.setLock (ParamIDs::scale, true);
    // Scale is locked at 4 and the seed locked at 555.
    p.setSeed (555);
    p.setLock ("seed", true);

    for (int i = 0; i < 10; ++i)
    {
        const auto before = revisionOf (p);
        p.randomiseAll();
        // Each randomiseAll must commit exactly one new pattern.
        EXPECT_EQ (revisionOf (p), before + 1);
        EXPECT_EQ (raw (p, ParamIDs::scale), 4.0f);
        EXPECT_LE (raw (p, ParamIDs::baseOctave), 3.0f);

        // The locked seed is reused, and the pattern is made for the settings just drawn.
        std::vector<PatternNote> notes;
        PatternHeader header;
        SourceInfo source;
        p.snapshotPattern (notes, &header, &source);
        EXPECT_EQ (p.currentSeed.load(), 555u);
        EXPECT_EQ (source.seed, 555u);
        // The stored header must equal the one built from the freshly drawn parameters.
        EXPECT_EQ (header, p.makePatternHeader());
    }
}

//==============================================================================
TEST (GenreDefaults, SetTheSevenShapingKnobsOfTheGenreUnlessLocked)
{
    ZavromelAudioProcessor p;
    // The committed pattern supplies a revision, used below to show that applying defaults
    // generates nothing.
    p.commitPattern ({ { 0, 40, 0.5f, 1.0f, false } }, { 0, 1, 2, 2 }, {}, {});
    const auto revision = revisionOf (p);

    setParameter (p, ParamIDs::genre, 6);
    setParameter (p, ParamIDs::randomness, 0.77f);
    setParameter (p, ParamIDs::slideProb, 0.99f);
    p.setLock (ParamIDs::slideProb, true);
    // Genre 6's knobs must match fillGenreDefaults. Randomness and the locked slide probability
    // keep their values.
    p.applyGenreDefaults();

    GeneratorConfig expected;
    expected.genre = 6;
    fillGenreDefaults (expected);

    EXPECT_FLOAT_EQ (raw (p, ParamIDs::density), expected.density);
    EXPECT_FLOAT_EQ (raw (p, ParamIDs::swing), expected.swing);
    EXPECT_FLOAT_EQ (raw (p, ParamIDs::velocityRange), expected.velocityRange);
    EXPECT_FLOAT_EQ (raw (p, ParamIDs::noteLength), expected.noteLength);
    EXPECT_FLOAT_EQ (raw (p, ParamIDs::octaveSpread), expected.octaveSpread);
    EXPECT_FLOAT_EQ (raw (p, ParamIDs::restProb), expected.restProb);
    EXPECT_FLOAT_EQ (raw (p, ParamIDs::syncopation), expected.syncopation);
    EXPECT_FLOAT_EQ (raw (p, ParamIDs::slideProb), 0.99f);
    EXPECT_FLOAT_EQ (raw (p, ParamIDs::randomness), 0.77f);
    EXPECT_EQ (revisionOf (p), revision); // nothing is generated
}

TEST (GenreDefaults, ANonFiniteGenreCountsAsDeepHouse)
{
    ZavromelAudioProcessor p;
    setParameter (p, ParamIDs::density, 0.99f);
    zavromel::test::setRawParameter (p, ParamIDs::genre, std::numeric_limits<float>::quiet_NaN());
    // A NaN genre gives the same density and swing as a default config filled with genre defaults.
    p.applyGenreDefaults();

    GeneratorConfig deepHouse;
    fillGenreDefaults (deepHouse);
    EXPECT_FLOAT_EQ (raw (p, ParamIDs::density), deepHouse.density);
    EXPECT_FLOAT_EQ (raw (p, ParamIDs::swing), deepHouse.swing);
}
