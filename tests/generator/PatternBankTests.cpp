/*
 * Tests the genre pattern bank, four parallel per-step arrays (type, degree, length, velocity)
 * indexed by bankRow: the pattern count of each genre, zeroed unused slots, value ranges, several
 * patterns pinned step by step, and that designed patterns seldom form a known motif whatever
 * their open degrees become. It also pins the printed mutation weight rows for each style and
 * ending. Helpers pull a row's sounding steps and turn them into bars for the motif check.
 */
#include "MotifCheck.h"
#include "PatternBank.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace zavromel;

namespace
{
// One non-rest step of a bank row, copied from the four arrays.
struct Sounding
{
    int step;
    int type;
    int degree;
    int length;
    int velocity;
};

std::vector<Sounding> soundingSteps (int genre, int pattern)
{
    // Steps come out in ascending order; rests are skipped, ghosts are kept.
    const auto row = (size_t) bankRow (genre, pattern);
    std::vector<Sounding> out;
    for (size_t s = 0; s < 16; ++s)
        if (genrePatternBank.stepType[row][s] != bankRest)
            out.push_back ({(int) s, genrePatternBank.stepType[row][s], genrePatternBank.degree[row][s],
                            genrePatternBank.length[row][s], genrePatternBank.velocity[row][s]});
    return out;
}

// A row of values per sounding step, e.g. steps: "6 7 14 15".
std::vector<int> column (const std::vector<Sounding>& steps, int Sounding::*field)
{
    // The pointer to member picks which field of each step goes into the list.
    std::vector<int> out;
    for (const auto& s : steps)
        out.push_back (s.*field);
    return out;
}

std::vector<int> ints (const std::string& text)
{
    // Reads whitespace-separated integers until the text ends or a non-number is met.
    std::istringstream in (text);
    std::vector<int> out;
    for (int v; in >> v;)
        out.push_back (v);
    return out;
}

// The patterns pinned in full by TellingPatterns, genre 1 patterns 0 to 3 and genre 0 pattern 0;
// the motif test skips them.
bool isPrinted (int genre, int pattern) { return (genre == 1 && pattern < 4) || (genre == 0 && pattern == 0); }

// The bar as the composer first sees it: ghosts on degree 0, open degrees filled in.
std::vector<BarEvent> barOf (int genre, int pattern, const std::vector<int>& fills, size_t& opens)
{
    std::vector<BarEvent> bar;
    // opens counts the open-degree notes met, so a call with no fills just counts them; open notes
    // beyond the fills get degree 0.
    opens = 0;
    for (const auto& s : soundingSteps (genre, pattern))
    {
        // Ghosts take degree 0 and are flagged in the event's last field.
        int degree = s.type == bankGhost ? 0 : s.degree;
        if (s.type == bankNote && s.degree == openDegree)
            degree = opens < fills.size() ? fills[opens++] : 0;
        bar.push_back ({s.step, degree, 100, 100, false, s.type == bankGhost});
    }
    return bar;
}
} // namespace

TEST (PatternBank, CountsAndUnusedSlots)
{
    EXPECT_EQ (bankPatternCount, (std::array<int16_t, numGenres>{8, 10, 10, 11, 14, 12, 12, 12}));

    // Slots from each genre's count up to bankSlotsPerGenre must be zero in all four arrays.
    for (int genre = 0; genre < numGenres; ++genre)
        for (int pattern = bankPatternCount[(size_t) genre]; pattern < bankSlotsPerGenre; ++pattern)
        {
            const auto row = (size_t) bankRow (genre, pattern);
            for (size_t s = 0; s < 16; ++s)
            {
                ASSERT_EQ (genrePatternBank.stepType[row][s], 0) << genre << "/" << pattern;
                ASSERT_EQ (genrePatternBank.degree[row][s], 0) << genre << "/" << pattern;
                ASSERT_EQ (genrePatternBank.length[row][s], 0) << genre << "/" << pattern;
                ASSERT_EQ (genrePatternBank.velocity[row][s], 0) << genre << "/" << pattern;
            }
        }
}

TEST (PatternBank, ValuesInRange)
{
    for (int genre = 0; genre < numGenres; ++genre)
        for (int pattern = 0; pattern < bankPatternCount[(size_t) genre]; ++pattern)
        {
            SCOPED_TRACE (testing::Message() << genre << "/" << pattern);
            const auto row = (size_t) bankRow (genre, pattern);
            int notes = 0;
            bool fixedRoot = false;
            for (size_t s = 0; s < 16; ++s)
            {
                const int type = genrePatternBank.stepType[row][s];
                const int degree = genrePatternBank.degree[row][s];
                ASSERT_LE (type, 2);
                if (type == bankNote)
                {
                    ++notes;
                    // A note's degree is either openDegree or within -7 to 11; a set degree of -7,
                    // 0 or 7 counts as the root, since C++ gives -7 % 7 == 0.
                    EXPECT_TRUE (degree == openDegree || (degree >= -7 && degree <= 11)) << degree;
                    fixedRoot = fixedRoot || (degree != openDegree && degree % 7 == 0);
                }
                else
                {
                    // Rests and ghosts must carry degree 0.
                    EXPECT_EQ (degree, 0) << "open or set degree off a note step " << s;
                }
                EXPECT_GE (genrePatternBank.length[row][s], 0);
                EXPECT_LE (genrePatternBank.length[row][s], 400);
                EXPECT_GE (genrePatternBank.velocity[row][s], 0);
                EXPECT_LE (genrePatternBank.velocity[row][s], 117);
                // Rests must have zero length and velocity; sounding steps only need length 0 to
                // 400 and velocity 0 to 117.
                if (type == bankRest)
                {
                    EXPECT_EQ (genrePatternBank.length[row][s], 0);
                    EXPECT_EQ (genrePatternBank.velocity[row][s], 0);
                }
            }
            EXPECT_GE (notes, 1);
            // Every pattern sounds its root whatever the walk fills in, so a bank bar can always serve as a base.
            EXPECT_TRUE (fixedRoot);
        }
}

