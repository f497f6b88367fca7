#include "WalkTables.h"

#include "IntMath.h"

#include <bit>
#include <cstddef>

namespace zavromel
{

constexpr NibbleStyleTable firstNibbleWeights{{
    {28, 920, 638, 148, 826, 783, 234, 13, 14, 128, 277, 17, 4, 45, 2, 21},
    {5, 661, 2, 262, 12, 963, 2, 279, 3, 1200, 1, 349, 1, 354, 1, 4},
    {247, 971, 77, 4, 614, 584, 77, 4, 123, 1022, 2, 95, 1, 267, 1, 7},
    {211, 831, 60, 97, 464, 473, 65, 102, 103, 970, 49, 129, 27, 338, 16, 161},
    {11, 438, 3, 177, 23, 471, 3, 281, 5, 1185, 2, 316, 1, 688, 1, 490},
    {372, 1125, 97, 4, 715, 400, 82, 5, 178, 817, 113, 6, 49, 126, 1, 7},
}};

constexpr NibbleStyleTable firstNibbleScores{{
    {-461, -138, -172, -307, -148, -153, -264, -528, -528, -320, -249, -506, -649, -417, -697, -486},
    {-613, -168, -730, -254, -541, -134, -722, -248, -680, -113, -748, -227, -802, -226, -849, -638},
    {-259, -133, -367, -635, -175, -180, -367, -630, -324, -128, -698, -348, -752, -252, -799, -588},
    {-274, -147, -390, -346, -201, -199, -383, -341, -340, -133, -408, -319, -462, -230, -510, -299},
    {-550, -206, -666, -290, -477, -200, -658, -248, -616, -115, -684, -236, -738, -165, -786, -196},
    {-221, -119, -345, -630, -161, -215, -361, -625, -290, -149, -332, -603, -410, -322, -794, -583},
}};

constexpr std::array<int16_t, numStyles> halfCopyPercent{50, 22, 43, 39, 25, 48};

constexpr std::array<std::array<int16_t, 3>, numStyles> flipCountWeights{{
    {1456, 1547, 1092},
    {1623, 927, 1546},
    {1104, 1247, 1745},
    {973, 1329, 1795},
    {1581, 862, 1653},
    {581, 1613, 1903},
}};

constexpr std::array<std::array<int16_t, 8>, numStyles> flipBitWeights{{
    {1170, 418, 502, 84, 585, 418, 502, 418},
    {475, 110, 768, 658, 475, 366, 512, 731},
    {1133, 436, 639, 232, 378, 494, 523, 261},
    {938, 335, 547, 391, 424, 446, 547, 469},
    {807, 559, 559, 496, 310, 559, 186, 621},
    {791, 186, 465, 489, 512, 372, 698, 582},
}};

constexpr std::array<int16_t, numStyles> onsetScoreBase{-34, 93, 93, 39, 23, 35};

constexpr std::array<std::array<int16_t, 8>, 11> rankWeights{{
    {64, 19, 6, 2, 1, 0, 0, 0},
    {64, 24, 9, 3, 1, 0, 0, 0},
    {64, 28, 12, 5, 2, 1, 0, 0},
    {64, 33, 17, 8, 4, 2, 1, 1},
    {64, 37, 22, 12, 7, 4, 2, 1},
    {64, 42, 27, 18, 11, 7, 5, 3},
    {64, 46, 33, 24, 17, 12, 9, 6},
    {64, 51, 40, 32, 25, 20, 16, 12},
    {64, 55, 47, 41, 35, 30, 26, 22},
    {64, 60, 55, 51, 48, 45, 41, 39},
    {64, 64, 64, 64, 64, 64, 64, 64},
}};

// Quarter-note steps first, then the eighths: a too-sparse mask gains the strongest steps.
constexpr std::array<int32_t, 8> fillOrder{0, 8, 4, 12, 2, 10, 6, 14};

constexpr std::array<int16_t, numStyles> halfRepeatPercent{56, 0, 35, 24, 0, 0};

//==============================================================================
// The large tables are built here from a few musical parameters per style, so they stay explainable and can be
// re-tuned in one place. Everything is integer arithmetic, evaluated by the compiler.
namespace
{
    //--------------------------------------------------------------------------
    // Onset rhythms. The weight of the next beat's rhythm b after rhythm a is
    //   (firstNibbleWeights[b] + smoothing) x metric factors of the next beat x closeness(a, b),
    // where closeness falls with the number of steps in which the two beats differ: a groove tends to repeat
    // itself beat by beat, and each style sets how strongly. The half-bar beat (the third) restates the bar's
    // opening vocabulary with its downbeat stressed; the second and fourth beats are weak, so syncopated styles
    // lean off their downbeat; the fourth beat may breathe (rest) before the loop comes round, or push a pickup
    // into the next bar.
    // Percent factors multiply the raw weight; each row is scaled to 4096 afterwards.
    struct RhythmStyle
    {
        int smoothing;              // keeps every rhythm reachable
        int closeness[5];           // by the number of differing steps, 0..4
        int halfBarDownbeatPercent; // third beat: a rhythm that sounds the half-bar's first step
        int weakDownbeatPercent;    // second and fourth beats: a rhythm that sounds the beat's first step
        int lastBeatRestPercent;    // fourth beat: the empty rhythm
        int lastBeatPickupPercent;  // fourth beat: a rhythm that sounds the last sixteenth of the bar
    };

