/*
 * Builds 64 engine 2 runs: 8 genres, 4 bar counts, and two knob settings each. Each run is
 * rendered as a labelled line giving the chosen template and every note. The lines are compared in
 * order with the recorded fixture, skipping blank lines and lines that start with '#'. With
 * ZAVROMEL_RECORD_GOLDEN set to exactly "1", the test writes the fixture instead and is skipped.
 */
#include "Engine.h"
#include "GenreDefaults.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace zavromel;

// Fixed-seed patterns of engine 2, one line per run, so that any change in its output shows up as a reviewed diff
// of tests/fixtures/engine2_golden.txt. Re-record deliberately with ZAVROMEL_RECORD_GOLDEN=1.

namespace
{
// The path is joined by string-literal concatenation, so ZAVROMEL_FIXTURE_DIR must expand to a
// string literal.
const char* const fixturePath = ZAVROMEL_FIXTURE_DIR "/engine2_golden.txt";

struct GoldenRun
{
    GeneratorConfig config;
    std::string label;
};

std::vector<GoldenRun> goldenRuns()
{
    std::vector<GoldenRun> runs;
    for (int genre = 0; genre < 8; ++genre)
    {
        for (int bars : {1, 2, 4, 8})
        {
            // At the genre's defaults, and with every knob pushed to an end or a corner.
            for (int variant = 0; variant < 2; ++variant)
            {
                GeneratorConfig c;
                c.engine = 2;
                c.genre = genre;
                c.bars = bars;
                c.key = (genre * 5 + bars) % 12;
                c.scale = (genre + bars + variant) % 9;
                c.octave = 1 + (genre + variant) % 4;
                // The seeds are unique because 10 * bars + variant stays below 1000. For example,
                // genre 2 with 4 bars and variant 1 gives 3041.
                c.seed = 1000u * (uint32_t) (genre + 1) + 10u * (uint32_t) bars + (uint32_t) variant;
                fillGenreDefaults (c);
                if (variant == 1)
                {
                    // Whether the extreme variant goes high or low alternates with the parity of
                    // genre + bars. Its knobs override the defaults filled just above.
                    const bool high = (genre + bars) % 2 == 0;
                    c.density = high ? 1.0f : 0.1f;
                    c.syncopation = high ? 0.9f : 0.0f;
                    c.randomness = high ? 1.0f : 0.0f;
                    c.velocityRange = high ? 1.0f : 0.0f;
                    c.noteLength = high ? 0.0f : 1.0f;
                    c.octaveSpread = high ? 1.0f : 0.0f;
                    c.restProb = high ? 0.4f : 0.0f;
                    c.slideProb = high ? 0.6f : 0.0f;
                }
                // The label is cut off by snprintf if it exceeds 96 bytes.
                char label[96];
                std::snprintf (label, sizeof (label), "genre=%d bars=%d seed=%u key=%d scale=%d octave=%d knobs=%s", genre,
                               bars, c.seed, c.key, c.scale, c.octave, variant == 0 ? "default" : "extreme");
                runs.push_back ({c, label});
            }
        }
    }
    return runs;
}

// "template=N notes=step:pitch:velocity:length:slide ..." with round-trip float text.
std::string describeRun (GeneratorConfig config)
{
    // runEngine selects the engine from config.engine, which goldenRuns sets to 2. The copied
    // configuration receives the chosen template, which is printed next.
    const auto notes = runEngine (config);
    std::ostringstream out;
    out << "template=" << config.lastTemplate << " notes:";
    char buffer[96];
    for (const auto& n : notes)
    {
        std::snprintf (buffer, sizeof (buffer), " %d:%d:%.9g:%.9g:%d", n.step, n.pitch, (double) n.velocity,
                       (double) n.length, n.slide ? 1 : 0);
        out << buffer;
    }
    return out.str();
}
} // namespace

TEST (Engine2Golden, FixedSeedsGiveTheRecordedPatterns)
{
    const auto runs = goldenRuns();

    const char* record = std::getenv ("ZAVROMEL_RECORD_GOLDEN");
    if (record != nullptr && std::string (record) == "1")
    {
        std::ofstream file (fixturePath);
        ASSERT_TRUE (file.good()) << "cannot write " << fixturePath;
        file << "# Engine 2 golden patterns. Regenerate only deliberately: ZAVROMEL_RECORD_GOLDEN=1 generator_tests\n";
        for (const auto& run : runs)
            file << run.label << " | " << describeRun (run.config) << "\n";
        // Recording skips the test rather than passing it, so a recording run never counts as a
        // passing comparison.
        GTEST_SKIP() << "recorded " << runs.size() << " runs to " << fixturePath;
    }

    std::ifstream file (fixturePath);
    ASSERT_TRUE (file.good()) << "missing fixture " << fixturePath << " (record it with ZAVROMEL_RECORD_GOLDEN=1)";
    std::vector<std::string> lines;
    // Blank lines and '#' lines are dropped, so the header comment does not count as a run.
    for (std::string line; std::getline (file, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back (line);

    // Counts must match before the lines are compared. Each mismatch then reports the whole line
    // for that run.
    ASSERT_EQ (lines.size(), runs.size());
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ (runs[i].label + " | " + describeRun (runs[i].config), lines[i]);
}
