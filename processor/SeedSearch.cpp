/*
 * Scores seed-search candidates from 0 to 3 and draws the search's starting seed; searchSeeds
 * stops at once on a score of 3.
 */
#include "SeedSearch.h"

#include <juce_core/juce_core.h>

#include <random>

namespace zavromel
{

int scoreCandidate (int32_t templateNumber, int32_t currentTemplate, bool keptSeamsMatch)
{
    return (templateNumber != currentTemplate ? 1 : 0) + (keptSeamsMatch ? 0 : 2);
}

uint32_t makeSearchSeed()
{
    std::random_device device;
    const auto fromDevice = (uint32_t) device();
    const auto counter = (uint32_t) ((uint64_t) juce::Time::getHighResolutionTicks() & 0xffffffffu);
    return fromDevice ^ counter;
}

} // namespace zavromel
