#pragma once

#include "ScaleTables.h"
#include "WalkTables.h"

#include <array>
#include <cstdint>

namespace zavromel
{

// The genre a run reads: an unknown genre counts as the first.
constexpr int composerGenre (int genre) { return genre >= 0 && genre < numGenres ? genre : 0; }

// Each genre's reference percents: the knob value at which a shaping step leaves the bar as built.
extern const std::array<int16_t, numGenres> syncopationRef;
extern const std::array<int16_t, numGenres> densityRef;
extern const std::array<int16_t, numGenres> octaveRef;
extern const std::array<int16_t, numGenres> lengthRef;

// Percent chance of building from the pattern bank rather than the interval walk, and the bank's style.
extern const std::array<int16_t, numGenres> bankPercent;
extern const std::array<int16_t, numGenres> bankStyle;

// The walk styles of each genre and their weights by density decile (floor(density / 10), 0..10).
inline constexpr int maxWalkStyles = 3;
inline constexpr int densityDeciles = 11;
extern const std::array<int16_t, numGenres> walkStyleCounts;
extern const std::array<std::array<int16_t, maxWalkStyles>, numGenres> walkStyles;
extern const std::array<std::array<std::array<int16_t, maxWalkStyles>, densityDeciles>, numGenres> walkStyleWeights;

// Weights of the six length-factor records of each walk style.
extern const std::array<std::array<int16_t, 6>, numStyles> lengthFactorWeights;

} // namespace zavromel
