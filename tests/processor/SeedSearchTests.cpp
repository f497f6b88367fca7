/*
 * Tests the seed search with scripted draws and scores. A generator callback marks each candidate
 * by writing its position as both its template number and its note's step, so the returned best
 * can be traced back to a position. The table cases check the stop rules. A score of 3 ends the
 * search at once. A score of 2 ends it at the 16th candidate, or at once if it comes later.
 * Otherwise the search runs all 32, and the earliest of equal best scores is kept. Separate tests
 * check that zero draws are skipped and pin scoreCandidate's values.
 */
#include "SeedSearch.h"

#include <gtest/gtest.h>

#include <vector>

using zavromel::searchSeeds;

namespace
{
struct SearchRun
{
    // The candidate searchSeeds returned, compared against the position that produced it.
    zavromel::SeedCandidate best;
    // Counts generator calls, which is how each case checks where the search stopped.
    int candidates = 0;
};

// Draws 1, 2, 3 ... (with zeros where asked) and gives each candidate the next scripted score; a candidate's
// template is its position and its one note sits at that step, so the winner can be told apart.
SearchRun runScripted (const std::vector<int>& scores, const std::vector<uint32_t>& draws = {})
{
    SearchRun run;
    size_t drawIndex = 0;
    uint32_t counter = 0;
    // Scripted draws come first, then 1, 2, 3 by pre-increment. With no script, the candidate at
    // position k gets seed k+1, which is why the cases expect seed equal to position plus one.
    const auto draw = [&] { return drawIndex < draws.size() ? draws[drawIndex++] : ++counter; };

    run.best = searchSeeds (draw, [&] (uint32_t seed, std::vector<zavromel::PatternNote>& notes, int32_t& templateNumber) {
        const int position = run.candidates++;
        templateNumber = position;
        // seed % 40 keeps the pitch within 36..75, and the note's step records the position.
        notes = { zavromel::PatternNote { position, 36 + (int) (seed % 40), 0.5f, 1.0f, false } };
        // Positions past the script score 0, so an empty list runs the full 32 with every score
        // zero.
        return position < (int) scores.size() ? scores[(size_t) position] : 0;
    });
    return run;
}

// For example, repeated (0, 15, { 2, 3 }) gives fifteen zeros, then 2 at position 15 and 3 at
// position 16.
std::vector<int> repeated (int score, int count, std::vector<int> tail = {})
{
    std::vector<int> scores ((size_t) count, score);
    scores.insert (scores.end(), tail.begin(), tail.end());
    return scores;
}
} // namespace

TEST (SeedSearch, StopRulesAndEarliestBestWins)
{
    struct Case
    {
        const char* what;
        std::vector<int> scores;
        int expectedCandidates;
        int expectedBestPosition;
    };
    // Worked case: in { 1, 2, 2, 3, 3 } the first 3 sits at position 3, so only four candidates
    // run.
    const Case cases[] = {
        { "a perfect first candidate ends at once", { 3 }, 1, 0 },
        { "a perfect later candidate ends the search", { 1, 2, 2, 3, 3 }, 4, 3 },
        { "seams passing from the start: ends after the 16th", repeated (2, 40), 16, 0 },
        { "a passing 16th candidate ends the search there", repeated (0, 15, { 2, 3 }), 16, 15 },
        { "a pass after the 16th ends at once", repeated (1, 20, { 2, 3 }), 21, 20 },
        { "an early pass is remembered and ends at the 16th", { 0, 2, 0, 1 }, 16, 1 },
        { "never a pass: all 32, first of the best", { 0, 1, 0, 1 }, 32, 1 },
        { "all zero: the first", {}, 32, 0 },
        { "equal best scores: the earlier stays", { 1, 2, 1, 2, 2 }, 16, 1 },
    };

    for (const auto& c : cases)
    {
        const auto run = runScripted (c.scores);
        EXPECT_EQ (run.candidates, c.expectedCandidates) << c.what;
        EXPECT_EQ (run.best.templateNumber, c.expectedBestPosition) << c.what;
        EXPECT_EQ (run.best.seed, (uint32_t) c.expectedBestPosition + 1) << c.what;
        ASSERT_EQ (run.best.notes.size(), 1u) << c.what;
        EXPECT_EQ (run.best.notes[0].step, c.expectedBestPosition) << c.what;
    }
}

TEST (SeedSearch, ZeroDrawsAreSkippedAndNotCounted)
{
    // Zeros between the draws; all scores 0, so the full 32 candidates run.
    const std::vector<uint32_t> draws { 0, 0, 7, 0, 9 };
    std::vector<uint32_t> seeds;
    size_t drawIndex = 0;
    uint32_t counter = 100;
    int candidates = 0;

    // Post-increment makes the first fallback seed 100, which is why seeds[2] is expected to be
    // 100.
    const auto best = searchSeeds ([&] { return drawIndex < draws.size() ? draws[drawIndex++] : counter++; },
                                   [&] (uint32_t seed, std::vector<zavromel::PatternNote>&, int32_t&) {
                                       seeds.push_back (seed);
                                       ++candidates;
                                       return 0;
                                   });
    EXPECT_EQ (candidates, 32);
    ASSERT_GE (seeds.size(), 3u);
    EXPECT_EQ (seeds[0], 7u);
    EXPECT_EQ (seeds[1], 9u);
    EXPECT_EQ (seeds[2], 100u);
    // Every score is 0, so the first surviving draw, 7, is the expected best.
    EXPECT_EQ (best.seed, 7u);
    for (const auto seed : seeds)
        EXPECT_NE (seed, 0u);
}

// The expected values show a difference between the first two arguments adds 1 and a false third
// argument adds 2, reaching 3 at most.
TEST (SeedSearch, ScoreRewardsANewTemplateAndPassingSeams)
{
    EXPECT_EQ (zavromel::scoreCandidate (4, 4, true), 0);
    EXPECT_EQ (zavromel::scoreCandidate (5, 4, true), 1);
    EXPECT_EQ (zavromel::scoreCandidate (4, 4, false), 2);
    EXPECT_EQ (zavromel::scoreCandidate (-1, 4, false), 3);
    EXPECT_EQ (zavromel::scoreCandidate (-1, -1, false), 2);
}
