#pragma once

#include "BarEvent.h"
#include "ComposerParams.h"

#include <cstdint>
#include <vector>

namespace zavromel
{

// 0 for the bar's first step, 1 for the other quarter notes, 2 for the other even steps, 3 for the odd steps.
int stepClass (int step);

// The percent applied to the weight of a degree beyond a sixth from the root: the octave-spread knob against
// the genre's reference, never below 10. Degrees within -6..6 keep 100.
int farIntervalFactor (int degree, int octaveSpread, int octaveRef);

// The next degree after the degree row prevRow (previous degree + 8, or 23 for none) on `step`.
// With exclude, the degree `current` has no weight; when nothing has weight the result is `current`
// (or 0 without exclusion).
int chooseInterval (uint64_t& state, int style, int prevRow, int step, const ComposerParams& params, bool exclude, int current);

// The interval pick without exclusion, as the bar builders use it.
int pickInterval (uint64_t& state, int style, int prevRow, int step, const ComposerParams& params);

// The unshaped events of one walk bar (try `attempt`), in ascending step order.
std::vector<BarEvent> buildWalkBar (int style, const ComposerParams& params, int attempt);

} // namespace zavromel
