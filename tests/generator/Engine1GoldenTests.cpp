/*
 * Runs a fixed list of engine 1 configurations through runEngine1 and compares the result, line by
 * line, with a recorded text fixture. goldenCases builds the configurations. describe and
 * renderGolden turn each run into one case line plus one line per note. splitLines breaks both the
 * recording and the fresh output into lines for the comparison. Setting ZAVROMEL_RECORD_GOLDEN to
 * exactly "1" overwrites the fixture with the fresh output instead of comparing.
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

// Engine 1 re-creates released patterns from their seeds, so its output for a seed must never change.
// These runs are recorded in tests/fixtures/engine1_golden.txt; any change to the engine shows as a diff there.
// To re-record after an intended change: ZAVROMEL_RECORD_GOLDEN=1 generator_tests --gtest_filter='EngineOneGolden.*'
// (the recording run fails on purpose, so a recording never passes unnoticed).

namespace
{
// ZAVROMEL_FIXTURE_DIR must be a macro usable as a std::string, normally the fixtures directory
// given by the build.
const std::string fixturePath = std::string (ZAVROMEL_FIXTURE_DIR) + "/engine1_golden.txt";

// The fixture follows this order exactly, so inserting, removing or reordering a case shifts every
// later line and shows up as many mismatches, not one.
std::vector<GeneratorConfig> goldenCases()
{
    std::vector<GeneratorConfig> cases;

    // Every genre at every bar count with its default knobs.
    for (int genre = 0; genre < 8; ++genre)
    {
        for (int bars : { 1, 2, 4, 8 })
        {
            GeneratorConfig c;
            c.genre = genre;
            fillGenreDefaults (c);
            // Key steps by fifths around the circle, for example genre 3 gives 15 % 12 = 3, and
            // scale follows the genre index.
            c.key = (genre * 5) % 12;
            c.scale = genre;
            c.bars = bars;
            c.octave = 1 + genre % 3;
            // Seeds are distinct for every genre and bar pair because each bar count is below 17,
            // for example genre 3 with 4 bars gives 1000 + 51 + 4 = 1055.
            c.seed = 1000u + 17u * (uint32_t) genre + (uint32_t) bars;
            cases.push_back (c);
        }
    }

    // Genre defaults are filled before adjust runs, so adjust can override any default knob. Key,
    // scale and octave keep GeneratorConfig's own values unless adjust sets them.
    auto add = [&cases] (int genre, int bars, uint32_t seed, auto&& adjust)
    {
        GeneratorConfig c;
        c.genre = genre;
        fillGenreDefaults (c);
        c.bars = bars;
        c.seed = seed;
        adjust (c);
        cases.push_back (c);
    };

    add (0, 4, 7u, [] (GeneratorConfig& c) { c.randomness = 0.0f; });
    add (2, 8, 31337u, [] (GeneratorConfig& c)
         {
             c.randomness = 1.0f;
             c.syncopation = 1.0f;
             c.density = 0.9f;
             c.octaveSpread = 0.8f;
             c.slideProb = 0.5f;
             c.velocityRange = 1.0f;
             c.noteLength = 1.0f;
         });
    add (5, 2, 4242u, [] (GeneratorConfig& c)
         {
             c.scale = 8;
             c.randomness = 1.0f;
             c.key = 9;
         });
    add (3, 1, 99u, [] (GeneratorConfig& c)
         {
             c.randomness = 1.0f;
             c.lastTemplate = 4;
         });
    add (6, 4, 123456789u, [] (GeneratorConfig& c)
         {
             c.density = 0.2f;
             c.restProb = 0.3f;
             c.noteLength = 0.0f;
             c.scale = 7;
             c.octave = 4;
         });
    // Genre 12 lies outside the 0..7 range that the loop above covers.
    add (12, 2, 5u, [] (GeneratorConfig& c) { c.randomness = 0.7f; });
    // This seed is the largest uint32_t value.
    add (4, 8, 4294967295u, [] (GeneratorConfig& c)
         {
             c.randomness = 0.6f;
             c.syncopation = 0.8f;
             c.scale = 4;
         });

    return cases;
}

// The line buffer holds 400 bytes and snprintf truncates anything longer. lastTemplate here is the
// value before the run, because the caller prints this line before running the engine.
std::string describe (const GeneratorConfig& c)
{
    char line[400];
    std::snprintf (line, sizeof (line),
                   "case genre=%d key=%d scale=%d bars=%d octave=%d seed=%u last=%d density=%g velocityRange=%g "
                   "noteLength=%g octaveSpread=%g restProb=%g slideProb=%g syncopation=%g randomness=%g",
                   c.genre, c.key, c.scale, c.bars, c.octave, c.seed, c.lastTemplate, (double) c.density,
                   (double) c.velocityRange, (double) c.noteLength, (double) c.octaveSpread, (double) c.restProb,
                   (double) c.slideProb, (double) c.syncopation, (double) c.randomness);
    return line;
}

// One line per run and one per note; %.9g keeps every float exact.
std::string renderGolden()
{
    // This header line belongs to the compared text, so editing it counts as a difference from the
    // fixture.
    std::string text = "# engine 1 golden patterns: a case line per run, then a line per note: step pitch velocity length slide\n";
    // The configuration is taken by value because runEngine1 writes the chosen template back into
    // it. That written-back value is printed after the arrow.
    for (auto config : goldenCases())
    {
        text += describe (config);
        const auto notes = runEngine1 (config);
        text += " -> template=" + std::to_string (config.lastTemplate) + " notes=" + std::to_string (notes.size()) + "\n";

        for (const auto& n : notes)
        {
            char line[120];
            std::snprintf (line, sizeof (line), "%d %d %.9g %.9g %d\n", n.step, n.pitch, (double) n.velocity,
                           (double) n.length, n.slide ? 1 : 0);
            text += line;
        }
    }
    return text;
}

// getline strips each newline, so the trailing newline at the end of the text adds no empty last
// line.
std::vector<std::string> splitLines (const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in (text);
    for (std::string line; std::getline (in, line);)
        lines.push_back (line);
    return lines;
}
} // namespace

TEST (EngineOneGolden, PatternsMatchTheRecording)
{
    const std::string actual = renderGolden();

    const char* record = std::getenv ("ZAVROMEL_RECORD_GOLDEN");
    if (record != nullptr && std::string (record) == "1")
    {
        // Binary mode writes the newlines unchanged, and trunc replaces any previous recording
        // completely.
        std::ofstream out (fixturePath, std::ios::binary | std::ios::trunc);
        out << actual;
        ASSERT_TRUE (out.good()) << "could not write " << fixturePath;
        FAIL() << "Re-recorded " << fixturePath << ". Review the diff, then run again without ZAVROMEL_RECORD_GOLDEN.";
    }

    // The fixture is read in binary mode so that it splits the same way the in-memory output does.
    std::ifstream in (fixturePath, std::ios::binary);
    ASSERT_TRUE (in.good()) << "missing " << fixturePath << "; record it with ZAVROMEL_RECORD_GOLDEN=1";
    std::stringstream expectedText;
    expectedText << in.rdbuf();

    const auto expected = splitLines (expectedText.str());
    const auto lines = splitLines (actual);
    int reported = 0;
    std::string lastCase;
    // The loop runs to the longer of the two texts and pads the shorter side with end markers. It
    // stops after ten reported mismatches.
    for (size_t i = 0; i < std::max (expected.size(), lines.size()) && reported < 10; ++i)
    {
        const std::string want = i < expected.size() ? expected[i] : "<end of fixture>";
        const std::string got = i < lines.size() ? lines[i] : "<end of output>";
        // Tracks the latest case line of the fixture so that each failure names the run it belongs
        // to.
        if (want.rfind ("case ", 0) == 0)
            lastCase = want;
        if (want != got)
        {
            ADD_FAILURE() << "line " << (i + 1) << " in " << lastCase << "\n  recorded: " << want << "\n  now:      " << got;
            ++reported;
        }
    }
    // The sizes are checked separately because the loop may stop at ten reports before it reaches
    // the end of either text.
    EXPECT_EQ (expected.size(), lines.size());
}
