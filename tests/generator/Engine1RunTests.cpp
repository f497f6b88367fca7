/*
 * Tests engine 1 piece by piece: template pool size, bar roles, approach pitches, degree codes,
 * building one bar from a template and varying a bar. It also tests runEngine1 as a whole. Many
 * tests copy an Engine1Rng before a call and compare afterwards, counting draws with drawsBetween,
 * because the order and number of draws decide every later value for a seed.
 * RunFollowsTheStatedOrder rebuilds a two-bar run from the exposed parts and expects runEngine1 to
 * match it exactly. The last tests feed out-of-range and non-finite knobs and check for finished
 * patterns and for repeatability from the written-back seed.
 */
#include "Engine.h"
#include "Engine1Run.h"
#include "PatternFinaliser.h"
#include "PatternInvariants.h"
#include "ScaleTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>


using namespace zavromel;

namespace
{
const float notANumber = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

// Advances the copy `before` one draw at a time until it equals `after`, and returns the number of
// draws taken. It returns -1 if the two states are not equal within limit + 1 checks. For example,
// a call that drew twice gives 2.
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

// One step of a template, everything else empty.
BarTemplate singleStep (int step, uint8_t type, uint8_t degree, float length, float velocity)
{
    BarTemplate t;
    // Every degree starts as degreeRandom. Only the chosen step is then given a type, degree,
    // length and velocity.
    t.stepDegree.fill (degreeRandom);
    t.stepType[(size_t) step] = type;
    t.stepDegree[(size_t) step] = degree;
    t.stepLength[(size_t) step] = length;
    t.stepVelocity[(size_t) step] = velocity;
    return t;
}

// Rest, spread, slide and velocity range are all zero, so notes built under this configuration
// keep the template velocities and never slide, as the accent test expects.
GeneratorConfig quietConfig()
{
    GeneratorConfig c;
    c.restProb = 0.0f;
    c.density = 0.5f;
    c.octaveSpread = 0.0f;
    c.slideProb = 0.0f;
    c.velocityRange = 0.0f;
    return c;
}

bool inScale (int pitch, int key, int scale) { return isInScale (pitch, key, scale); }
} // namespace

TEST (EngineOneRun, TemplatePoolSize)
{
    struct Case
    {
        int count;
        float randomness;
        int pool;
    };
    // The pool is round((count - 1) * randomness) + 1, clamped to 1..count. For example, 14 * 0.4
    // = 5.6 rounds to 6, giving 7. 14 * 0.036 = 0.504 gives 2, while 0.03 gives 1. NaN and -inf
    // give 1, and +inf gives the full count.
    for (auto c : { Case { 15, 0.0f, 1 }, { 15, 0.4f, 7 }, { 15, 1.0f, 15 }, { 12, 0.5f, 7 }, { 12, 1.0f, 12 },
                    { 15, 0.03f, 1 }, { 15, 0.036f, 2 }, { 15, -1.0f, 1 }, { 15, 7.0f, 15 }, { 15, notANumber, 1 },
                    { 15, inf, 15 }, { 15, -inf, 1 }, { 1, 1.0f, 1 } })
        EXPECT_EQ (templatePoolSize (c.count, c.randomness), c.pool) << c.count << " " << c.randomness;
}

TEST (EngineOneRun, BarRoles)
{
    // The roles for eight bars run 0 0 1 3 0 0 2 3. Nine bars start over with role 0 at bar 8.
    // Three and four bars use the opening of the four-bar shape.
    const std::vector<std::pair<int, std::vector<int>>> cases { { 1, { 0 } },
                                                                { 2, { 0, 1 } },
                                                                { 4, { 0, 0, 1, 3 } },
                                                                { 8, { 0, 0, 1, 3, 0, 0, 2, 3 } },
                                                                { 9, { 0, 0, 1, 3, 0, 0, 2, 3, 0 } },
                                                                { 3, { 0, 0, 1 } } };
    for (const auto& [bars, roles] : cases)
        for (size_t i = 0; i < roles.size(); ++i)
            EXPECT_EQ (barRole ((int) i, bars), roles[i]) << bars << " " << i;
}