    constexpr RhythmStyle rhythmStyles[numStyles]{
        {8, {12, 8, 3, 2, 1}, 130, 100, 3000, 150}, // 0: deep, off-beat pulse, bars that end in space
        {16, {10, 4, 2, 1, 1}, 150, 60, 100, 200},  // 1: Afro/Latin, anticipations across the bar line
        {8, {12, 5, 2, 1, 1}, 130, 100, 200, 150},  // 2: tech house, tight repeating cells
        {16, {8, 5, 3, 2, 1}, 120, 90, 150, 150},   // 3: all-round, used by the pattern banks
        {4, {16, 5, 2, 1, 1}, 110, 100, 60, 120},   // 4: techno, rolling and steady
        {8, {8, 6, 3, 2, 1}, 150, 100, 400, 120},   // 5: melodic, sparse and open
    };

    constexpr int64_t rhythmRaw (int style, int pair, int from, int to)
    {
        const auto& rs = rhythmStyles[style];
        const int beat = pair + 1;
        int64_t w = firstNibbleWeights[style][to] + rs.smoothing;
        if ((to & 1) != 0)
            w *= beat == 2 ? rs.halfBarDownbeatPercent : rs.weakDownbeatPercent;
        else
            w *= 100;
        if (beat == 3)
        {
            w *= to == 0 ? rs.lastBeatRestPercent : 100;
            w *= (to & 8) != 0 ? rs.lastBeatPickupPercent : 100;
        }
        return w * rs.closeness[std::popcount ((unsigned) (from ^ to))];
    }

    // log2(x) in 16.16 fixed point, x >= 1, by repeated squaring of the mantissa.
    constexpr int64_t log2Fixed (uint64_t x)
    {
        const int whole = 63 - std::countl_zero (x);
        uint64_t m = whole >= 30 ? x >> (whole - 30) : x << (30 - whole); // 1.30 fixed point, in [1, 2)
        int64_t fraction = 0;
        for (int bit = 15; bit >= 0; --bit)
        {
            m = (m * m) >> 30;
            if (m >= (uint64_t) 2 << 30)
            {
                m >>= 1;
                fraction |= (int64_t) 1 << bit;
            }
        }
        return ((int64_t) whole << 16) | fraction;
    }

    // A score is 64 x log2 of a probability, rounded, kept within -1401..-16.
    constexpr int16_t likelihoodScore (int64_t part, int64_t total)
    {
        const auto diff = (int32_t) (log2Fixed ((uint64_t) part) - log2Fixed ((uint64_t) total));
        return (int16_t) clampInt (floorDiv (64 * diff + 32768, 65536), -1401, -16);
    }

    // Scales a row to the given total: every entry at least 1, the rounding left over given to the largest.
    template <std::size_t N>
    constexpr std::array<int16_t, N> scaleRow (const std::array<int64_t, N>& raw, int64_t total)
    {
        int64_t sum = 0;
        for (auto r : raw)
            sum += r;

        std::array<int16_t, N> row{};
        int64_t given = 0;
        std::size_t largest = 0;
        for (std::size_t j = 0; j < N; ++j)
        {
            const int64_t w = raw[j] * total / sum;
            row[j] = (int16_t) (w < 1 ? 1 : w);
            given += row[j];
            if (raw[j] > raw[largest])
                largest = j;
        }
        row[largest] = (int16_t) (row[largest] + (total - given));
        return row;
    }

