/*
 * Converts between scale degrees and MIDI pitches with the tables of ScaleTables, folding each
 * pitch result into 24..96.
 */
#include "PitchMapping.h"

#include "IntMath.h"
#include "ScaleTables.h"

#include <cstddef>

namespace zavromel
{

static int positiveMod (int a, int m) { return ((a % m) + m) % m; }

int foldPitch (int p)
{
    // Pitches below 24 land in 24..35 and those above 96 in 85..96: pitch 10 becomes 34, and 100
    // becomes 88.
    if (p < lowestPitch)
        return 24 + positiveMod (p - 24, 12);
    if (p > highestPitch)
        return 85 + positiveMod (p - 97, 12);
    return p;
}

int degreeToPitch (int degree, int key, int scale, int octave)
{
    const auto& row = degreePitchTable[(scale >= 0 && scale < numScales) ? (std::size_t) scale : std::size_t { 1 }];
    const int o = floorDiv (degree, 7);
    const int j = degree - 7 * o;
    // Degree 9 in key 0, Major, octave 3 gives o 1 and j 2, so the pitch is 4 + 12 * 5 = 64.
    return foldPitch (row[(std::size_t) j] + 12 * (octave + 1 + o) + key);
}

int pitchToDegree (int pitch, int key, int scale, int octave)
{
    // Minor Pentatonic is read against the natural minor row, like any unknown scale.
    const auto& row = degreePitchTable[(scale >= 0 && scale < 8) ? (std::size_t) scale : std::size_t { 1 }];
    const int g = pitch - (key + 12 * octave + 12);
    const int o = floorDiv (g, 12);
    const int r = g - 12 * o;

    int k = 0;
    // The search runs down to the highest tone not above r, and degree 0 catches the rest: pitch
    // 63 in key 0, Major, octave 3 gives g 15, r 3 and degree 8.
    for (int i = 6; i >= 1; --i)
    {
        if (row[(std::size_t) i] <= r)
        {
            k = i;
            break;
        }
    }
    return 7 * o + k;
}

} // namespace zavromel
