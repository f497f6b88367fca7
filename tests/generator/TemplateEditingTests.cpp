#include "TemplateEditing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

using namespace zavromel;

namespace
{
const BarTemplate& findTemplate (std::string_view name)
{
    const auto all = allBarTemplates();
    const auto it = std::find_if (all.begin(), all.end(), [name] (const BarTemplate& t) { return t.templateName == name; });
    EXPECT_NE (it, all.end()) << name;
    return *it;
}

// A template with notes on the given steps, each marked by its own length (step + 1).
BarTemplate templateWithNotes (std::initializer_list<int> steps)
{
    BarTemplate t;
    t.stepDegree.fill (degreeRandom);
    for (int s : steps)
    {
        t.stepType[(size_t) s] = stepNote;
        t.stepLength[(size_t) s] = (float) (s + 1);
        t.stepVelocity[(size_t) s] = 0.8f;
        t.stepDegree[(size_t) s] = degreeRoot;
    }
    return t;
}

// How many outputs the generator moved on from `before`, up to a limit.
int drawsBetween (Engine1Rng before, const Engine1Rng& after, int limit = 64)
{
    for (int n = 0; n <= limit; ++n)
    {
        if (before == after)
            return n;
        before();
    }
    return -1;
}

bool sameSteps (const BarTemplate& a, const BarTemplate& b)
{
    return a.stepType == b.stepType && a.stepLength == b.stepLength && a.stepVelocity == b.stepVelocity
           && a.stepDegree == b.stepDegree;
}
} // namespace

// Reference values from an independent MT19937 implementation of the stated arithmetic.
TEST (EngineOneDraws, StandardSeedingAndUnitDraws)
{
    Engine1Rng first (1);
    EXPECT_EQ (first(), 1791095845u);

    Engine1Rng rng (12345);
    for (uint32_t expected : { 15596369u, 14934317u, 5307901u, 2192904u })
        EXPECT_EQ (drawUnit (rng) * 16777216.0f, (float) expected);
}

TEST (EngineOneDraws, IndexByMultiplyAndReject)
{
    Engine1Rng rng (12345);
    for (int i = 0; i < 4; ++i)
        rng();
    for (int expected : { 2, 0, 3, 12, 8, 7, 8, 14 })
        EXPECT_EQ (drawIndex (rng, 15), expected);

    // With d = 0x60000000 a quarter of the outputs fall in the rejected zone: the third draw here takes two outputs.
    Engine1Rng wide (777);
    const Engine1Rng start = wide;
    for (int expected : { 245882150, 1041180209, 323292254, 99916640, 1024759266, 740656922, 399528058, 1345269743,
                          907627051, 1493033246, 985209201, 1170897713 })
        EXPECT_EQ (drawIndex (wide, 0x60000000), expected);
    EXPECT_EQ (drawsBetween (start, wide), 13);
    EXPECT_EQ (wide(), 3248426490u);
}

TEST (EngineOneDraws, IndexStaysInRange)
{
    Engine1Rng rng (99);
    for (int d : { 1, 2, 7, 12, 15 })
        for (int i = 0; i < 2000; ++i)
        {
            const int v = drawIndex (rng, d);
            ASSERT_GE (v, 0);
            ASSERT_LT (v, d);
        }
}

TEST (TemplateEditing, MoveAndCount)
{
    auto t = templateWithNotes ({ 0, 4, 9 });
    t.stepDegree[4] = 3;
    EXPECT_EQ (countTemplateSteps (t), 3);

    moveTemplateStep (t, 4, 5);
    EXPECT_EQ (t.stepType[5], stepNote);
    EXPECT_EQ (t.stepLength[5], 5.0f);
    EXPECT_EQ (t.stepVelocity[5], 0.8f);
    EXPECT_EQ (t.stepDegree[5], 3);
    EXPECT_EQ (t.stepType[4], stepEmpty);
    EXPECT_EQ (t.stepLength[4], 0.0f);
    EXPECT_EQ (t.stepVelocity[4], 0.0f);
    EXPECT_EQ (t.stepDegree[4], degreeRandom);
    EXPECT_EQ (countTemplateSteps (t), 3);
    EXPECT_EQ (countTemplateSteps (findTemplate ("BH 16th Hammer")), 12);
}