TEST (EngineOneRun, ApproachPitch)
{
    struct Case
    {
        int target, key, scale;
        bool below;
        int pitch;
    };
    // With scale 0 at key 0, the tone below 36 is 35 and the one above is 38. Targets whose
    // approach leaves the range fold by an octave, as the cases note.
    for (auto c : { Case { 36, 0, 0, true, 35 }, { 36, 0, 0, false, 38 }, { 36, 0, 8, false, 39 }, { 36, 0, 8, true, 34 },
                    { 40, 0, 1, true, 39 },  // E is outside C minor; the nearest tone below is Eb
                    { 24, 0, 0, true, 35 },  // 23 folds up an octave
                    { 96, 0, 0, false, 86 }, // 98 folds down an octave
                    { 45, 9, -1, false, 47 } })
        EXPECT_EQ (approachPitch (c.target, c.key, c.scale, c.below), c.pitch) << c.target << " " << c.scale;
}

TEST (EngineOneRun, FixedDegreeCodesDrawNothing)
{
    struct Case
    {
        int code, scale, root, pitch;
    };
    // Codes 1 to 6 add that scale entry to the root, for example code 2 in scale 0 gives 36 + 4 =
    // 40. Codes 0 and 10 give the root, 7 and 8 move one octave, and 9 gives an octave plus entry
    // 4. In scale 8, codes 5 and 6 return the root.
    for (auto c : { Case { 0, 0, 36, 36 }, { 10, 0, 36, 36 }, { 1, 0, 36, 38 }, { 2, 0, 36, 40 }, { 6, 0, 36, 47 },
                    { 7, 1, 36, 48 }, { 8, 1, 36, 24 }, { 8, 1, 30, 18 }, // no folding for fixed codes
                    { 9, 0, 36, 55 }, { 9, 8, 36, 58 },                   // entry 4 of Minor Pentatonic is 10
                    { 5, 8, 36, 36 }, { 6, 8, 36, 36 }, { 4, 8, 36, 46 }, { 3, -1, 36, 41 }, { 6, 9, 36, 46 } })
    {
        Engine1Rng rng (3);
        const Engine1Rng start = rng;
        EXPECT_EQ (degreePitch ((uint8_t) c.code, c.root, c.scale, 1.0f, rng), c.pitch) << c.code << " " << c.scale;
        // The generator must be unchanged, which proves that fixed codes consume no draw.
        EXPECT_EQ (rng, start);
    }
}

TEST (EngineOneRun, RandomDegreeCodes)
{
    // Codes 11, 200 and 255 all behave as random degrees. Each call takes exactly two draws with
    // octave spread 0 and three with spread 1.
    for (int code : { 11, 200, 255 })
    {
        int roots = 0;
        for (uint32_t seed = 1; seed <= 4000; ++seed)
        {
            Engine1Rng rng (seed);
            const Engine1Rng start = rng;
            const int p = degreePitch ((uint8_t) code, 48, 1, 0.0f, rng);
            ASSERT_EQ (drawsBetween (start, rng), 2);
            ASSERT_TRUE (p >= 48 && p <= 58 && inScale (p, 0, 1)) << p;
            roots += p == 48 ? 1 : 0;

            Engine1Rng spread (seed);
            const Engine1Rng spreadStart = spread;
            const int q = degreePitch ((uint8_t) code, 24, 8, 1.0f, spread);
            ASSERT_EQ (drawsBetween (spreadStart, spread), 3);
            ASSERT_TRUE (q >= 24 && q <= 46 && inScale (q, 0, 8)) << q; // an octave down from 24 folds back up
        }
        // Across 4000 seeds, about 45 % of random degrees land on the root, within a tolerance of
        // 0.03.
        EXPECT_NEAR (roots / 4000.0, 0.45, 0.03);
    }
}

