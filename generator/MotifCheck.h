#pragma once

#include "BarEvent.h"
#include "MotifHash.h"
#include "PatternNote.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace zavromel
{

// True when the bar, or a bar one deletion, insertion or substitution away, is in the motif table.
// steps: n ascending steps; degreeLists: listCount lists of n degree classes each. Allocates nothing.
bool matchesMotifOrNeighbour (const uint8_t* steps, const std::array<uint8_t, maxMotifEvents>* degreeLists,
                              int listCount, int n);

bool matchesKnownMotif (const std::vector<BarEvent>& events);

// Tests the 16-step windows that straddle the join of left followed by right (offsets 4, 8 and 12).
bool seamMatchesMotif (const std::vector<BarEvent>& left, const std::vector<BarEvent>& right);

// Some join between a kept bar and a bar that is not kept matches. keptMask: one byte per bar, non-zero = kept.
bool keptSeamsMatchMotif (const std::vector<PatternNote>& notes, const uint8_t keptMask[8], int bars, int key,
                          int scale, int octave);

// The joins listed in pairs that involve slot v, with candidate standing in for bars[v]; a join to a slot that is
// not built yet is skipped. bars and built are indexed by the slot numbers used in pairs.
bool pairsMatchMotif (const std::vector<BarEvent>& candidate, int v, const std::vector<BarEvent> bars[],
                      const uint8_t built[], const std::vector<std::pair<int, int>>& pairs);

} // namespace zavromel
