#pragma once

#include <cstdint>

namespace zavromel
{

// Engine 2's parameter block for one run, read by every engine-2 step.
struct ComposerParams
{
    uint32_t seed = 0;
    int32_t density = 0;
    int32_t syncopation = 0;
    int32_t randomness = 0;
    int32_t velocityRange = 0;
    int32_t noteLength = 0;
    int32_t octaveSpread = 0;
    int32_t restProb = 0;
    int32_t slideProb = 0;
    int32_t syncopationShift = 0;
    int32_t densityShift = 0;
    int32_t syncopationRef = 0;
    int32_t densityRef = 0;
    int32_t octaveRef = 0;
    int32_t lengthRef = 0;
};

} // namespace zavromel