// The stated arithmetic for one plain note: rest, velocity, length and slide draws, in that order.
TEST (EngineOneRun, OneNoteStep)
{
    auto config = quietConfig();
    config.velocityRange = 0.7f;
    config.noteLength = 0.3f;
    config.slideProb = 0.5f;
    config.restProb = 0.1f;
    config.bars = 4;
    const auto work = singleStep (6, stepNote, 2, 1.5f, 0.74f);

    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        Engine1Rng rng (seed);
        Engine1Rng draws = rng;
        // Step 6 of a bar placed at offset 32 becomes step 38.
        const auto notes = buildTemplateBar (work, 32, config, 36, rng);

        // The copy `draws` replays the same sequence of draws. A rest draw below 0.1 drops the
        // note after exactly one draw.
        const float rest = drawUnit (draws);
        if (0.1f > rest)
        {
            EXPECT_TRUE (notes.empty());
            EXPECT_EQ (drawsBetween (Engine1Rng (seed), rng), 1);
            continue;
        }
        const float uv = drawUnit (draws);
        const float ul = drawUnit (draws);
        const float us = drawUnit (draws);
        // Equal generator states prove that a sounding note takes exactly four draws.
        ASSERT_EQ (rng, draws);
        ASSERT_EQ (notes.size(), 1u);
        EXPECT_EQ (notes[0].step, 38);
        EXPECT_EQ (notes[0].pitch, 39);
        // For example, uv = 1 gives 0.5 * 0.21 + 0.74 = 0.845. The clamp to 0.2..1 only bites for
        // extreme inputs.
        EXPECT_EQ (notes[0].velocity, std::clamp ((uv - 0.5f) * 0.7f * 0.3f + 0.74f, 0.2f, 1.0f));
        // The base length is (0.3 * 0.8 + 0.4) * 1.5 = 0.96. The first factor jitters it between
        // 0.85 and 1.15 times that.
        EXPECT_EQ (notes[0].length, (ul * 0.3f + 0.85f) * ((0.3f * 0.8f + 0.4f) * 1.5f));
        EXPECT_EQ (notes[0].slide, 0.5f > us);
    }
}

TEST (EngineOneRun, AccentDefaultsAndHighNotes)
{
    const auto config = quietConfig();
    struct Case
    {
        int step;
        uint8_t degree;
        float velocity;
    };
    // With template velocity 0, steps 0 and 4 default to 0.85, step 2 to 0.78, and odd steps to
    // 0.68. Octave-up notes and code 9 scale the value by 0.92.
    for (auto c : { Case { 0, 0, 0.85f }, { 1, 0, 0.68f }, { 2, 0, 0.78f }, { 4, 0, 0.85f }, { 7, 0, 0.68f },
                    { 0, degreeOctaveUp, 0.85f * 0.92f }, { 2, 6, 0.78f }, { 2, 9, 0.78f * 0.92f } })
    {
        Engine1Rng rng (11);
        const auto notes = buildTemplateBar (singleStep (c.step, stepNote, c.degree, 0.0f, 0.0f), 0, config, 36, rng);
        ASSERT_EQ (notes.size(), 1u);
        EXPECT_EQ (notes[0].velocity, c.velocity) << c.step << " " << (int) c.degree;
        EXPECT_FALSE (notes[0].slide);
        // Template length 0 falls back to 0.7 * 0.8, inside the same 0.85..1.15 jitter as above.
        EXPECT_GE (notes[0].length, 0.7f * 0.8f * 0.85f);
        EXPECT_LT (notes[0].length, 0.7f * 0.8f * 1.15f);
    }
}