    // Rows given outright, kept as they are.
    constexpr NibbleRow transitionsStyle0Pair0From1{174, 947, 907, 3, 245, 1415, 4, 1, 139, 131, 92, 2, 28, 4, 2, 4};
    constexpr NibbleRow transitionsStyle0Pair2From1{2776, 358, 175, 37, 490, 179, 19, 11, 6, 7, 11, 4, 6, 4, 4, 8};
    constexpr NibbleRow pairScoresStyle0Pair0From1{-292, -135, -139, -668, -260, -98, -632, -768, -312, -318, -351, -719, -462, -635, -727, -648};

    constexpr NibblePairTable makeNibbleTransitions()
    {
        NibblePairTable table{};
        for (int s = 0; s < numStyles; ++s)
            for (int pair = 0; pair < 3; ++pair)
                for (int from = 0; from < 16; ++from)
                {
                    std::array<int64_t, 16> raw{};
                    for (int to = 0; to < 16; ++to)
                        raw[to] = rhythmRaw (s, pair, from, to);
                    table[s][pair][from] = scaleRow (raw, 4096);
                }
        table[0][0][1] = transitionsStyle0Pair0From1;
        table[0][2][1] = transitionsStyle0Pair2From1;
        return table;
    }

    constexpr NibblePairTable makeNibblePairScores()
    {
        NibblePairTable table{};
        for (int s = 0; s < numStyles; ++s)
            for (int pair = 0; pair < 3; ++pair)
                for (int from = 0; from < 16; ++from)
                {
                    int64_t total = 0;
                    for (int to = 0; to < 16; ++to)
                        total += rhythmRaw (s, pair, from, to);
                    for (int to = 0; to < 16; ++to)
                        table[s][pair][from][to] = likelihoodScore (rhythmRaw (s, pair, from, to), total);
                }

        // A row whose weights are given outright scores by those weights.
        auto& fourth = table[0][2][1];
        int64_t total = 0;
        for (auto w : transitionsStyle0Pair2From1)
            total += w;
        for (std::size_t to = 0; to < 16; ++to)
            fourth[to] = likelihoodScore (transitionsStyle0Pair2From1[to], total);

        table[0][0][1] = pairScoresStyle0Pair0From1;
        return table;
    }

    //--------------------------------------------------------------------------
    // Interval walk. The weight of the next degree d after the previous degree p, on a step of class c, is
    //   harmony(d mod 7)^k(c) x motion(|d - p|) x register(d),
    // k being 3 on the bar's first step, 2 on the other quarter notes, 1 on the even sixteenths and 0 on the odd
    // ones: strong steps land on the root, fifth and the style's colour tones, quick notes move freely. Motion
    // favours repeats and steps, then fifths and octaves over other leaps. At a bar's start there is no
    // previous degree, so the opening note follows harmony (one power more) and register alone.
    // Degrees beyond a sixth from the root are kept to 1..9 each: leaps out of the central octave belong to
    // the octave-spread knob, which scales these weights and removes them altogether at its low end.
    struct IntervalStyle
    {
        int harmony[7];      // root, 2nd, 3rd, 4th, 5th, 6th, 7th
        int motion[9];       // by interval size 0..7 in degrees, then 8 and more
        int downStepPercent; // steps of one or two degrees downward, toward the root below
    };

    constexpr IntervalStyle intervalStyles[numStyles]{
        {{10, 4, 3, 3, 2, 3, 7}, {14, 10, 3, 2, 2, 1, 1, 2, 1}, 300}, // 0: deep, stepwise, leans on the 7th below
        {{10, 2, 4, 3, 7, 3, 4}, {12, 5, 3, 4, 5, 2, 1, 4, 1}, 120},  // 1: Afro/Latin, root and fifth
        {{10, 2, 4, 3, 5, 2, 6}, {16, 4, 3, 3, 4, 1, 1, 4, 1}, 150},  // 2: tech house, root pedal, minor 7th
        {{10, 3, 5, 3, 7, 3, 4}, {10, 6, 4, 3, 4, 2, 1, 3, 1}, 130},  // 3: all-round
        {{10, 1, 3, 2, 5, 1, 3}, {20, 3, 2, 2, 4, 1, 1, 5, 1}, 120},  // 4: techno, hypnotic root
        {{10, 4, 7, 5, 7, 5, 4}, {8, 8, 6, 4, 4, 2, 2, 3, 1}, 110},   // 5: melodic, thirds and lines
    };

