/*
 * Checks the pitch helpers: the scale interval lists and their natural-minor fallback, scale
 * membership and offsets, folding pitches by octaves into a fixed window, and the two-way mapping
 * between scale degrees and pitches. It also checks that genre defaults fill knobs only for known
 * genres, and that knob fractions become clamped, rounded percents that fall back to genre values
 * when they are not finite.
 */
#include "GenreDefaults.h"
#include "PitchMapping.h"
#include "ScaleTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zavromel;

TEST (ScaleTables, IntervalListsAndFallback)
{
    EXPECT_EQ (scaleIntervals (0), (std::vector<int> { 0, 2, 4, 5, 7, 9, 11 }));
    EXPECT_EQ (scaleIntervals (7), (std::vector<int> { 0, 1, 4, 5, 7, 8, 10 }));
    EXPECT_EQ (scaleIntervals (8), (std::vector<int> { 0, 3, 5, 7, 10 }));

    const std::vector<int> naturalMinor { 0, 2, 3, 5, 7, 8, 10 };
    // Scale 1 and every index without its own list, whether negative or far out of range, read
    // natural minor.
    for (int scale : { 1, 6, 9, -1, 1000 })
        EXPECT_EQ (scaleIntervals (scale), naturalMinor) << scale;
}

TEST (ScaleTables, InScaleAndOffsets)
{
    EXPECT_TRUE (isInScale (62, 2, 0));  // D in D major
    EXPECT_FALSE (isInScale (63, 2, 0));
    EXPECT_TRUE (isInScale (-9, 0, 1));  // negative pitches wrap into 0..11 (3 = minor third)
    EXPECT_TRUE (isInScale (46, 0, 8));  // A# in C minor pentatonic
    EXPECT_FALSE (isInScale (38, 0, 8)); // D is not

    const auto minor = scaleIntervals (1);
    // The offset is the base plus the interval at the index, 36 + 3 = 39; indexes 7 and -1 lie
    // outside the seven intervals and return the base unchanged.
    EXPECT_EQ (scaleOffsetAt (minor, 2, 36), 39);
    EXPECT_EQ (scaleOffsetAt (minor, 7, 36), 36);
    EXPECT_EQ (scaleOffsetAt (minor, -1, 36), 36);
}

TEST (PitchMapping, FoldPitch)
{
    // Pairs of input and expected pitch: folding moves by whole octaves into 24..96, so 23 becomes
    // 35, -1 climbs 11, 23, 35, 109 drops 97, 85, and -1000 keeps its pitch class 8 and lands on
    // 32.
    const std::pair<int, int> cases[] { { 23, 35 }, { 12, 24 }, { -1, 35 }, { 97, 85 }, { 108, 96 }, { 109, 85 },
                                        { 24, 24 }, { 96, 96 }, { 60, 60 }, { -1000, 32 }, { 1000, 88 } };
    for (auto [in, out] : cases)
        EXPECT_EQ (foldPitch (in), out) << in;
}

TEST (PitchMapping, DegreeToPitch)
{
    // The root pitch is key + 12 * octave + 12, here 36; degree 9 in major is one octave plus
    // degree 2, so 36 + 12 + 4 = 52.
    EXPECT_EQ (degreeToPitch (9, 0, 0, 2), 52);
    // Degree -1 wraps to degree 6 an octave down: 36 - 12 + 11 = 35.
    EXPECT_EQ (degreeToPitch (-1, 0, 0, 2), 35);
    EXPECT_EQ (degreeToPitch (0, 5, 1, 2), 41);
    EXPECT_EQ (degreeToPitch (2, 0, 9, 2), degreeToPitch (2, 0, 1, 2)); // unknown scale reads natural minor
    EXPECT_EQ (degreeToPitch (1, 0, 8, 2), degreeToPitch (2, 0, 8, 2)); // pentatonic degrees 1 and 2 share a tone
    // Octave 1 puts the root at 24; degree -8 in minor is two octaves down plus degree 6, 24 - 24
    // + 10 = 10, which lies below the window.
    EXPECT_EQ (degreeToPitch (-8, 0, 1, 1), foldPitch (24 - 12 - 2));   // folded up into range
}

