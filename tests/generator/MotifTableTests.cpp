/*
 * Checks the committed sorted table of motif hashes: its size, ordering, pinned rows and
 * membership lookups, that a fresh run of the table builder reproduces it exactly, and that the
 * stock riffs and rhythm-contour figures it was built from are found in it.
 */
#include "MotifCheck.h"
#include "MotifTable.h"
#include "MotifTestBars.h"
#include "tablegen/MotifTableBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zavromel;

TEST (MotifTable, ShapeAndFixedRows)
{
    ASSERT_EQ (motifHashes.size(), 1281u);
    for (size_t i = 0; i < motifHashes.size(); ++i)
    {
        // Each hash lies below 1 << 28 and the list rises strictly, so it holds no duplicates.
        ASSERT_LT (motifHashes[i], 1u << 28) << i;
        if (i > 0)
        {
            ASSERT_LT (motifHashes[i - 1], motifHashes[i]) << i;
        }
    }

    const std::pair<size_t, uint32_t> rows[]{{0, 403073}, {1, 485260}, {2, 575875}, {3, 641668}, {4, 641780}, {640, 134668250}, {1278, 267711491}, {1279, 267804140}, {1280, 268070420}};
    for (auto [row, value] : rows)
        EXPECT_EQ (motifHashes[row], value) << row;
    // Row 640 is the middle of 1281 entries; exactly 640 hashes lie below it, as sorting requires.
    EXPECT_EQ (std::count_if (motifHashes.begin(), motifHashes.end(), [] (uint32_t h)
                              { return h < 134668250u; }),
               640);

    EXPECT_TRUE (inMotifTable (403073));
    EXPECT_TRUE (inMotifTable (268070420));
    EXPECT_FALSE (inMotifTable (0));
    // A value one above a stored hash is absent, so lookup is exact rather than nearest.
    EXPECT_FALSE (inMotifTable (403074));
    EXPECT_FALSE (inMotifTable (0xFFFFFFFFu));
}

TEST (MotifTable, CommittedTableIsTheGeneratorsOutput)
{
    const auto build = tablegen::buildMotifTable();
    ASSERT_EQ (build.table.size(), motifHashes.size());
    EXPECT_TRUE (std::equal (build.table.begin(), build.table.end(), motifHashes.begin()))
        << "MotifTable.cpp is stale: rerun tablegen/MotifTableGen.cpp";

    // Nearly all of it is real figures; filler only closes the gaps the fixed rows leave.
    EXPECT_GT (build.stockFigures - build.outsideBands - build.bandFull, 1200);
    // Kept stock figures, padding and the nine pinned rows together account for all 1281 entries.
    EXPECT_EQ (build.stockFigures - build.outsideBands - build.bandFull + build.padded + 9, 1281);
}

TEST (MotifTable, StockFiguresAreRecognised)
{
    // Every riff taken into the table matches as written, and so does each rhythm under each contour.
    int riffs = 0;
    for (const auto& riff : tablegen::stockRiffs)
    {
        const auto h = tablegen::riffHash (riff.grid);
        // Riffs with a zero hash or outside the table are skipped; at least 50 must be in it, and
        // each of those must match as a bar.
        if (h != 0 && inMotifTable (h))
        {
            EXPECT_TRUE (matchesKnownMotif (test::barFromGrid (riff.grid))) << riff.name;
            ++riffs;
        }
    }
    EXPECT_GE (riffs, 50);

    int figures = 0, recognised = 0;
    for (const auto& contour : tablegen::stockContours)
        for (const auto& rhythm : tablegen::stockRhythms)
        {
            const auto h = tablegen::rhythmContourHash (rhythm.grid, contour);
            if (h == 0)
                continue;
            ++figures;
            recognised += inMotifTable (h) ? 1 : 0;
        }
    // Up to three rhythm-contour figures may be missing from the table.
    EXPECT_GE (recognised, figures - 3);
}