TEST (PatternBank, TellingPatterns)
{
    const struct
    {
        int pattern;
        const char *steps, *degrees, *lengths, *velocities;
    } techHouse[]{
        {0, "6 7 14 15", "0 7 0 7", "80 50 80 50", "114 83 112 79"},
        {1, "2 3 6 7 10 11 14 15", "0 7 0 7 0 7 0 7", "80 50 80 50 80 50 80 50", "112 91 114 89 109 91 112 89"},
        {2, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
         "60 60 60 60 60 60 60 60 60 60 60 60 60 60 60 60", "70 64 89 61 66 61 91 64 70 61 86 61 66 64 91 61"},
        {3, "3 7 11 15", "0 4 0 7", "90 90 90 90", "112 109 107 114"},
    };
    // Each pinned string lists, per sounding step in order, the step, degree, length and velocity;
    // every sounding step of these rows must be a plain note, not a ghost.
    for (const auto& p : techHouse)
    {
        const auto steps = soundingSteps (1, p.pattern);
        EXPECT_EQ (column (steps, &Sounding::step), ints (p.steps)) << p.pattern;
        EXPECT_EQ (column (steps, &Sounding::type), std::vector<int> (steps.size(), bankNote)) << p.pattern;
        EXPECT_EQ (column (steps, &Sounding::degree), ints (p.degrees)) << p.pattern;
        EXPECT_EQ (column (steps, &Sounding::length), ints (p.lengths)) << p.pattern;
        EXPECT_EQ (column (steps, &Sounding::velocity), ints (p.velocities)) << p.pattern;
    }

    const auto deep = soundingSteps (0, 0);
    EXPECT_EQ (column (deep, &Sounding::step), ints ("0 3 6 8 11 14"));
    EXPECT_EQ (column (deep, &Sounding::type), std::vector<int> (6, bankNote));
    EXPECT_EQ (column (deep, &Sounding::degree), ints ("0 -99 4 0 4 -99"));
}

TEST (PatternBank, DesignedPatternsStayClearOfTheMotifTable)
{
    // As written, a designed pattern is not a stock figure; with open degrees at most a few of the fills a walk
    // could choose make one.
    for (int genre = 0; genre < numGenres; ++genre)
        for (int pattern = 0; pattern < bankPatternCount[(size_t) genre]; ++pattern)
        {
            if (isPrinted (genre, pattern))
                continue;
            size_t opens = 0;
            barOf (genre, pattern, {}, opens);

            // Every open degree is tried over the eleven values -3 to 7, so a pattern with two
            // open notes runs 121 fills.
            int fills = 1;
            for (size_t i = 0; i < opens; ++i)
                fills *= 11;
            int matches = 0;
            for (int f = 0; f < fills; ++f)
            {
                std::vector<int> degrees;
                // f is read in base 11, one digit per open note, lowest digit first; f = 13 with
                // two opens gives digits 2 and 1, so degrees -1 and -2.
                for (int x = f, i = 0; i < (int) opens; ++i, x /= 11)
                    degrees.push_back (x % 11 - 3);
                size_t used = 0;
                matches += matchesKnownMotif (barOf (genre, pattern, degrees, used)) ? 1 : 0;
            }
            // At most a tenth of the fills may match; with no open notes fills is 1, so the bar as
            // written must not match.
            EXPECT_LE (matches * 10, fills) << genre << "/" << pattern;
        }
}

TEST (MutationTables, PrintedRows)
{
    const char* printed[]{
        "937 868 1076 1215 | 1295 1855 945",
        "587 792 998 1719 | 2713 774 609",
        "177 669 1297 1952 | 1712 1082 1301",
        "587 792 998 1719 | 2713 774 609",
        "854 772 772 1698 | 1991 1310 794",
        "801 801 912 1583 | 2413 767 916",
        "842 711 830 1714 | 2123 1345 628",
        "587 792 998 1719 | 2713 774 609",
        "595 330 727 2444 | 2484 739 873",
        "250 649 949 2248 | 3793 152 152",
        "893 718 963 1523 | 2233 1565 299",
        "433 906 1221 1536 | 2426 1312 358",
    };
    for (size_t style = 0; style < (size_t) numStyles; ++style)
        for (size_t ending = 0; ending < 2; ++ending)
        {
            // Rows run style by style, ending 0 then 1; each holds four quarter weights, a '|',
            // then three kind weights.
            std::string line = printed[style * 2 + ending];
            const auto bar = line.find ('|');
            const auto& beats = mutationQuarterWeights[style][ending];
            const auto& kinds = mutationKindWeights[style][ending];
            EXPECT_EQ (std::vector<int> (beats.begin(), beats.end()), ints (line.substr (0, bar))) << style << "/" << ending;
            EXPECT_EQ (std::vector<int> (kinds.begin(), kinds.end()), ints (line.substr (bar + 1))) << style << "/" << ending;
        }
}
