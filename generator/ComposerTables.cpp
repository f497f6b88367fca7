#include "ComposerTables.h"

namespace zavromel
{

// Genres: Deep House, Tech House, Bass House, Afro / Latin House, Techno, Melodic / Prog House, UK Garage / 2-Step,
// Electro House. The references match the genres' default knob values.
constexpr std::array<int16_t, numGenres> syncopationRef{30, 25, 50, 50, 15, 20, 65, 35};
constexpr std::array<int16_t, numGenres> densityRef{45, 60, 70, 50, 65, 50, 45, 55};
constexpr std::array<int16_t, numGenres> octaveRef{25, 40, 50, 20, 25, 35, 35, 45};
constexpr std::array<int16_t, numGenres> lengthRef{55, 30, 35, 50, 35, 60, 40, 45};

constexpr std::array<int16_t, numGenres> bankPercent{40, 0, 100, 30, 100, 40, 100, 100};
constexpr std::array<int16_t, numGenres> bankStyle{0, 3, 3, 1, 3, 0, 3, 3};

constexpr std::array<int16_t, numGenres> walkStyleCounts{1, 3, 0, 1, 0, 1, 0, 0};
constexpr std::array<std::array<int16_t, maxWalkStyles>, numGenres> walkStyles{{
    {0, 0, 0},
    {5, 2, 4},
    {0, 0, 0},
    {1, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
}};

namespace
{
    using WalkStyleWeightRows = std::array<std::array<int16_t, maxWalkStyles>, densityDeciles>;

    // A genre with one walk style in every decile.
    constexpr WalkStyleWeightRows singleWalkStyle()
    {
        WalkStyleWeightRows rows{};
        for (auto& r : rows)
            r = {4096, 0, 0};
        return rows;
    }

    // Tech House: sparse settings lean to style 5, busy ones to style 4.
    constexpr WalkStyleWeightRows techHouseWalkStyles{{
        {2671, 1183, 243},
        {2500, 1263, 334},
        {2311, 1332, 453},
        {2105, 1385, 606},
        {1885, 1415, 796},
        {1654, 1417, 1025},
        {1418, 1387, 1291},
        {1187, 1324, 1586},
        {967, 1231, 1898},
        {768, 1116, 2212},
        {595, 986, 2515},
    }};
} // namespace

constexpr std::array<WalkStyleWeightRows, numGenres> walkStyleWeights{
    singleWalkStyle(),
    techHouseWalkStyles,
    WalkStyleWeightRows{},
    singleWalkStyle(),
    WalkStyleWeightRows{},
    singleWalkStyle(),
    WalkStyleWeightRows{},
    WalkStyleWeightRows{},
};

constexpr std::array<std::array<int16_t, 6>, numStyles> lengthFactorWeights{{
    {728, 91, 1001, 1092, 819, 364},
    {104, 243, 139, 104, 69, 3436},
    {518, 424, 565, 1789, 282, 518},
    {781, 558, 574, 749, 462, 972},
    {556, 657, 1062, 657, 809, 354},
    {874, 782, 690, 552, 644, 552},
}};

} // namespace zavromel