TEST (EngineOneRun, GhostsAndDensity)
{
    auto config = quietConfig();
    config.slideProb = 1.0f;
    config.velocityRange = 1.0f;

    // A template ghost: soft and never sliding.
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        Engine1Rng rng (seed);
        // A ghost step stays between 0.25 and 0.4 velocity and never slides, even with slideProb
        // 1.
        const auto notes = buildTemplateBar (singleStep (5, stepGhost, 0, 0.4f, 0.3f), 0, config, 36, rng);
        ASSERT_EQ (notes.size(), 1u);
        EXPECT_GE (notes[0].velocity, 0.25f);
        EXPECT_LT (notes[0].velocity, 0.4f);
        EXPECT_FALSE (notes[0].slide);
    }

    // Density 0.8: an empty step becomes a ghost with chance 0.06; at 0.75 never.
    const auto& roll = loadGenreTemplates (2)[14]; // "BH Five Roll": step 4 is empty with degree 6, length 2
    int ghosts = 0, emptySteps = 0, step4 = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed)
    {
        config.density = 0.8f;
        Engine1Rng rng (seed);
        for (const auto& n : buildTemplateBar (roll, 0, config, 36, rng))
        {
            if (roll.stepType[(size_t) n.step] != stepEmpty)
                continue;
            ++ghosts;
            EXPECT_FALSE (n.slide);
            EXPECT_LT (n.velocity, 0.4f);
            if (n.step == 4)
            {
                ++step4;
                EXPECT_EQ (n.pitch, 46); // root + entry 6 of natural minor
                EXPECT_GE (n.length, 2.0f * 0.8f * 0.85f);
            }
        }
        // The roll has 11 empty steps, because 16 steps minus the 5 notes it keeps at density 0.75
        // leaves 11.
        emptySteps += 11;

        config.density = 0.75f;
        Engine1Rng calm (seed);
        EXPECT_EQ (buildTemplateBar (roll, 0, config, 36, calm).size(), 5u);
    }
    // At density 0.8, about 6 % of the empty steps become ghosts.
    EXPECT_NEAR ((double) ghosts / emptySteps, 0.06, 0.01);
    EXPECT_GT (step4, 100);

    // Density 0.2 drops each template note with chance 0.09; ghosts are not dropped by density.
    config.density = 0.2f;
    int kept = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed)
    {
        Engine1Rng rng (seed);
        kept += (int) buildTemplateBar (roll, 0, config, 36, rng).size();
    }
    // 15000 is 3000 seeds times the 5 template notes. The missing share should be close to 0.09.
    EXPECT_NEAR (1.0 - kept / 15000.0, 0.09, 0.01);
}

TEST (EngineOneRun, VelocityAndLengthLimits)
{
    auto config = quietConfig();
    config.velocityRange = 1.0f;
    config.noteLength = 1.0f;
    config.density = 1.0f;
    config.octaveSpread = 1.0f;
    for (uint32_t seed = 1; seed <= 300; ++seed)
    {
        for (int g = 0; g < 8; ++g)
        {
            Engine1Rng rng (seed);
            // The loop covers 300 seeds across 8 genres, picking template seed % 12 of each genre.
            const auto& t = loadGenreTemplates (g)[(int) (seed % 12)];
            for (const auto& n : buildTemplateBar (t, 0, config, 36, rng))
            {
                ASSERT_GE (n.velocity, 0.2f);
                ASSERT_LE (n.velocity, 1.0f);
                ASSERT_GE (n.length, 0.2f);
                ASSERT_LE (n.length, 3.8f);
            }
        }
    }

    // Steps past the pattern's end are clamped to its last step.
    config.bars = 1;
    Engine1Rng rng (1);
    // With bars = 1, a bar offset of 16 lies past the end, so every note is clamped to step 15.
    for (const auto& n : buildTemplateBar (loadGenreTemplates (0)[0], 16, config, 36, rng))
        EXPECT_EQ (n.step, 15);
}

