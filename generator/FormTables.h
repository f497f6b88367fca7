#pragma once

#include "WalkTables.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zavromel
{

// Four-bar forms: for each bar the base motif (0) or one of its variants (1..3); f0 is always 0.
inline constexpr int maxFormsPerStyle = 8;

extern const std::array<int16_t, numStyles> formCounts;
extern const std::array<std::array<std::array<int8_t, 4>, maxFormsPerStyle>, numStyles> forms; // unused rows zero
extern const std::array<std::array<int16_t, maxFormsPerStyle>, numStyles> formWeights;         // unused entries zero

// Degree shifts of a transposed variant.
extern const std::array<int32_t, 8> transposeSteps;

// Variant tables, [style][ending]; ending 1 for a variant that closes a phrase.
template <std::size_t N>
using VariantWeights = std::array<std::array<std::array<int16_t, N>, 2>, numStyles>;

extern const VariantWeights<4> variantKindWeights;    // re-pitch, rhythm, rhythm and re-pitch, transpose
extern const VariantWeights<6> rhythmChangeWeights;   // 1..5 rhythm mutations, or a new second half
extern const VariantWeights<8> transposeWeights;      // over transposeSteps
extern const VariantWeights<4> repitchQuarterWeights; // beat of a re-pitched note
extern const VariantWeights<3> repitchCountWeights;   // 1, 2 or 3 re-pitched notes

} // namespace zavromel
