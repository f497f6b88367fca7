/*
 * Maps a pitch by scale degree: it finds the octave and semitone offset from the source root, then
 * the highest source interval not above that offset, then the matching or nearest target interval,
 * and rebuilds the pitch on the target root.
 */
#include "PitchRemap.h"

#include "IntMath.h"
#include "PitchMapping.h"
#include "ScaleTables.h"

#include <cstdlib>

namespace zavromel
{

int remapPitch (int pitch, int sourceKey, int sourceScale, int sourceOctave,
                int targetKey, int targetScale, int targetOctave)
{
    // For example, with source key 0 and octave 2 the root is 36, and pitch 50 gives rel 14, oct
    // 1, deg 2. floorDiv keeps deg in 0..11 below the root: rel -1 gives oct -1 and deg 11.
    const int rel = pitch - (sourceKey + 12 * sourceOctave + 12);
    const int oct = floorDiv (rel, 12);
    const int deg = rel - 12 * oct;

    const auto src = scaleIntervals (sourceScale);
    const auto dst = scaleIntervals (targetScale);

    size_t i = 0;
    for (size_t k = 0; k < src.size(); ++k)
        if (src[k] <= deg)
            i = k;

    int m = dst[0];
    if (src.size() == dst.size())
    {
        // Scales of equal size map degree for degree.
        m = dst[i];
    }
    else
    {
        int bestDistance = 99;
        for (const int interval : dst)
        {
            const int distance = std::abs (interval - src[i]);
            if (distance < bestDistance)
            {
                bestDistance = distance;
                m = interval;
            }
        }
    }

    return foldPitch (12 * oct + m + targetKey + 12 * targetOctave + 12);
}

} // namespace zavromel