TEST (TemplateEditing, MergeTouchesOnlySharedSteps)
{
    auto work = findTemplate ("DH Pro Pattern");   // notes 0 3 6 8 11 14, step 6 and 14 random
    const auto& other = findTemplate ("DH Danza Warm"); // notes 0 3 6 11 14
    mergeTemplate (work, other);

    EXPECT_EQ (work.stepVelocity[0], other.stepVelocity[0]);
    EXPECT_EQ (work.stepDegree[6], 0);   // random code replaced
    EXPECT_EQ (work.stepDegree[14], 4);
    EXPECT_EQ (work.stepLength[14], 2.0f); // lengths stay
    EXPECT_EQ (work.stepVelocity[8], 0.79f); // step 8 is not active in the other

    // A random code or an unset velocity in the other leaves the work's value.
    auto roll = findTemplate ("BH Five Roll");
    auto withRandom = templateWithNotes ({ 0, 5 });
    withRandom.stepDegree[5] = degreeRandom;
    withRandom.stepVelocity[5] = 0.5f;
    roll.stepDegree[5] = 2;
    roll.stepVelocity[5] = 0.0f;
    mergeTemplate (withRandom, roll);
    EXPECT_EQ (withRandom.stepDegree[5], 2);
    EXPECT_EQ (withRandom.stepVelocity[5], 0.5f);
    EXPECT_EQ (withRandom.stepLength[5], 6.0f);

    // Over every pair of a genre's templates the merge keeps types and lengths.
    for (int g = 0; g < 8; ++g)
    {
        const auto set = loadGenreTemplates (g);
        for (int a = 0; a < set.count; ++a)
            for (int b = 0; b < set.count; ++b)
            {
                auto merged = set[a];
                mergeTemplate (merged, set[b]);
                ASSERT_EQ (merged.stepType, set[a].stepType);
                ASSERT_EQ (merged.stepLength, set[a].stepLength);
            }
    }
}

TEST (TemplateEditing, LowKnobsDrawNothing)
{
    Engine1Rng rng (5);
    const Engine1Rng start = rng;
    auto t = findTemplate ("DH Straight 8ths");

    syncopateTemplate (t, 0.01f, rng);
    mutateTemplate (t, 0.01f, rng);
    syncopateTemplate (t, -3.0f, rng);
    mutateTemplate (t, 0.0f, rng);

    EXPECT_EQ (rng, start);
    EXPECT_TRUE (sameSteps (t, findTemplate ("DH Straight 8ths")));
}

// Straight eighths at full syncopation: each pull draws once; a pull into step s - 1 blocks the push of
// step s - 2; the push of step 14 blocks the last-step ghost.
TEST (TemplateEditing, SyncopationDrawsFollowTheMoves)
{
    int pulls = 0, pullChances = 0, ghosts = 0, ghostChances = 0;

    for (uint32_t seed = 1; seed <= 3000; ++seed)
    {
        auto t = templateWithNotes ({ 0, 2, 4, 6, 8, 10, 12, 14 });
        Engine1Rng rng (seed);
        const Engine1Rng start = rng;
        syncopateTemplate (t, 1.0f, rng);

        int expectedDraws = 3;
        for (int s : { 4, 8, 12 })
        {
            const bool pulled = t.stepType[(size_t) s] == stepEmpty;
            if (pulled)
            {
                ASSERT_EQ (t.stepLength[(size_t) s - 1], (float) (s + 1)) << seed;
            }
            else
            {
                ++expectedDraws; // the push of s - 2 finds s - 1 empty
            }
            pulls += pulled ? 1 : 0;
            ++pullChances;
        }

        ++expectedDraws; // the push of 14: nothing fills step 15 before it
        const bool pushed14 = t.stepLength[15] == 15.0f;
        if (! pushed14)
        {
            ++expectedDraws;
            ++ghostChances;
            if (t.stepType[15] == stepGhost)
            {
                ++ghosts;
                EXPECT_EQ (t.stepLength[15], 0.5f);
                EXPECT_EQ (t.stepVelocity[15], 0.0f);
                EXPECT_EQ (t.stepDegree[15], degreeRoot);
            }
        }

        ASSERT_EQ (drawsBetween (start, rng), expectedDraws) << seed;
    }

    EXPECT_NEAR ((double) pulls / pullChances, 0.35, 0.03);
    EXPECT_NEAR ((double) ghosts / ghostChances, 0.4, 0.04);
}

