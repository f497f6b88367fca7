#pragma once

#include "PatternNote.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace zavromel
{

// One candidate pattern of a seed search.
struct SeedCandidate
{
    std::vector<PatternNote> notes;
    uint32_t seed = 0;
    int32_t templateNumber = -1; // as the engine wrote it back; -1 when it wrote none
    int score = -1;              // 0..3; -1 before the first candidate
};

inline constexpr int maxSeedCandidates = 32;

// 1 for a template other than the current pattern's, plus 2 when the joins between kept and new bars avoid the
// known motifs.
int scoreCandidate (int32_t templateNumber, int32_t currentTemplate, bool keptSeamsMatch);

// The search's starting point: one value of the random device mixed with the high-resolution counter, so two
// searches in quick succession still start apart on platforms whose random device is weak.
uint32_t makeSearchSeed();

// Tries candidate seeds and keeps the best; the earliest of equal scores wins. draw() gives the next 32-bit
// value (zeros are skipped and not counted); make (seed, notes, templateNumber) fills a candidate and returns
// its score. Stops at a perfect score, after the 16th candidate once the seams pass, or after 32 candidates.
template <typename Draw, typename Make>
SeedCandidate searchSeeds (Draw&& draw, Make&& make)
{
    SeedCandidate best, candidate;

    for (int k = 0;;)
    {
        uint32_t seed = draw();
        while (seed == 0)
            seed = draw();

        candidate.seed = seed;
        candidate.templateNumber = -1;
        candidate.score = make (seed, candidate.notes, candidate.templateNumber);

        const int score = candidate.score;
        if (score > best.score)
            std::swap (best, candidate);

        if (score == 3)
            break;
        if (k >= 15 && best.score >= 2)
            break;
        if (++k == maxSeedCandidates)
            break;
    }
    return best;
}

} // namespace zavromel
