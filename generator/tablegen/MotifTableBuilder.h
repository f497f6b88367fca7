#pragma once

// Rebuilds the motif table from the stock figures of StockMotifs.h. Used by MotifTableGen.cpp, which writes
// generator/MotifTable.cpp, and by the tests, which check that the committed table is exactly this output.

#include "MotifHash.h"
#include "StockMotifs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace zavromel::tablegen
{

// Rows fixed in advance: the five lowest values, row 640 and the three highest values.
inline constexpr std::array<uint32_t, 5> lowestRows{403073, 485260, 575875, 641668, 641780};
inline constexpr uint32_t middleRow = 134668250;
inline constexpr int middleRowIndex = 640;
inline constexpr std::array<uint32_t, 3> highestRows{267711491, 267804140, 268070420};

// Free places between the fixed rows: values strictly between the last lowest row and the middle row, and
// strictly between the middle row and the first highest row.
inline constexpr int lowerBandSize = middleRowIndex - (int) lowestRows.size();
inline constexpr int upperBandSize = 1281 - middleRowIndex - 1 - (int) highestRows.size();

// Hash of one figure given as (step, degree) pairs; 0 when the figure is never looked up (fewer than four
// events, one degree class throughout, or no valid bar).
inline uint32_t figureHash (const MotifPoint* points, int count)
{
    PreparedMotif bar;
    if (!prepareMotif (points, count, bar) || !degreesVary (bar.degreeLists[0].data(), bar.eventCount))
        return 0;
    RhythmSignature signature;
    buildRhythmSignature (bar.steps.data(), bar.eventCount, signature);
    return motifHash (signature, bar.degreeLists[0].data());
}

inline uint32_t riffHash (const char* grid)
{
    std::array<MotifPoint, 16> points{};
    int count = 0;
    for (int s = 0; s < 16; ++s)
        if (grid[s] >= '0' && grid[s] <= '9')
            points[(size_t) count++] = {s, grid[s] - '0'};
    return figureHash (points.data(), count);
}

inline uint32_t rhythmContourHash (const char* grid, const StockContour& contour)
{
    int n = 0;
    for (int s = 0; s < 16; ++s)
        n += grid[s] == 'x' ? 1 : 0;

    std::array<MotifPoint, 16> points{};
    int count = 0;
    for (int s = 0; s < 16; ++s)
        if (grid[s] == 'x')
        {
            points[(size_t) count] = {s, contour.degreeAt (count, n, s)};
            ++count;
        }
    return figureHash (points.data(), count);
}

// Every stock figure's hash in catalogue order (riffs, then each contour over every rhythm), without repeats
// and without the figures that are never looked up.
inline std::vector<uint32_t> stockMotifHashes()
{
    std::vector<uint32_t> hashes;
    std::set<uint32_t> seen;
    auto add = [&] (uint32_t h)
    {
        if (h != 0 && seen.insert (h).second)
            hashes.push_back (h);
    };

    for (const auto& riff : stockRiffs)
        add (riffHash (riff.grid));
    for (const auto& contour : stockContours)
        for (const auto& rhythm : stockRhythms)
            add (rhythmContourHash (rhythm.grid, contour));
    return hashes;
}

struct MotifTableBuild
{
    std::vector<uint32_t> table;
    int stockFigures = 0; // distinct stock hashes
    int outsideBands = 0; // stock hashes that would displace a fixed row (left out)
    int bandFull = 0;     // stock hashes left out because their band was already full
    int padded = 0;       // filler values
};

// Filler for a band that the stock figures do not fill: 28-bit FNV-1a hashes of the texts "pad:0", "pad:1", ...
inline uint32_t paddingValue (int k)
{
    uint64_t h = 14695981039346656037ull;
    for (char c : "pad:" + std::to_string (k))
        h = (h ^ (uint8_t) c) * 1099511628211ull;
    return (uint32_t) (h >> 36);
}

inline MotifTableBuild buildMotifTable()
{
    MotifTableBuild build;
    std::set<uint32_t> fixed (lowestRows.begin(), lowestRows.end());
    fixed.insert (middleRow);
    fixed.insert (highestRows.begin(), highestRows.end());

    std::set<uint32_t> lower, upper;
    auto bandOf = [&] (uint32_t h) -> std::set<uint32_t>*
    {
        if (fixed.count (h) != 0)
            return nullptr;
        if (h > lowestRows.back() && h < middleRow)
            return &lower;
        if (h > middleRow && h < highestRows.front())
            return &upper;
        return nullptr;
    };
    auto bandSize = [&] (const std::set<uint32_t>* band)
    { return band == &lower ? lowerBandSize : upperBandSize; };

    const auto stock = stockMotifHashes();
    build.stockFigures = (int) stock.size();
    for (auto h : stock)
    {
        auto* band = bandOf (h);
        if (band == nullptr)
            ++build.outsideBands;
        else if ((int) band->size() >= bandSize (band))
            ++build.bandFull;
        else
            band->insert (h);
    }

    for (int k = 0; (int) lower.size() < lowerBandSize || (int) upper.size() < upperBandSize; ++k)
    {
        const auto h = paddingValue (k);
        auto* band = bandOf (h);
        if (band != nullptr && (int) band->size() < bandSize (band) && band->insert (h).second)
            ++build.padded;
    }

    build.table.assign (lowestRows.begin(), lowestRows.end());
    build.table.insert (build.table.end(), lower.begin(), lower.end());
    build.table.push_back (middleRow);
    build.table.insert (build.table.end(), upper.begin(), upper.end());
    build.table.insert (build.table.end(), highestRows.begin(), highestRows.end());
    return build;
}

} // namespace zavromel::tablegen
