/*
 * Builds one bar of a walking line. An onset mask is chosen first. Then each sounding step draws a
 * scale degree from a per-style weight row, selected by the previous degree and the step's metric
 * class, with degrees past a sixth scaled by the octave-spread knob. A step in the second half
 * whose partner eight steps earlier sounded may instead repeat that partner's degree. All draws
 * for a bar come from one stream seeded by the seed and the attempt, so equal inputs give an equal
 * bar.
 */
#include "IntervalWalk.h"

#include "IntMath.h"
#include "OnsetMasks.h"
#include "RandomStreams.h"
#include "WalkTables.h"

#include <algorithm>
#include <array>

namespace zavromel
{

int stepClass (int step)
{
    if (step == 0)
        return 0;
    // Checked before parity so that steps 4, 8 and 12 fall in class 1 rather than class 2.
    if (step % 4 == 0)
        return 1;
    return step % 2 == 0 ? 2 : 3;
}

int farIntervalFactor (int degree, int octaveSpread, int octaveRef)
{
    if (degree >= -6 && degree <= 6)
        return 100;
    // Example: spread 30 against reference 50 gives 2 * -20 + 100 = 60, and spread 0 against 60
    // gives -20, which is raised to 10. A spread above the reference pushes the factor past 100
    // with no ceiling.
    return std::max (10, 2 * (octaveSpread - octaveRef) + 100);
}

int chooseInterval (uint64_t& state, int style, int prevRow, int step, const ComposerParams& params, bool exclude, int current)
{
    // Out-of-range style and row values read the nearest edge row instead of indexing past the
    // table.
    const auto& row = intervalWeights[clampInt (style, 0, numStyles - 1)][clampInt (prevRow, 0, noPreviousRow)][stepClass (step)];

    std::array<int32_t, numDegrees> weights{};
    for (int j = 0; j < numDegrees; ++j)
    {
        const int degree = j + lowestDegree;
        // Example: a table weight of 37 with a factor of 60 becomes floorDiv(2220, 100) = 22.
        weights[j] = exclude && degree == current
                         ? 0
                         : floorDiv (row[j] * farIntervalFactor (degree, params.octaveSpread, params.octaveRef), 100);
    }

    const int k = pickWeighted (state, weights.data(), numDegrees);
    if (k < 0)
        return exclude ? current : 0;
    return k + lowestDegree;
}

int pickInterval (uint64_t& state, int style, int prevRow, int step, const ComposerParams& params)
{
    return chooseInterval (state, style, prevRow, step, params, false, 0);
}

std::vector<BarEvent> buildWalkBar (int style, const ComposerParams& params, int attempt)
{
    const uint32_t mask = chooseStepMask (style, params, attempt);
    uint64_t state = streamSeed (params.seed, streamWalk, attempt, 0);
    const int s = clampInt (style, 0, numStyles - 1);

    // Marks the sounded steps so that a step in 8..15 can ask whether its partner eight steps back
    // sounded.
    std::array<bool, 16> used{};
    std::array<int, 16> degrees{};
    int prevRow = noPreviousRow;

    std::vector<BarEvent> events;
    events.reserve (popCount (mask));

    for (int step = 0; step < 16; ++step)
    {
        if ((mask & (1u << step)) == 0)
            continue;

        int degree = 0;
        bool repeated = false;
        // The draw is made even in styles that never repeat, so later picks see the same stream positions.
        if (step >= 8 && used[step - 8])
        {
            repeated = nextPercent (state) < halfRepeatPercent[s];
            if (repeated)
                degree = degrees[step - 8];
        }
        if (!repeated)
            degree = pickInterval (state, s, prevRow, step, params);

        degrees[step] = degree;
        used[step] = true;
        events.push_back ({step, degree, 100, 100, false, false});
        // Also set after a repeat, so the next pick follows the degree actually played.
        prevRow = degree + 8;
    }
    return events;
}

} // namespace zavromel
