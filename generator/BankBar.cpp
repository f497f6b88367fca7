/*
 * Builds one bar from the genre's pattern bank. A stream salted for pattern picking chooses the
 * pattern from a pool that widens with randomness; a second stream, keyed by the attempt, fills
 * the open degrees through the interval walk and then drives any rhythm changes. A new attempt
 * reseeds both streams, so a retry can yield a different pattern and different fills.
 */
#include "BankBar.h"

#include "ComposerTables.h"
#include "IntMath.h"
#include "IntervalWalk.h"
#include "PatternBank.h"
#include "RandomStreams.h"
#include "RhythmMutation.h"
#include "WalkTables.h"

#include <algorithm>

namespace zavromel
{

namespace
{
    constexpr int defaultBankLength = 70;
    constexpr int patternPickSalt = 0xFFF;
} // namespace

int bankPatternPool (int genre, int randomness)
{
    const int c = bankPatternCount[(size_t) composerGenre (genre)];
    // Randomness scales the pool from the first pattern to all c, rounded: with c = 9 and
    // randomness 50, e = 4 and the pool is 5; it never falls below three or c, whichever is
    // smaller.
    const int e = floorDiv ((c - 1) * clampInt (randomness, 0, 100) + 50, 100);
    return std::max (std::min (c, 3), std::min (e + 1, c));
}

std::vector<BarEvent> buildBankBar (int genre, int style, const ComposerParams& params, int attempt)
{
    const int g = composerGenre (genre);
    const int s = clampInt (style, 0, numStyles - 1);

    uint64_t patternState = streamSeed (params.seed, streamBank, patternPickSalt, attempt);
    const int pattern = (int) nextBelow (patternState, bankPatternPool (g, params.randomness));
    const auto row = (size_t) bankRow (g, pattern);

    uint64_t state = streamSeed (params.seed, streamBank, attempt, 0);
    int prevRow = noPreviousRow;

    std::vector<BarEvent> events;
    events.reserve (16);
    for (int j = 0; j < 16; ++j)
    {
        const uint8_t type = genrePatternBank.stepType[row][(size_t) j];
        if (type != bankNote && type != bankGhost)
            continue;

        const bool ghost = type == bankGhost;
        int degree = 0;
        if (!ghost)
        {
            const int bankDegree = genrePatternBank.degree[row][(size_t) j];
            degree = bankDegree == openDegree ? pickInterval (state, s, prevRow, j, params) : bankDegree;
        }
        const int length = genrePatternBank.length[row][(size_t) j];
        events.push_back ({j, degree, length > 1 ? length : defaultBankLength, genrePatternBank.velocity[row][(size_t) j], false, ghost});
        // The walk's previous-row index is the degree offset by 8; ghosts set it too, from degree
        // 0.
        prevRow = degree + 8;
    }

    // The chance of one or two rhythm changes grows with randomness; at 0 the bar stays as banked.
    const int d = floorDiv (clampInt (params.randomness, 0, 100), 10);
    // Weights for no, one or two changes: at randomness 100 d = 10, giving 40, 40 and 20.
    const int32_t mutationWeights[3]{100 - 6 * d, 4 * d, 2 * d};
    const int changes = pickWeighted (state, mutationWeights, 3);
    if (changes == 1 || changes == 2)
        mutateRhythm (events, state, s, false, changes, params, true);
    return events;
}

} // namespace zavromel
