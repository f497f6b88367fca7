#include "MotifCheck.h"
#include "ParameterHelpers.h"
#include "PitchMapping.h"
#include "ProcessorTestAccess.h"

#include <gtest/gtest.h>

#include <random>

using zavromel::PatternHeader;
using zavromel::PatternNote;
using Access = ZavromelProcessorTestAccess;

namespace
{
enum class StopRule
{
    perfectScore,
    seamsPassedFromTheSixteenth,
    allCandidates
};

struct ExpectedSearch
{
    uint32_t seed = 0;
    StopRule rule = StopRule::allCandidates;
    bool earlyStopMattered = false; // running on to 32 candidates would have found a better one
};

// Replays a search from its starting point, scoring each of the first 32 candidates independently, and applies
// the stop rules in closed form.
ExpectedSearch replaySearch (ZavromelAudioProcessor& p, uint32_t searchSeed, const std::vector<PatternNote>& current,
                             const PatternHeader& header, int engine, int currentTemplate)
{
    std::mt19937 twister (searchSeed);
    std::vector<uint32_t> seeds;
    std::vector<int> scores;
    for (int k = 0; k < 32; ++k)
    {
        uint32_t seed = 0;
        while (seed == 0)
            seed = (uint32_t) twister();

        int32_t templateNumber = -1;
        std::array<uint8_t, 8> mask {};
        const auto notes = p.generatePattern (seed, current, header, header, engine, templateNumber, &mask);
        const bool seamsMatch = zavromel::keptSeamsMatchMotif (notes, mask.data(), header.bars, header.key, header.scale, header.octave);
        seeds.push_back (seed);
        scores.push_back ((templateNumber != currentTemplate ? 1 : 0) + (seamsMatch ? 0 : 2));
    }

    ExpectedSearch expected;
    int last = 31;
    for (int k = 0; k < 32; ++k)
    {
        const int bestSoFar = *std::max_element (scores.begin(), scores.begin() + k + 1);
        if (scores[(size_t) k] == 3)
        {
            expected.rule = StopRule::perfectScore;
            last = k;
            break;
        }
        if (k >= 15 && bestSoFar >= 2)
        {
            expected.rule = StopRule::seamsPassedFromTheSixteenth;
            last = k;
            break;
        }
    }
    const auto best = std::max_element (scores.begin(), scores.begin() + last + 1); // the first of the best
    expected.seed = seeds[(size_t) (best - scores.begin())];
    expected.earlyStopMattered = *std::max_element (scores.begin(), scores.end()) > *best;
    return expected;
}

// Two bars from grids of scale degrees ('.' a rest). A stock figure in the second bar, locked, makes most joins
// with a new first bar match a known motif, so most candidates lose the seam points and searches run long.
std::vector<PatternNote> twoBarsFromGrids (const char* firstBar, const char* secondBar)
{
    std::vector<PatternNote> notes;
    for (int bar = 0; bar < 2; ++bar)
        for (int s = 0; s < 16; ++s)
            if (const char c = (bar == 0 ? firstBar : secondBar)[s]; c != '.')
                notes.push_back ({ 16 * bar + s, zavromel::degreeToPitch (c - '0', 0, 1, 2), 0.8f, 0.5f, false });
    return notes;
}
} // namespace

TEST (SeedSearchReplay, GenerateCommitsTheCandidateTheStopRulesChoose)
{
    const PatternHeader header { 0, 1, 2, 2 };
    int rulesSeen[3] {};
    int earlyStopsThatMattered = 0;

    struct Scenario
    {
        int engine;
        float randomness; // engine 1 with little randomness draws from few templates, so templates repeat
        int currentTemplate;
        const char* secondBar;
    };
    const char* electroOctaveFall = "0..7..0.4.4.3.2.";
    const Scenario scenarios[] = {
        { 1, 0.0f, 0, "0..............." }, // the template always repeats; the seams mostly pass
        { 1, 0.1f, 1, "0.0.0.0.5.5.6.6." }, // a few templates; the seams pass now and then
        { 1, 0.2f, 1, electroOctaveFall },
        { 2, 0.4f, -1, electroOctaveFall },
    };
    for (const auto& scenario : scenarios)
    {
        const auto current = twoBarsFromGrids ("0...0...0...0...", scenario.secondBar);
        for (uint32_t searchSeed = 1; searchSeed <= 12; ++searchSeed)
        {
            ZavromelAudioProcessor p;
            zavromel::test::setParameter (p, "randomness", scenario.randomness);
            Access::engineForNewPatterns (p) = scenario.engine;
            p.commitPattern (std::vector (current), header, { scenario.engine, 77, scenario.currentTemplate }, {});
            p.setBarLocked (1, true);

            const auto expected = replaySearch (p, searchSeed, current, header, scenario.engine, scenario.currentTemplate);
            ++rulesSeen[(int) expected.rule];
            earlyStopsThatMattered += expected.earlyStopMattered ? 1 : 0;

            Access::generateWithSearchSeed (p, searchSeed);
            EXPECT_EQ (p.currentSeed.load(), expected.seed) << "engine " << scenario.engine << ", search seed " << searchSeed;
            EXPECT_EQ (Access::sourceInfo (p).seed, expected.seed);

            // The locked bar kept its notes.
            std::vector<int> keptSteps, expectedSteps;
            for (const auto& n : p.copyPatternNotes())
                if (n.step >= 16)
                    keptSteps.push_back (n.step);
            for (const auto& n : current)
                if (n.step >= 16)
                    expectedSteps.push_back (n.step);
            EXPECT_EQ (keptSteps, expectedSteps);
        }
    }

    // The scenarios reach every way a search can end, including an end after the 16th candidate that passes up
    // a better candidate further on.
    EXPECT_GT (rulesSeen[(int) StopRule::perfectScore], 0);
    EXPECT_GT (rulesSeen[(int) StopRule::seamsPassedFromTheSixteenth], 0);
    EXPECT_GT (rulesSeen[(int) StopRule::allCandidates], 0);
    EXPECT_GT (earlyStopsThatMattered, 0);
}
