#pragma once

#include "ScaleTables.h"
#include "WalkTables.h"

#include <array>
#include <cstdint>

namespace zavromel
{

// Engine 2's bank of one-bar patterns: per genre up to sixteen slots of sixteen steps.
inline constexpr int bankSlotsPerGenre = 16;
inline constexpr int bankRows = numGenres * bankSlotsPerGenre;

// Step types.
inline constexpr uint8_t bankRest = 0;
inline constexpr uint8_t bankNote = 1;
inline constexpr uint8_t bankGhost = 2;

// A note degree that the interval walk chooses.
inline constexpr int8_t openDegree = -99;

// Patterns in use per genre; slots beyond the count are all zero.
extern const std::array<int16_t, numGenres> bankPatternCount;

// Four planes indexed [bankRow (genre, pattern)][step].
// degree: scale degree of a note, or openDegree; 0 for rests and ghosts.
// length: percent of a step; 1 or less stands for 70.
// velocity: base velocity; 1 or less stands for the accent by position.
struct PatternBankPlanes
{
    std::array<std::array<uint8_t, 16>, bankRows> stepType;
    std::array<std::array<int8_t, 16>, bankRows> degree;
    std::array<std::array<int16_t, 16>, bankRows> length;
    std::array<std::array<int16_t, 16>, bankRows> velocity;
};

extern const PatternBankPlanes genrePatternBank;

constexpr int bankRow (int genre, int pattern) { return genre * bankSlotsPerGenre + pattern; }

// Rhythm mutation, [style][ending]: weights of the beat 0..3 a change falls in, and of add, remove and move.
extern const std::array<std::array<std::array<int16_t, 4>, 2>, numStyles> mutationQuarterWeights;
extern const std::array<std::array<std::array<int16_t, 3>, 2>, numStyles> mutationKindWeights;

} // namespace zavromel
