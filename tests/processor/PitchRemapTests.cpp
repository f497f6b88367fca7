/*
 * Checks remapPitch, which moves a pitch from one key, scale and octave into another by scale
 * degree. A table of named cases covers key and octave shifts, changes between scales, ties,
 * pitches outside the source scale, folding into range and unknown scale numbers. A sweep over
 * every MIDI pitch and scale pair checks that results always fall between 24 and 96.
 */
#include "PitchRemap.h"

#include <gtest/gtest.h>

using zavromel::remapPitch;

namespace
{
// Scale numbers as remapPitch takes them; only these three are named by the tests.
enum Scale
{
    major = 0,
    naturalMinor = 1,
    minorPentatonic = 8
};

struct RemapCase
{
    const char* what;
    int pitch, sourceKey, sourceScale, sourceOctave, targetKey, targetScale, targetOctave;
    int expected;
};
} // namespace

TEST (PitchRemap, MovesByScaleDegree)
{
    // Root of key 0, octave 2 is 36.
    const RemapCase cases[] = {
        { "same header", 43, 0, naturalMinor, 2, 0, naturalMinor, 2, 43 },
        { "key C to D", 36, 0, naturalMinor, 2, 2, naturalMinor, 2, 38 },
        { "octave up", 39, 0, naturalMinor, 2, 0, naturalMinor, 3, 51 },
        { "minor third to major third", 39, 0, naturalMinor, 2, 0, major, 2, 40 },
        { "below the root keeps its octave", 34, 0, naturalMinor, 2, 0, major, 2, 35 },
        { "minor 2 to pentatonic 3", 38, 0, naturalMinor, 2, 0, minorPentatonic, 2, 39 },
        { "minor 8 to pentatonic 7", 44, 0, naturalMinor, 2, 0, minorPentatonic, 2, 43 },
        { "minor 10 to pentatonic 10", 46, 0, naturalMinor, 2, 0, minorPentatonic, 2, 46 },
        { "pentatonic 3 ties between 2 and 4: the lower wins", 39, 0, minorPentatonic, 2, 0, major, 2, 38 },
        { "outside the scale: the degree below", 37, 0, naturalMinor, 2, 2, major, 2, 38 },
        { "folds 22 up to 34", 34, 0, naturalMinor, 2, 0, naturalMinor, 1, 34 },
        { "folds 99 down to 87", 96, 0, naturalMinor, 2, 3, naturalMinor, 2, 87 },
        { "unknown scale reads natural minor", 39, 0, 42, 2, 0, -1, 2, 39 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (remapPitch (c.pitch, c.sourceKey, c.sourceScale, c.sourceOctave, c.targetKey, c.targetScale, c.targetOctave),
                   c.expected)
            << c.what;
}

TEST (PitchRemap, AlwaysLandsInThePlayableRange)
{
    for (int pitch = 0; pitch <= 127; ++pitch)
        for (int scale = 0; scale <= 8; ++scale)
        {
            // Source key 11, octave 4 goes to key 0, octave 1, and scale s pairs with 8 - s, so
            // scale 0 maps to 8 and 8 to 0 across all 128 input pitches.
            const int p = remapPitch (pitch, 11, scale, 4, 0, 8 - scale, 1);
            EXPECT_GE (p, 24);
            EXPECT_LE (p, 96);
        }
}
