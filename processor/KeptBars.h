#pragma once

#include "GeneratorConfig.h"

#include <vector>

namespace zavromel
{

// True when the note lies in a bar the configuration keeps (bar = step / 16, rounded toward zero).
bool isInKeptBar (const GeneratorConfig& config, const PatternNote& note);

// Replaces the engine's notes in kept bars by the kept notes, so a locked bar sounds exactly as before
// (a locked empty bar stays empty). Kept notes keep their steps; they are appended in bar order.
void mergeKeptBars (std::vector<PatternNote>& notes, const GeneratorConfig& config);

} // namespace zavromel
