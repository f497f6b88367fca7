#pragma once

#include <array>
#include <cstdint>

namespace zavromel
{

// Engine 2 styles: each selects one row of every style table.
inline constexpr int numStyles = 6;

// Degree rows of the interval tables: previous degree + 8 (degrees -8..14), and one row for "no previous event".
inline constexpr int numDegrees = 23;
inline constexpr int lowestDegree = -8;
inline constexpr int noPreviousRow = 23;

using NibbleRow = std::array<int16_t, 16>;
using NibbleStyleTable = std::array<NibbleRow, numStyles>;

// [style][beat pair][previous beat's rhythm][next beat's rhythm]: pairs (0, 1), (1, 2), (2, 3).
using NibblePairTable = std::array<std::array<std::array<NibbleRow, 16>, 3>, numStyles>;

// [style][degree row][step class][next degree + 8].
using IntervalTable = std::array<std::array<std::array<std::array<int16_t, numDegrees>, 4>, 24>, numStyles>;

// Onset masks. A nibble is one beat's rhythm, bit 0 its first sixteenth.
extern const NibbleStyleTable firstNibbleWeights;
extern const NibblePairTable nibbleTransitions; // every row >= 0, summing to 4096
extern const NibbleStyleTable firstNibbleScores;
extern const NibblePairTable nibblePairScores; // 64 * log2 of the pair's likelihood, within -1401..-16
extern const std::array<int16_t, numStyles> halfCopyPercent;
extern const std::array<std::array<int16_t, 3>, numStyles> flipCountWeights;
extern const std::array<std::array<int16_t, 8>, numStyles> flipBitWeights;
extern const std::array<int16_t, numStyles> onsetScoreBase;
extern const std::array<std::array<int16_t, 8>, 11> rankWeights; // by randomness decile
extern const std::array<int32_t, 8> fillOrder;

// Interval walk.
extern const std::array<int16_t, numStyles> halfRepeatPercent;
extern const IntervalTable intervalWeights; // every entry >= 1, rows summing to about 4100

} // namespace zavromel