TEST (TemplateEditing, LastStepGhostNeedsMoreThanHalf)
{
    for (uint32_t seed = 1; seed <= 500; ++seed)
    {
        auto t = findTemplate ("DH Minimal Deep"); // steps 2 and 10: pushed to 3 and 11 at most
        Engine1Rng rng (seed);
        syncopateTemplate (t, 0.5f, rng);
        ASSERT_EQ (t.stepType[15], stepEmpty) << seed;
    }
}

TEST (TemplateEditing, MutationLimits)
{
    for (uint32_t seed = 1; seed <= 1000; ++seed)
    {
        auto full = findTemplate ("BH 16th Hammer"); // 12 active steps: no additions
        Engine1Rng rng (seed);
        mutateTemplate (full, 1.0f, rng);
        ASSERT_LE (countTemplateSteps (full), 12) << seed;

        auto sparse = findTemplate ("TH Minimal Tick"); // 3 active steps: never fewer
        mutateTemplate (sparse, 1.0f, rng);
        ASSERT_GE (countTemplateSteps (sparse), 3) << seed;

        // Step 15 cannot move outward, and into 14 only once 14 has moved to 13 (or it is removed after an
        // addition). Step 0 is never drawn.
        auto edge = templateWithNotes ({ 0, 14, 15 });
        mutateTemplate (edge, 1.0f, rng);
        for (size_t s = 0; s < 14; ++s)
            ASSERT_NE (edge.stepLength[s], 16.0f) << seed;
        if (edge.stepLength[14] == 16.0f)
        {
            ASSERT_EQ (edge.stepLength[13], 15.0f) << seed;
        }
        ASSERT_EQ (edge.stepLength[0], 1.0f) << seed;

        auto rolling = findTemplate ("TH Rolling 16th");
        mutateTemplate (rolling, 1.0f, rng);
        ASSERT_EQ (rolling.stepType[0], stepNote) << seed;
    }
}

TEST (TemplateEditing, AddedStepsPlayDefaultsOnARandomDegree)
{
    int added = 0;
    for (uint32_t seed = 1; seed <= 2000; ++seed)
    {
        const auto& original = findTemplate ("DH Minimal Deep");
        auto t = original;
        Engine1Rng rng (seed);
        mutateTemplate (t, 1.0f, rng);

        for (size_t s = 0; s < templateSteps; ++s)
        {
            if (t.stepType[s] == stepEmpty || t.stepLength[s] == 5.0f)
                continue; // empty, or one of the template's own notes (moved or not)

            ++added;
            EXPECT_TRUE (t.stepType[s] == stepNote || t.stepType[s] == stepGhost);
            EXPECT_GE (t.stepLength[s], 0.5f);
            EXPECT_LT (t.stepLength[s], 1.2f);
            EXPECT_EQ (t.stepVelocity[s], 0.0f);
            EXPECT_EQ (t.stepDegree[s], degreeRandom);
        }
    }
    EXPECT_GT (added, 500);
}

TEST (TemplateEditing, MutationPassesAndDraws)
{
    // Randomness 1 always makes the first pass; the second comes with chance 0.6.
    int twoPasses = 0;
    for (uint32_t seed = 1; seed <= 2000; ++seed)
    {
        auto t = findTemplate ("BH 16th Hammer");
        Engine1Rng rng (seed);
        Engine1Rng copy = rng;
        copy();
        const bool second = 0.6f > drawUnit (copy);
        twoPasses += second ? 1 : 0;

        const Engine1Rng start = rng;
        mutateTemplate (t, 1.0f, rng);
        ASSERT_GE (drawsBetween (start, rng, 64), 3 + (second ? 1 : 0)) << seed;
    }
    EXPECT_NEAR (twoPasses / 2000.0, 0.6, 0.03);
}
