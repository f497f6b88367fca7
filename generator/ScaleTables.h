#pragma once

#include <array>
#include <vector>

namespace zavromel
{

inline constexpr int numScales = 9;
inline constexpr int numGenres = 8;

// Semitone of scale degree 0..6 for each scale; Minor Pentatonic spreads five tones over seven degrees.
extern const std::array<std::array<int, 7>, numScales> degreePitchTable;

// The semitones above the key that belong to a scale, ascending; unknown scales read natural minor.
std::vector<int> scaleIntervals (int scale);

bool isInScale (int pitch, int key, int scale);

int scaleOffsetAt (const std::vector<int>& intervals, int i, int root);

} // namespace zavromel
