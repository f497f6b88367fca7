/*
 * Checks the constant tables behind the walk: a few rows are pinned to exact values and every row
 * is held to range rules. Rhythm transition rows must sum to about 4096, with scores ordered like
 * their weights; interval rows must sum to about 4096, keep every weight positive and keep far
 * degrees small. Further checks require musical shapes, such as the root being the likeliest
 * opening degree and near steps outweighing wide leaps, and require each style's tables to differ
 * from every other style's.
 */
#include "WalkTables.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace zavromel;

namespace
{
// Adds a row of 16-bit weights into an int, for any row length.
template <std::size_t N>
int rowSum (const std::array<int16_t, N>& row)
{
    int sum = 0;
    for (auto w : row)
        sum += w;
    return sum;
}
} // namespace

TEST (WalkTables, GivenRowsAreKept)
{
    // Exact rows pin the table contents, so an edit to any of these entries fails here.
    EXPECT_EQ (nibbleTransitions[0][0][1], (NibbleRow{174, 947, 907, 3, 245, 1415, 4, 1, 139, 131, 92, 2, 28, 4, 2, 4}));
    EXPECT_EQ (nibbleTransitions[0][2][1], (NibbleRow{2776, 358, 175, 37, 490, 179, 19, 11, 6, 7, 11, 4, 6, 4, 4, 8}));
    EXPECT_EQ (nibblePairScores[0][0][1], (NibbleRow{-292, -135, -139, -668, -260, -98, -632, -768, -312, -318, -351, -719, -462, -635, -727, -648}));
    EXPECT_EQ (intervalWeights[0][23][0], (std::array<int16_t, 23>{1, 1, 1, 1, 66, 3, 59, 710, 1814, 1299, 79, 59, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ (intervalWeights[0][8][1], (std::array<int16_t, 23>{1, 1, 1, 1, 3, 4, 151, 1671, 1974, 157, 117, 5, 4, 2, 1, 4, 1, 1, 1, 1, 1, 1, 1}));

    EXPECT_EQ (firstNibbleWeights[4], (NibbleRow{11, 438, 3, 177, 23, 471, 3, 281, 5, 1185, 2, 316, 1, 688, 1, 490}));
    EXPECT_EQ (firstNibbleScores[5], (NibbleRow{-221, -119, -345, -630, -161, -215, -361, -625, -290, -149, -332, -603, -410, -322, -794, -583}));
    EXPECT_EQ (flipCountWeights[5], (std::array<int16_t, 3>{581, 1613, 1903}));
    EXPECT_EQ (flipBitWeights[2], (std::array<int16_t, 8>{1133, 436, 639, 232, 378, 494, 523, 261}));
    EXPECT_EQ (halfCopyPercent, (std::array<int16_t, 6>{50, 22, 43, 39, 25, 48}));
    EXPECT_EQ (onsetScoreBase, (std::array<int16_t, 6>{-34, 93, 93, 39, 23, 35}));
    EXPECT_EQ (halfRepeatPercent, (std::array<int16_t, 6>{56, 0, 35, 24, 0, 0}));
    // Rank weight rows all start at 64 and fall at different rates; row 10 stays flat at 64.
    EXPECT_EQ (rankWeights[0], (std::array<int16_t, 8>{64, 19, 6, 2, 1, 0, 0, 0}));
    EXPECT_EQ (rankWeights[7], (std::array<int16_t, 8>{64, 51, 40, 32, 25, 20, 16, 12}));
    EXPECT_EQ (rankWeights[10], (std::array<int16_t, 8>{64, 64, 64, 64, 64, 64, 64, 64}));
    // The fill order lists the eight even steps, 0 and 8 first, then 4 and 12, then the rest.
    EXPECT_EQ (fillOrder, (std::array<int32_t, 8>{0, 8, 4, 12, 2, 10, 6, 14}));
}

TEST (WalkTables, RhythmTablesKeepTheirRanges)
{
    // Every style, each of three pair positions and each of the 16 source nibbles.
    for (int s = 0; s < numStyles; ++s)
        for (int pair = 0; pair < 3; ++pair)
            for (int from = 0; from < 16; ++from)
            {
                const auto& weights = nibbleTransitions[s][pair][from];
                const auto& scores = nibblePairScores[s][pair][from];
                // Weights must total a few units either side of 4096, none negative, and every
                // score must lie within -1401..-16.
                const int sum = rowSum (weights);
                EXPECT_GE (sum, 4090) << s << pair << from;
                EXPECT_LE (sum, 4100) << s << pair << from;
                for (int to = 0; to < 16; ++to)
                {
                    EXPECT_GE (weights[to], 0);
                    EXPECT_GE (scores[to], -1401);
                    EXPECT_LE (scores[to], -16);
                }

                // A score is the log-likelihood of its weight: a clearly likelier rhythm scores higher.
                for (int a = 0; a < 16; ++a)
                    for (int b = 0; b < 16; ++b)
                    {
                        // Only clear gaps are compared: weight 10 against 4 qualifies (10 >= 2 * 4
                        // + 2), while 9 against 4 does not.
                        if (weights[a] >= 2 * weights[b] + 2)
                        {
                            EXPECT_GT (scores[a], scores[b]) << s << pair << from << " " << a << " " << b;
                        }
                    }
            }
}

TEST (WalkTables, IntervalWeightsKeepTheirRanges)
{
    for (int s = 0; s < numStyles; ++s)
        for (int row = 0; row < 24; ++row)
            for (int c = 0; c < 4; ++c)
            {
                // Rows 0..23 and four columns per style, each row holding numDegrees weights.
                const auto& weights = intervalWeights[s][row][c];
                const int sum = rowSum (weights);
                EXPECT_GE (sum, 4095) << s << " " << row << " " << c;
                EXPECT_LE (sum, 4110) << s << " " << row << " " << c;
                for (int j = 0; j < numDegrees; ++j)
                {
                    // No degree may weigh 0, so every degree keeps a chance of being picked.
                    EXPECT_GE (weights[j], 1);
                    // Degrees beyond a sixth stay below 10, so the narrowest octave spread removes them all.
                    if (std::abs (j + lowestDegree) > 6)
                    {
                        EXPECT_LE (weights[j], 9) << s << " " << row << " " << c << " " << j;
                    }
                }
            }
}

TEST (WalkTables, IntervalWeightsAreMusical)
{
    for (int s = 0; s < numStyles; ++s)
    {
        // A bar opens on its root.
        const auto& opening = intervalWeights[s][noPreviousRow][0];
        // Index 8 is degree 0, the root, as the d + 8 indexing below also assumes; it must
        // outweigh every other degree in the opening row, column 0.
        for (int j = 0; j < numDegrees; ++j)
        {
            if (j != 8)
            {
                EXPECT_GT (opening[8], opening[j]) << s << " " << j;
            }
        }

        for (int previous = -4; previous <= 4; ++previous)
        {
            // Previous degrees -4..4 map to rows 4..12.
            const int row = previous + 8;

            // Quarter notes pull toward the root harder than quick odd sixteenths.
            EXPECT_GE (intervalWeights[s][row][1][8], intervalWeights[s][row][3][8]) << s << " " << previous;

            for (int c = 1; c < 4; ++c)
            {
                // Sums the weights of degrees -6..6 whose distance from the previous degree is one
                // of the given sizes; with distinct sizes each degree counts at most once.
                auto weightOfLeaps = [&] (std::initializer_list<int> sizes)
                {
                    int sum = 0;
                    for (int d = -6; d <= 6; ++d)
                        for (int size : sizes)
                            if (std::abs (d - previous) == size)
                                sum += intervalWeights[s][row][c][d + 8];
                    return sum;
                };
                // Leaps of five or six degrees are the baseline that both other groups must beat.
                const int wide = weightOfLeaps ({5, 6});
                EXPECT_GT (weightOfLeaps ({0, 1}), wide) << s << " " << previous << " " << c;
                // Leaps of three, four or seven together must also outweigh them; with previous 4,
                // a leap of seven reaches only degree -3 inside -6..6.
                EXPECT_GT (weightOfLeaps ({3, 4, 7}), wide) << s << " " << previous << " " << c;
            }
        }
    }
}

TEST (WalkTables, StylesHaveTheirOwnCharacter)
{
    // Each style's tables differ from every other's, and the hypnotic style repeats the root most.
    for (int a = 0; a < numStyles; ++a)
        for (int b = a + 1; b < numStyles; ++b)
        {
            // Whole tables are compared, so two styles differing in a single entry pass.
            EXPECT_NE (nibbleTransitions[a], nibbleTransitions[b]);
            EXPECT_NE (intervalWeights[a], intervalWeights[b]);
        }
    for (int s = 0; s < numStyles; ++s)
    {
        if (s != 4)
        {
            // Row 8 means previous degree 0 and index 8 is degree 0, so style 4 must weigh
            // repeating the root in column 2 higher than any other style does.
            EXPECT_GT (intervalWeights[4][8][2][8], intervalWeights[s][8][2][8]) << s;
        }
    }
}
