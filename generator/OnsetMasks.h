#pragma once

#include "BarEvent.h"
#include "ComposerParams.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zavromel
{

// An onset mask holds a bar's sounding steps in bits 0..15.
inline constexpr int minimumOnsets = 3;
inline constexpr int maximumOnsets = 13;
inline constexpr int stepMaskCandidates = 8;

// One candidate rhythm of a walk bar and its score (higher is more typical of the style).
struct StepMaskCandidate
{
    uint32_t mask = 0;
    int32_t score = 0;
};

// Candidate c of try `attempt`, drawn from its own stream.
StepMaskCandidate makeStepMaskCandidate (int style, const ComposerParams& params, int attempt, int candidate);

// Candidate order: higher score first, equal scores by candidate number.
bool rankBefore (const std::array<StepMaskCandidate, stepMaskCandidates>& candidates, int a, int b);

// The onset mask of a walk bar: always 3..13 onsets.
uint32_t chooseStepMask (int style, const ComposerParams& params, int attempt);

// Brings a mask into 3..13 onsets: adds the strongest free steps (fillOrder), then drops the highest ones.
uint32_t repairStepMask (uint32_t mask);

int popCount (uint32_t x);

// The OR of 1 << step over the events (steps outside 0..31 are ignored).
uint32_t stepMask (const std::vector<BarEvent>& events);

} // namespace zavromel
