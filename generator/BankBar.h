#pragma once

#include "BarEvent.h"
#include "ComposerParams.h"

#include <vector>

namespace zavromel
{

// How many of the genre's bank patterns a bar may come from: the first three at randomness 0, all at 100.
int bankPatternPool (int genre, int randomness);

// The unshaped events of one bank bar (try `attempt`), in ascending step order: a pattern of the genre's bank,
// its open degrees filled by the interval walk, and at higher randomness one or two rhythm changes.
std::vector<BarEvent> buildBankBar (int genre, int style, const ComposerParams& params, int attempt);

} // namespace zavromel