TEST (EngineOneRun, BarVariations)
{
    const auto config = quietConfig();
    // Five notes at steps 16 to 30 form the second bar, all at root 36 with different velocities.
    const std::vector<PatternNote> bar { { 16, 36, 0.5f, 1.0f, false }, { 20, 36, 0.9f, 1.0f, false },
                                         { 24, 36, 0.5f, 1.0f, false }, { 28, 36, 0.6f, 1.0f, false },
                                         { 30, 36, 0.7f, 1.0f, false } };

    {
        auto notes = bar;
        Engine1Rng rng (1);
        const Engine1Rng start = rng;
        // Role 0 must leave both the notes and the generator untouched.
        varyBar (notes, 16, 0, config, 36, rng, 1.0f);
        EXPECT_EQ (notes, bar);
        EXPECT_EQ (rng, start);
    }

    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        // Role 1: up to two re-pitched notes, one accent.
        auto notes = bar;
        Engine1Rng rng (seed);
        varyBar (notes, 16, 1, config, 36, rng, 1.0f);
        int accents = 0, repitched = 0;
        for (size_t i = 0; i < bar.size(); ++i)
        {
            // An accent multiplies velocity by 1.12, capped at 1, so 0.9 becomes 1.0 rather than
            // 1.008.
            accents += notes[i].velocity == std::min (1.0f, bar[i].velocity * 1.12f) ? 1 : 0;
            repitched += notes[i].pitch != 36 ? 1 : 0;
            EXPECT_EQ (notes[i].step, bar[i].step);
        }
        EXPECT_EQ (accents, 1);
        EXPECT_LE (repitched, 2);

        // Role 3 at intensity 1.6: velocities up by 9.6 %, up to four fill notes on free steps of the bar.
        notes = bar;
        // With intensity 1.6, velocities scale by 1.6 * 0.06 + 1 = 1.096. Fill notes are appended
        // after the original notes.
        varyBar (notes, 16, 3, config, 36, rng, 1.6f);
        ASSERT_GE (notes.size(), bar.size());
        ASSERT_LE (notes.size(), bar.size() + 4);
        std::set<int> steps;
        for (size_t i = 0; i < notes.size(); ++i)
        {
            // No two notes may share a step, so fill notes only take steps that are free.
            EXPECT_TRUE (steps.insert (notes[i].step).second);
            EXPECT_GE (notes[i].step, 16);
            EXPECT_LT (notes[i].step, 32);
            if (i < bar.size())
            {
                EXPECT_EQ (notes[i].velocity, std::min (1.0f, (1.6f * 0.06f + 1.0f) * bar[i].velocity));
            }
            else
            {
                EXPECT_GE (notes[i].velocity, 0.3f);
                EXPECT_LT (notes[i].velocity, 0.45f);
                EXPECT_EQ (notes[i].length, 0.8f);
                EXPECT_FALSE (notes[i].slide);
            }
        }

        notes = bar;
        // At intensity 1, role 3 adds at most two fill notes.
        varyBar (notes, 16, 3, config, 36, rng, 1.0f);
        EXPECT_LE (notes.size(), bar.size() + 2);
    }

    // Role 2 swells toward the bar's end and re-pitches one note.
    auto notes = bar;
    Engine1Rng rng (4);
    varyBar (notes, 16, 2, config, 36, rng, 1.0f);
    EXPECT_EQ (notes[0].velocity, 0.5f);
    // The swell factor is 1 + offset * 0.0625 * 0.12, where offset is the step within the bar.
    // Step 24 has offset 8, giving 1.06. Step 16 has offset 0 and is unchanged.
    EXPECT_EQ (notes[2].velocity, (8.0f * 0.0625f * 0.12f + 1.0f) * 0.5f);
    EXPECT_EQ (notes[4].velocity, (14.0f * 0.0625f * 0.12f + 1.0f) * 0.7f);

    // An empty bar: roles 1 and 2 draw nothing, role 3 still adds fills.
    std::vector<PatternNote> none;
    Engine1Rng quiet (5);
    const Engine1Rng start = quiet;
    varyBar (none, 0, 1, config, 36, quiet, 1.0f);
    varyBar (none, 0, 2, config, 36, quiet, 1.0f);
    EXPECT_EQ (quiet, start);
    varyBar (none, 0, 3, config, 36, quiet, 1.0f);
    // Role 3 still adds two fills to an empty bar at intensity 1.
    EXPECT_EQ (none.size(), 2u);
}

