/*
 * Swaps the engine's notes in kept bars for the notes saved from those bars: every note in a kept
 * bar is erased, then each kept bar's saved notes are appended.
 */
#include "KeptBars.h"

#include <algorithm>

namespace zavromel
{

namespace
{
// Caps the bar index used on keptBars and keptNotes.
constexpr int maxKeptBars = 8;
}

bool isInKeptBar (const GeneratorConfig& config, const PatternNote& note)
{
    const int bar = note.step / 16;
    return bar >= 0 && bar < config.bars && bar < maxKeptBars && config.keptBars[(size_t) bar];
}

void mergeKeptBars (std::vector<PatternNote>& notes, const GeneratorConfig& config)
{
    std::erase_if (notes, [&config] (const PatternNote& n) { return isInKeptBar (config, n); });

    for (int bar = 0; bar < config.bars && bar < maxKeptBars; ++bar)
        if (config.keptBars[(size_t) bar])
        {
            const auto& kept = config.keptNotes[(size_t) bar];
            notes.insert (notes.end(), kept.begin(), kept.end());
        }
}

} // namespace zavromel
