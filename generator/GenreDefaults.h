#pragma once

#include "GeneratorConfig.h"

namespace zavromel
{

// Overwrites the eight shaping knobs other than randomness with the genre's defaults; unknown genres change nothing.
void fillGenreDefaults (GeneratorConfig& config);

// One knob as a percent 0..100: non-finite takes the fallback, clamped, halves round up.
int toPercent (float x, float fallback);

// The knobs as percents; non-finite knobs fall back to the genre's defaults (randomness to 0).
KnobPercents makeKnobPercents (const GeneratorConfig& config);

} // namespace zavromel