// A two-bar run composed from its parts in the stated order: pool draw, merge, edits, bars, approaches.
TEST (EngineOneRun, RunFollowsTheStatedOrder)
{
    for (uint32_t seed = 1; seed <= 300; ++seed)
    {
        GeneratorConfig config;
        config.genre = (int) seed % 8;
        config.bars = 2;
        config.seed = seed;
        config.randomness = 0.4f;
        config.syncopation = 0.7f;
        config.density = 0.8f;
        config.key = 5;
        config.scale = (int) seed % 9;
        config.lastTemplate = (int) seed % 3;

        const auto set = loadGenreTemplates (config.genre);
        // round((count - 1) * 0.4) + 1 gives 7 for the 15-template genres and 5 for the
        // 12-template genres.
        const int pool = set.count == 15 ? 7 : 5; // 14 * 0.4 = 5.6 and 11 * 0.4 = 4.4, rounded, plus one
        // This gives 5 + 24 + 12 = 41, the root the run is expected to use for key 5.
        const int root = 5 + 12 * 2 + 12;

        Engine1Rng rng (seed);
        int f = drawIndex (rng, pool);
        // If the draw repeats lastTemplate, the next template in the pool is used, wrapping to 0.
        if (f == config.lastTemplate)
            f = (f + 1) % pool;
        auto work = set[f];
        // The merge chance is randomness * 0.5 = 0.2. When a merge happens, the second template
        // avoids the first in the same way.
        if (0.4f * 0.5f > drawUnit (rng))
        {
            int h = drawIndex (rng, pool);
            if (h == f)
                h = (h + 1) % pool;
            mergeTemplate (work, set[h]);
        }
        syncopateTemplate (work, 0.7f, rng);
        mutateTemplate (work, 0.4f, rng);

        auto bar0 = buildTemplateBar (work, 0, config, root, rng);
        varyBar (bar0, 0, 0, config, root, rng, 1.0f);
        auto bar1 = buildTemplateBar (work, 16, config, root, rng);
        varyBar (bar1, 16, 1, config, root, rng, 1.0f);

        // Bars whose last note lies on step 12 or later of the bar get a 0.4 * 0.4 + 0.35 = 0.51
        // chance to bend that note toward the next bar's first note. The last bar wraps around to
        // bar 0.
        for (auto* last : { &bar0, &bar1 })
        {
            auto* next = last == &bar0 ? &bar1 : &bar0;
            if (last->empty() || next->empty() || last->back().step % 16 < 12)
                continue;
            if (0.4f * 0.4f + 0.35f > drawUnit (rng))
            {
                const bool below = 0.65f > drawUnit (rng);
                last->back().pitch = approachPitch (next->front().pitch, 5, config.scale, below);
            }
        }
        auto expected = bar0;
        expected.insert (expected.end(), bar1.begin(), bar1.end());
        finalisePattern (expected, 2);

        auto run = config;
        EXPECT_EQ (runEngine1 (run), expected) << seed;
        // The run writes the chosen template back and keeps the seed it was given.
        EXPECT_EQ (run.lastTemplate, f);
        EXPECT_EQ (run.seed, seed);
    }
}

TEST (EngineOneRun, TemplateChoice)
{
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        // Randomness 0 plays template 0 without a template draw, even when told to avoid it.
        GeneratorConfig calm;
        calm.seed = seed;
        calm.randomness = 0.0f;
        calm.lastTemplate = 0;
        runEngine1 (calm);
        EXPECT_EQ (calm.lastTemplate, 0);

        GeneratorConfig a;
        a.seed = seed;
        a.randomness = 1.0f;
        a.genre = 5;
        runEngine1 (a);
        ASSERT_GE (a.lastTemplate, 0);
        ASSERT_LT (a.lastTemplate, 12);

        // Avoiding the drawn template takes the next one.
        GeneratorConfig b;
        b.seed = seed;
        b.randomness = 1.0f;
        b.genre = 5;
        b.lastTemplate = a.lastTemplate;
        runEngine1 (b);
        // Genre 5 has 12 templates, so avoiding the drawn one gives the next template, wrapping at
        // 12.
        EXPECT_EQ (b.lastTemplate, (a.lastTemplate + 1) % 12);
    }

    // Genre 12 still produces notes and reports template 0.
    GeneratorConfig unknown;
    unknown.genre = 12;
    unknown.seed = 9;
    unknown.randomness = 1.0f;
    EXPECT_FALSE (runEngine1 (unknown).empty());
    EXPECT_EQ (unknown.lastTemplate, 0);
}

TEST (EngineOneRun, SeedZeroDrawsOneAndWritesItBack)
{
    GeneratorConfig config;
    config.bars = 4;
    const auto notes = runEngine1 (config);
    // Seed 0 makes the run pick a nonzero seed and write it back. Rerunning with that seed must
    // give the same notes and template.
    ASSERT_NE (config.seed, 0u);

    GeneratorConfig again;
    again.bars = 4;
    again.seed = config.seed;
    EXPECT_EQ (runEngine1 (again), notes);
    EXPECT_EQ (again.lastTemplate, config.lastTemplate);

    config.engine = 1;
    config.lastTemplate = -1;
    // runEngine with engine 1 and lastTemplate -1 must return the same notes as the first run.
    EXPECT_EQ (runEngine (config), notes);
}

