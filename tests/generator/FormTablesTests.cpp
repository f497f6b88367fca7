/*
 * Checks the constant tables in FormTables against text transcriptions, so any change to a table
 * value shows up as a mismatch. Two helpers turn whitespace-separated text and fixed-size table
 * rows into int vectors, so the tests compare plain vectors. One test reads each style's "form
 * (weight)" entries, checks the used slots of forms and formWeights, and checks that the slots
 * after them are zero. Another pins transposeSteps. The third splits each style-and-ending string
 * on '|' into five cells and matches them to the five variant weight tables.
 */
#include "FormTables.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <string>

using namespace zavromel;

namespace
{
// Reads integers until the first token that fails to parse. An empty string gives an empty vector,
// and "0 1 0 2 1820" gives five values.
std::vector<int> ints (const std::string& text)
{
    std::istringstream in (text);
    std::vector<int> out;
    for (int v; in >> v;)
        out.push_back (v);
    return out;
}

// Accepts any row with begin and end, so fixed-size table rows can be compared with vector<int>,
// each element converted to int.
template <typename Row>
std::vector<int> asInts (const Row& row)
{
    return {row.begin(), row.end()};
}
} // namespace

TEST (FormTables, FormsAndWeights)
{
    // Per style: "form (weight); ...".
    const char* printed[]{
        "0 0 0 0 443; 0 0 0 1 1328; 0 1 0 1 332; 0 1 0 2 1070; 0 1 2 1 221; 0 1 2 3 701",
        "0 0 0 0 1513; 0 0 0 1 185; 0 1 0 1 2399",
        "0 1 0 2 1820; 0 1 2 1 455; 0 1 2 3 1820",
        "0 0 0 0 443; 0 0 0 1 1328; 0 1 0 1 332; 0 1 0 2 1070; 0 1 2 1 221; 0 1 2 3 701",
        "0 0 0 0 956; 0 0 0 1 2731; 0 1 0 2 410",
        "0 0 0 0 525; 0 0 0 1 1575; 0 1 0 1 630; 0 1 0 2 1050; 0 1 2 3 315",
    };
    // The counts here must equal the number of ';' entries in each printed string, which the
    // assertion after the entry loop checks for each style.
    EXPECT_EQ (asInts (formCounts), ints ("6 3 3 6 3 5"));

    for (size_t style = 0; style < (size_t) numStyles; ++style)
    {
        std::istringstream entries (printed[style]);
        size_t f = 0;
        // f is incremented after each entry, so after the loop it holds the number of entries
        // read.
        for (std::string entry; std::getline (entries, entry, ';'); ++f)
        {
            const auto values = ints (entry);
            // Each entry is four form values followed by one weight. ints skips the spaces that
            // follow each ';'.
            ASSERT_EQ (values.size(), 5u);
            EXPECT_EQ (asInts (forms[style][f]), std::vector<int> (values.begin(), values.begin() + 4)) << style << "/" << f;
            EXPECT_EQ (formWeights[style][f], values[4]) << style << "/" << f;
        }
        // This is an ASSERT because the padding loop below starts from f.
        ASSERT_EQ ((int) f, formCounts[style]);

        // The slots between formCounts and maxFormsPerStyle must hold an all-zero form and a zero
        // weight.
        for (; f < (size_t) maxFormsPerStyle; ++f)
        {
            EXPECT_EQ (asInts (forms[style][f]), std::vector<int> (4, 0)) << style << "/" << f;
            EXPECT_EQ (formWeights[style][f], 0) << style << "/" << f;
        }
    }
}

TEST (FormTables, TransposeSteps)
{
    EXPECT_EQ (asInts (transposeSteps), ints ("-4 -3 -2 -1 1 2 3 4"));
}

TEST (FormTables, VariantTablesAsPrinted)
{
    // Per style and ending: kind | rhythm change | transpose | re-pitch beat | re-pitch count.
    const std::string even = "512 512 512 512 512 512 512 512";
    // This transpose row differs from the even row only at its fourth position.
    const std::string down = "228 228 228 2503 228 228 228 228";
    const std::string closing = "383 1922 1782 9 | 1474 924 774 425 125 375 | " + even + " | 904 1024 1305 863 | 1854 1078 1164";
    // The rows go style by style with both endings for each style, so row style * 2 + ending. The
    // twelve rows assume six styles.
    const std::string printed[]{
        "751 1721 1600 24 | 2116 614 478 341 205 341 | " + even + " | 410 2376 573 737 | 3497 300 300",
        closing,
        "566 344 3175 11 | 1396 1086 900 341 155 217 | " + even + " | 186 501 1303 2105 | 1286 1525 1286",
        closing,
        "337 2019 1732 8 | 1634 1155 719 283 109 196 | " + even + " | 1076 840 1223 958 | 1153 1312 1630",
        "145 873 3054 24 | 527 995 761 878 293 644 | " + even + " | 1258 1083 1141 614 | 1415 968 1713",
        "403 2354 1312 27 | 1914 1012 597 305 61 207 | " + down + " | 1024 826 1200 1046 | 1748 1070 1278",
        closing,
        "38 3983 38 38 | 3328 85 85 256 85 256 | " + even + " | 1024 1024 1024 1024 | 1365 1365 1365",
        "191 3366 508 32 | 2351 683 683 228 76 76 | " + even + " | 205 1024 1843 1024 | 1862 1117 1117",
        "645 2288 1087 76 | 1646 1134 622 402 37 256 | " + down + " | 878 794 1128 1296 | 2803 647 647",
        "852 1814 1402 27 | 1654 1024 866 79 79 394 | " + even + " | 236 866 1497 1497 | 2458 1287 351",
    };

    for (size_t style = 0; style < (size_t) numStyles; ++style)
        for (size_t ending = 0; ending < 2; ++ending)
        {
            std::istringstream parts (printed[style * 2 + ending]);
            std::vector<std::vector<int>> cells;
            // Splitting on '|' must give exactly five cells. ints ignores the spaces around each
            // bar.
            for (std::string cell; std::getline (parts, cell, '|');)
                cells.push_back (ints (cell));
            ASSERT_EQ (cells.size(), 5u);

            // Every failure in this scope is labelled with style/ending.
            SCOPED_TRACE (testing::Message() << style << "/" << ending);
            EXPECT_EQ (asInts (variantKindWeights[style][ending]), cells[0]);
            EXPECT_EQ (asInts (rhythmChangeWeights[style][ending]), cells[1]);
            EXPECT_EQ (asInts (transposeWeights[style][ending]), cells[2]);
            EXPECT_EQ (asInts (repitchQuarterWeights[style][ending]), cells[3]);
            EXPECT_EQ (asInts (repitchCountWeights[style][ending]), cells[4]);
        }
}
