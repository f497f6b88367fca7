/*
 * Holds the semitone layout of each scale and answers membership questions from it.
 */
#include "ScaleTables.h"

#include <algorithm>

namespace zavromel
{

const std::array<std::array<int, 7>, numScales> degreePitchTable { {
    { 0, 2, 4, 5, 7, 9, 11 }, // Major
    { 0, 2, 3, 5, 7, 8, 10 }, // Natural Minor
    { 0, 2, 3, 5, 7, 8, 11 }, // Harmonic Minor
    { 0, 2, 3, 5, 7, 9, 10 }, // Dorian
    { 0, 1, 3, 5, 7, 8, 10 }, // Phrygian
    { 0, 2, 4, 5, 7, 9, 10 }, // Mixolydian
    { 0, 2, 3, 5, 7, 8, 10 }, // Aeolian
    { 0, 1, 4, 5, 7, 8, 10 }, // Phrygian Dominant
    { 0, 3, 3, 5, 7, 7, 10 }, // Minor Pentatonic
} };

std::vector<int> scaleIntervals (int scale)
{
    // Minor Pentatonic lists its five distinct tones here, not the seven-degree row with its
    // repeats.
    if (scale == 8)
        return { 0, 3, 5, 7, 10 };

    const auto& row = degreePitchTable[(scale >= 0 && scale < 8) ? (size_t) scale : 1u];
    return { row.begin(), row.end() };
}

bool isInScale (int pitch, int key, int scale)
{
    // The pitch class above the key stays in 0..11 even below the key: pitch 63 in key 2 gives 1,
    // which Major lacks.
    const int pc = ((pitch - key) % 12 + 12) % 12;
    const auto intervals = scaleIntervals (scale);
    return std::find (intervals.begin(), intervals.end(), pc) != intervals.end();
}

int scaleOffsetAt (const std::vector<int>& intervals, int i, int root)
{
    // An index outside the list yields the root itself.
    return (i >= 0 && i < (int) intervals.size()) ? root + intervals[(size_t) i] : root;
}

} // namespace zavromel
