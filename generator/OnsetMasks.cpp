/*
 * Draws candidate onset masks for a walk bar as four 4-step nibbles. Each nibble comes from a
 * per-style weight row conditioned on the previous nibble, or the second half copies the first
 * with up to two bits toggled. Each candidate is scored from nibble tables plus onset and offbeat
 * terms shifted by the density and syncopation knobs. Candidates with 3..13 onsets are ranked, and
 * the randomness knob sets how far down the ranking the pick may reach. When none is in range,
 * candidate 0 is repaired.
 */
#include "OnsetMasks.h"

#include "IntMath.h"
#include "RandomStreams.h"
#include "WalkTables.h"

#include <algorithm>
#include <bit>

namespace zavromel
{

namespace
{
    // The shipped rows always have a positive total; a miss reads as the empty rhythm rather than an index of -1.
    int pickNibble (uint64_t& state, const NibbleRow& row)
    {
        return std::max (0, pickWeighted16 (state, row.data(), 16));
    }
} // namespace

int popCount (uint32_t x)
{
    return std::popcount (x);
}

uint32_t stepMask (const std::vector<BarEvent>& events)
{
    uint32_t mask = 0;
    for (const auto& e : events)
        if (e.step >= 0 && e.step < 32)
            mask |= 1u << e.step;
    return mask;
}

StepMaskCandidate makeStepMaskCandidate (int style, const ComposerParams& params, int attempt, int candidate)
{
    const int s = clampInt (style, 0, numStyles - 1);
    uint64_t state = streamSeed (params.seed, streamStepMask, attempt, candidate);

    const int beat0 = pickNibble (state, firstNibbleWeights[s]);
    const int beat1 = pickNibble (state, nibbleTransitions[s][0][beat0]);
    int beat2 = 0;
    int beat3 = 0;

    if (nextPercent (state) < halfCopyPercent[s])
    {
        // The second half-bar repeats the first with at most two steps toggled.
        uint32_t half = (uint32_t) (beat0 | beat1 << 4);
        // Three weights give 0, 1 or 2 toggles; a miss of -1 runs no toggle.
        const int flips = pickWeighted16 (state, flipCountWeights[s].data(), 3);
        for (int i = 0; i < flips; ++i)
            half ^= 1u << std::max (0, pickWeighted16 (state, flipBitWeights[s].data(), 8));
        beat2 = (int) (half & 15);
        beat3 = (int) (half >> 4);
    }
    else
    {
        beat2 = pickNibble (state, nibbleTransitions[s][1][beat1]);
        beat3 = pickNibble (state, nibbleTransitions[s][2][beat2]);
    }

    StepMaskCandidate result;
    result.mask = (uint32_t) (beat0 | beat1 << 4 | beat2 << 8 | beat3 << 12);
    const int onsets = popCount (result.mask);
    // 0xEEEE clears each nibble's first bit, so only onsets off steps 0, 4, 8 and 12 are counted.
    const int offbeats = popCount (result.mask & 0xEEEEu);
    result.score = firstNibbleScores[s][beat0] + nibblePairScores[s][0][beat0][beat1] + nibblePairScores[s][1][beat1][beat2] + nibblePairScores[s][2][beat2][beat3] + onsets * (onsetScoreBase[s] + params.densityShift) + offbeats * params.syncopationShift;
    return result;
}

bool rankBefore (const std::array<StepMaskCandidate, stepMaskCandidates>& candidates, int a, int b)
{
    const int32_t scoreA = candidates[a].score;
    const int32_t scoreB = candidates[b].score;
    return scoreA != scoreB ? scoreA > scoreB : a < b;
}

uint32_t chooseStepMask (int style, const ComposerParams& params, int attempt)
{
    std::array<StepMaskCandidate, stepMaskCandidates> candidates{};
    std::array<int, stepMaskCandidates> valid{};
    int validCount = 0;

    for (int c = 0; c < stepMaskCandidates; ++c)
    {
        candidates[c] = makeStepMaskCandidate (style, params, attempt, c);
        const int onsets = popCount (candidates[c].mask);
        if (onsets >= minimumOnsets && onsets <= maximumOnsets)
            valid[validCount++] = c;
    }

    if (validCount > 0)
    {
        std::stable_sort (valid.begin(), valid.begin() + validCount,
                          [&] (int a, int b)
                          { return rankBefore (candidates, a, b); });

        // A separate stream keyed by rankSubSalt keeps the rank draw from shifting any candidate's
        // draws.
        uint64_t state = streamSeed (params.seed, streamStepMask, attempt, rankSubSalt);
        // Example: randomness 57 reads row 5; negative values read row 0, and values of 100 or
        // more read row 10.
        const int decile = clampInt (floorDiv (params.randomness, 10), 0, 10);
        // Only the first validCount weights take part, so the rank never passes the last valid
        // candidate.
        const int rank = std::max (0, pickWeighted16 (state, rankWeights[decile].data(), validCount));
        return candidates[valid[rank]].mask;
    }

    return repairStepMask (candidates[0].mask);
}

uint32_t repairStepMask (uint32_t mask)
{
    // A fillOrder step that is already set adds nothing, so the loop may pass over several
    // entries.
    for (int i = 0; i < (int) fillOrder.size() && popCount (mask) < minimumOnsets; ++i)
        mask |= 1u << fillOrder[i];
    while (popCount (mask) > maximumOnsets)
        mask &= ~(1u << (31 - std::countl_zero (mask)));
    return mask;
}

} // namespace zavromel