// A lone note of a one-bar pattern is its own approach target and keeps its pitch.
TEST (EngineOneRun, LoneNoteIsNotBent)
{
    int lone = 0;
    for (uint32_t seed = 1; seed <= 3000; ++seed)
    {
        GeneratorConfig config;
        config.genre = 4; // "TN Warehouse 8ths": step 14 plays degree code 1
        config.bars = 1;
        config.seed = seed;
        config.randomness = 0.0f;
        config.syncopation = 0.0f;
        config.octaveSpread = 0.0f;
        // restProb 0.85 often leaves a single note. When that note is on step 14, it is its own
        // approach target and must keep pitch 38.
        config.restProb = 0.85f;
        const auto notes = runEngine1 (config);
        if (notes.size() == 1 && notes[0].step == 14)
        {
            ++lone;
            EXPECT_EQ (notes[0].pitch, 38);
        }
    }
    EXPECT_GT (lone, 20);
}

TEST (EngineOneRun, BarCounts)
{
    GeneratorConfig none;
    none.bars = 0;
    none.randomness = 1.0f;
    EXPECT_TRUE (runEngine1 (none).empty());
    // Even with no bars, the run writes back a seed and a template.
    EXPECT_NE (none.seed, 0u);
    EXPECT_GE (none.lastTemplate, 0);

    GeneratorConfig negative;
    negative.bars = -5;
    negative.seed = 3;
    EXPECT_TRUE (runEngine1 (negative).empty());

    // More than eight bars are all built; the finaliser keeps the first eight.
    for (int bars : { 9, 100000 })
    {
        GeneratorConfig many;
        many.bars = bars;
        many.seed = 77;
        const auto notes = runEngine1 (many);
        ASSERT_FALSE (notes.empty());
        // With 9 or 100000 bars, the last note lies in bar 8, on steps 112 to 127.
        EXPECT_LT (notes.back().step, 128);
        EXPECT_GE (notes.back().step, 112);
    }
}

// Every run ends in a finished pattern, whatever the configuration, and a seed always gives the same notes.
TEST (EngineOneRun, FinishedPatternsForAnyConfiguration)
{
    // The knob values mix in-range values with values below 0, above 1, NaN and both infinities.
    const float knobs[] = { 0.0f, 0.01f, 0.2f, 0.5f, 0.76f, 0.99f, 1.0f, -0.5f, 1.7f, 40.0f, notANumber, inf, -inf };
    const int barCounts[] = { 0, 1, 2, 4, 8, 9, -1, 3 };
    std::mt19937 pick (2024);
    auto any = [&pick] (const auto& values) { return values[pick() % std::size (values)]; };

    for (int i = 0; i < 3000; ++i)
    {
        GeneratorConfig config;
        // Key ranges over -1..12, scale over -1..9, genre over -1..12 and lastTemplate over
        // -1..15. About one seed in five is 0.
        config.key = (int) (pick() % 14) - 1;
        config.scale = (int) (pick() % 11) - 1;
        config.genre = (int) (pick() % 14) - 1;
        config.bars = any (barCounts);
        config.octave = (int) (pick() % 6);
        config.density = any (knobs);
        config.velocityRange = any (knobs);
        config.noteLength = any (knobs);
        config.octaveSpread = any (knobs);
        config.restProb = any (knobs);
        config.slideProb = any (knobs);
        config.syncopation = any (knobs);
        config.randomness = any (knobs);
        config.seed = pick() % 5 == 0 ? 0u : (uint32_t) pick();
        config.lastTemplate = (int) (pick() % 17) - 1;

        auto first = config;
        const auto notes = runEngine1 (first);
        SCOPED_TRACE (testing::Message() << "case " << i << " seed " << first.seed << " genre " << config.genre << " bars "
                                         << config.bars);
        ASSERT_NO_FATAL_FAILURE (test::expectFinishedPattern (notes, config.bars));
        ASSERT_NE (first.seed, 0u);
        ASSERT_GE (first.lastTemplate, 0);
        // The written-back template must be a valid index into the genre's templates, even for
        // unknown genres.
        ASSERT_LT (first.lastTemplate, loadGenreTemplates (config.genre).count);
        if (config.bars <= 0)
        {
            ASSERT_TRUE (notes.empty());
        }

        auto second = config;
        second.seed = first.seed;
        // Reusing the written-back seed must reproduce the notes exactly, including runs whose
        // original seed was 0.
        ASSERT_EQ (runEngine1 (second), notes);
    }
}