    // Bass register: the octave around the root, a little more room below than above; far degrees are rare.
    constexpr int registerWeight[numDegrees]{1, 4, 24, 48, 64, 128, 96, 128, 128, 128, 128, 128, 112, 64, 32, 4, 2, 2, 2, 2, 1, 1, 1};

    constexpr bool isFarDegree (int degree) { return degree < -6 || degree > 6; }

    constexpr int64_t intervalRaw (int style, int row, int stepClass, int degree)
    {
        const auto& is = intervalStyles[style];
        int power = 3 - stepClass;
        int64_t w = registerWeight[degree + 8];

        if (row == noPreviousRow)
        {
            ++power;
        }
        else
        {
            // A far previous degree moves like its octave inside the central range: after an octave
            // jump the line returns to, or steps around, the root.
            int previous = row - 8;
            if (isFarDegree (previous))
                previous += previous > 0 ? -7 : 7;
            const int interval = degree - previous;
            const int size = interval < 0 ? -interval : interval;
            int64_t motion = is.motion[size < 8 ? size : 8];
            if (stepClass == 3 && size <= 1)
                motion *= 2;
            motion *= (interval < 0 && size <= 2) ? is.downStepPercent : 100;
            w *= motion;
        }

        for (int i = 0; i < power; ++i)
            w *= is.harmony[mod7 (degree)];
        return w;
    }

    constexpr int intervalRowTotal = 4100;
    constexpr int farWeightCap = 9;

    constexpr std::array<int16_t, numDegrees> intervalRow (int style, int row, int stepClass)
    {
        std::array<int64_t, numDegrees> raw{};
        int64_t sum = 0;
        for (int j = 0; j < numDegrees; ++j)
        {
            raw[j] = intervalRaw (style, row, stepClass, j + lowestDegree);
            sum += raw[j];
        }

        // Far degrees first, capped; the central ones share what remains.
        std::array<int16_t, numDegrees> result{};
        std::array<int64_t, numDegrees> centralRaw{};
        int64_t farTotal = 0;
        for (int j = 0; j < numDegrees; ++j)
        {
            if (isFarDegree (j + lowestDegree))
            {
                const int64_t w = raw[j] * intervalRowTotal / sum;
                result[j] = (int16_t) (w < 1 ? 1 : (w > farWeightCap ? farWeightCap : w));
                farTotal += result[j];
            }
            else
            {
                centralRaw[j] = raw[j];
            }
        }

        std::array<int64_t, 13> central{};
        for (int j = 0; j < 13; ++j)
            central[j] = centralRaw[j + 2];
        const auto scaled = scaleRow (central, intervalRowTotal - farTotal);
        for (int j = 0; j < 13; ++j)
            result[j + 2] = scaled[j];
        return result;
    }

    constexpr std::array<int16_t, numDegrees> startOnDownbeatStyle0{1, 1, 1, 1, 66, 3, 59, 710, 1814, 1299, 79, 59, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    constexpr std::array<int16_t, numDegrees> afterRootOnBeatStyle0{1, 1, 1, 1, 3, 4, 151, 1671, 1974, 157, 117, 5, 4, 2, 1, 4, 1, 1, 1, 1, 1, 1, 1};

    constexpr IntervalTable makeIntervalWeights()
    {
        IntervalTable table{};
        for (int s = 0; s < numStyles; ++s)
            for (int row = 0; row < 24; ++row)
                for (int c = 0; c < 4; ++c)
                    table[s][row][c] = intervalRow (s, row, c);
        table[0][noPreviousRow][0] = startOnDownbeatStyle0;
        table[0][8][1] = afterRootOnBeatStyle0;
        return table;
    }
} // namespace

constexpr NibblePairTable nibbleTransitions = makeNibbleTransitions();
constexpr NibblePairTable nibblePairScores = makeNibblePairScores();
constexpr IntervalTable intervalWeights = makeIntervalWeights();

} // namespace zavromel
