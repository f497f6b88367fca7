#include "Engine.h"
#include "GenreDefaults.h"
#include "PatternInvariants.h"
#include "PitchMapping.h"
#include "RandomStreams.h"
#include "ScaleTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zavromel;

namespace
{
GeneratorConfig engine2Config (int genre, int bars, uint32_t seed)
{
    GeneratorConfig config;
    config.engine = 2;
    config.genre = genre;
    config.bars = bars;
    config.seed = seed;
    fillGenreDefaults (config);
    return config;
}
} // namespace

TEST (Engine2, DrawsAndKeepsASeedAndReproducesItsPattern)
{
    auto config = engine2Config (3, 4, 0);
    const auto first = runEngine (config);
    ASSERT_NE (config.seed, 0u);
    ASSERT_GE (config.lastTemplate, 0);
    ASSERT_LT (config.lastTemplate, 997);

    auto again = engine2Config (3, 4, config.seed);
    again.lastTemplate = 12; // an input template is no engine-2 input
    EXPECT_EQ (runEngine (again), first);
    EXPECT_EQ (again.lastTemplate, config.lastTemplate);
    EXPECT_EQ (again.seed, config.seed);
}

TEST (Engine2, OutOfRangeSettingsReadAsTheirFallbacks)
{
    for (uint32_t seed : {1u, 999u, 0xDEADBEEFu})
    {
        auto run = [seed] (int genre, int scale, int bars)
        {
            auto config = engine2Config (0, bars, seed);
            config.genre = genre;
            config.scale = scale;
            auto notes = runEngine2 (config);
            return std::make_pair (notes, config.lastTemplate);
        };
        EXPECT_EQ (run (12, 1, 2), run (0, 1, 2)) << "genre 12";
        EXPECT_EQ (run (-3, 1, 2), run (0, 1, 2)) << "genre -3";
        EXPECT_EQ (run (0, -1, 2), run (0, 1, 2)) << "scale -1";
        EXPECT_EQ (run (0, 9, 2), run (0, 1, 2)) << "scale 9";
        EXPECT_EQ (run (0, 1, 0), run (0, 1, 1)) << "bars 0";
        EXPECT_EQ (run (0, 1, -4), run (0, 1, 1)) << "bars -4";
        EXPECT_EQ (run (0, 1, 9), run (0, 1, 8)) << "bars 9";
    }
}

TEST (Engine2, OddBarCountsCutTheEightBarLayout)
{
    // 3, 5, 6 and 7 bars: the eight-bar layout without its accent, cut at the loop end. Only the loop's last note
    // can differ from the eight-bar run (its length reaches round the shorter loop).
    for (int genre = 0; genre < numGenres; ++genre)
    {
        auto eightConfig = engine2Config (genre, 8, 4321);
        const auto eight = runEngine2 (eightConfig);
        for (int bars : {3, 5, 6, 7})
        {
            auto config = engine2Config (genre, bars, 4321);
            const auto notes = runEngine2 (config);
            ASSERT_NO_FATAL_FAILURE (test::expectFinishedPattern (notes, bars));
            std::vector<std::pair<int, int>> cut, expected;
            for (const auto& n : notes)
                cut.emplace_back (n.step, n.pitch);
            for (const auto& n : eight)
                if (n.step < 16 * bars)
                    expected.emplace_back (n.step, n.pitch);
            EXPECT_EQ (cut, expected) << "genre " << genre << " bars " << bars;
        }
    }
}

TEST (Engine2, FinishedPatternsForAnySettings)
{
    // Random settings, hostile ones included: knobs outside 0..1 and non-finite, unknown genres and scales, odd bar
    // counts. Every result is a finished, reproducible pattern with at least one note.
    const float specials[]{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), -0.5f, 1.7f, 0.0f, 1.0f};
    uint64_t source = 0xC0FFEE;
    auto knob = [&]
    {
        if (nextBelow (source, 6) == 0)
            return specials[nextBelow (source, std::size (specials))];
        return (float) nextBelow (source, 1001) / 1000.0f;
    };

    for (int trial = 0; trial < 3000; ++trial)
    {
        GeneratorConfig config;
        config.engine = 2;
        config.genre = (int) nextBelow (source, 14) - 1; // -1..12
        config.scale = (int) nextBelow (source, 12) - 1; // -1..10
        config.bars = (int) nextBelow (source, 11) - 1;  // -1..9
        config.key = (int) nextBelow (source, 12);
        config.octave = (int) nextBelow (source, 6); // 0..5
        config.density = knob();
        config.velocityRange = knob();
        config.noteLength = knob();
        config.octaveSpread = knob();
        config.restProb = knob();
        config.slideProb = knob();
        config.syncopation = knob();
        config.randomness = knob();
        config.seed = (uint32_t) nextRandom (source);

        auto copy = config;
        const auto notes = runEngine2 (config);
        ASSERT_NO_FATAL_FAILURE (test::expectFinishedPattern (notes, config.bars)) << "trial " << trial;
        ASSERT_FALSE (notes.empty()) << "trial " << trial;
        ASSERT_GE (config.lastTemplate, 0);
        ASSERT_LT (config.lastTemplate, 997);
        ASSERT_NE (config.seed, 0u);
        ASSERT_EQ (runEngine2 (copy), notes) << "trial " << trial;
    }
}

TEST (Engine2, EachGenreSoundsLikeABassLineAtItsDefaults)
{
    // Broad strokes only: every bar sounds, the first bar has the root, the line stays around its octave, and the
    // busy genres are busier than the laid-back ones.
    std::array<double, numGenres> notesPerBar{};
    const int seeds = 60;
    for (int genre = 0; genre < numGenres; ++genre)
    {
        int total = 0;
        for (uint32_t seed = 1; seed <= (uint32_t) seeds; ++seed)
        {
            auto config = engine2Config (genre, 4, seed * 7919u);
            config.key = 5;
            const auto notes = runEngine2 (config);

            std::array<int, 4> perBar{};
            bool rootInFirstBar = false;
            for (const auto& n : notes)
            {
                ++perBar[(size_t) (n.step / 16)];
                rootInFirstBar = rootInFirstBar || (n.step < 16 && (n.pitch - 5) % 12 == 0);
                // Base octave 2 is pitch 41 on F: degrees -8..14 keep within about an octave below, two above.
                EXPECT_GE (n.pitch, 41 - 14);
                EXPECT_LE (n.pitch, 41 + 24 + 12);
            }
            for (int k = 0; k < 4; ++k)
                EXPECT_GT (perBar[(size_t) k], 0) << "genre " << genre << " seed " << seed << " bar " << k;
            EXPECT_TRUE (rootInFirstBar) << "genre " << genre << " seed " << seed;
            total += (int) notes.size();
        }
        notesPerBar[(size_t) genre] = total / (4.0 * seeds);
        EXPECT_GE (notesPerBar[(size_t) genre], 3.0) << "genre " << genre;
        EXPECT_LE (notesPerBar[(size_t) genre], 14.0) << "genre " << genre;
    }

    // Techno and Bass House drive harder than Deep House and the sparse, swung UK Garage.
    EXPECT_GT (notesPerBar[4], notesPerBar[0]);
    EXPECT_GT (notesPerBar[2], notesPerBar[6]);
}
