#pragma once

#include "BarEvent.h"
#include "ComposerParams.h"

#include <cstdint>
#include <vector>

namespace zavromel
{

// What a variant does to the base motif.
enum class VariantKind
{
    repitch = 0,
    rhythm = 1,
    rhythmAndRepitch = 2,
    transpose = 3
};

// Variant v (1..4) of the base motif, try `attempt` (0..31): transposed, rhythm-changed, re-pitched or both.
// ending selects the phrase-closing rows of the variant tables. factors: the walk-mode length-factor record, which
// also re-lengthens every event; null in bank mode, where only new events get a (fixed) length.
std::vector<BarEvent> makeVariant (const std::vector<BarEvent>& base, int v, bool ending, int style,
                                   const ComposerParams& params, int attempt, const int16_t* factors);

// Gives `count` notes new degrees in place: each in a drawn beat, never a ghost, never kept on its old degree while
// another degree has weight. A beat without a candidate spends that note.
void repitchNotes (std::vector<BarEvent>& events, uint64_t& state, int style, bool ending, int count,
                   const ComposerParams& params);

} // namespace zavromel