TEST (PitchMapping, PitchToDegree)
{
    // The same root pitch degreeToPitch uses for key 0 and octave 2, that is 36.
    const int root = 0 + 12 * 2 + 12;
    EXPECT_EQ (pitchToDegree (root + 10, 0, 8, 2), 6);
    // Offset 6 lies between major degrees 3 and 4 (offsets 5 and 7).
    EXPECT_EQ (pitchToDegree (root + 6, 0, 0, 2), 3); // between two tones: the lower one
    EXPECT_EQ (pitchToDegree (root, 0, 1, 2), 0);
    EXPECT_EQ (pitchToDegree (root - 1, 0, 0, 2), -1);
    EXPECT_EQ (pitchToDegree (root + 12, 0, 0, 2), 7);
    // An unknown scale index reads natural minor here too.
    EXPECT_EQ (pitchToDegree (root - 12, 0, 42, 2), -7);

    // Round trip for scales 0..7 over three octaves of degrees; scale 8 is left out because its
    // degrees share tones and cannot map back one to one.
    for (int scale = 0; scale < 8; ++scale)
        for (int degree = -7; degree <= 14; ++degree)
            EXPECT_EQ (pitchToDegree (degreeToPitch (degree, 3, scale, 2), 3, scale, 2), degree) << scale << " " << degree;
}

TEST (GenreDefaults, FillsKnobsOnlyForKnownGenres)
{
    GeneratorConfig c;
    c.genre = 6;
    c.randomness = 0.9f;
    // Genre 6 overwrites density, swing and syncopation but keeps the randomness set before the
    // call.
    fillGenreDefaults (c);
    EXPECT_FLOAT_EQ (c.density, 0.45f);
    EXPECT_FLOAT_EQ (c.swing, 0.45f);
    EXPECT_FLOAT_EQ (c.syncopation, 0.65f);
    EXPECT_FLOAT_EQ (c.randomness, 0.9f);

    // Genres 8 and -1 change nothing: density keeps its set value and swing its default 0.
    for (int genre : { 8, -1 })
    {
        GeneratorConfig d;
        d.genre = genre;
        d.density = 0.77f;
        fillGenreDefaults (d);
        EXPECT_FLOAT_EQ (d.density, 0.77f);
        EXPECT_FLOAT_EQ (d.swing, 0.0f);
    }
}

TEST (GenreDefaults, ToPercent)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each tuple is value, fallback and expected percent: values are scaled by 100, rounded to
    // nearest (0.125 gives 13) and clamped to 0..100, while NaN or infinite values use the
    // fallback's percent.
    const std::tuple<float, float, int> cases[] { { 0.5f, 0.0f, 50 }, { 0.125f, 0.0f, 13 }, { 0.004f, 0.0f, 0 },
                                                  { 1.7f, 0.0f, 100 }, { -0.2f, 0.0f, 0 }, { nan, 0.3f, 30 },
                                                  { inf, 0.25f, 25 }, { -inf, 0.6f, 60 }, { 0.29f, 0.0f, 29 } };
    for (auto [x, fallback, expected] : cases)
        EXPECT_EQ (toPercent (x, fallback), expected) << x;
}

TEST (GenreDefaults, KnobPercentsFallBackToGenre)
{
    GeneratorConfig c;
    c.genre = 12;
    c.density = std::numeric_limits<float>::quiet_NaN();
    c.randomness = std::numeric_limits<float>::quiet_NaN();
    c.syncopation = std::numeric_limits<float>::infinity();
    // Non-finite knobs take the genre 12 values as percents; velocityRange and restProb, not set
    // here, also come out as genre values.
    const auto k = makeKnobPercents (c);
    EXPECT_EQ (k.density, 45);
    EXPECT_EQ (k.randomness, 0);
    EXPECT_EQ (k.syncopation, 30);
    EXPECT_EQ (k.velocityRange, 40);
    EXPECT_EQ (k.restProb, 15);

    // A negative infinite slide probability falls back to the genre 4 value, 5 percent.
    GeneratorConfig techno;
    techno.genre = 4;
    techno.slideProb = -std::numeric_limits<float>::infinity();
    EXPECT_EQ (makeKnobPercents (techno).slideProb, 5);
}
