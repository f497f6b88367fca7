#pragma once

#include "BarEvent.h"
#include "ComposerParams.h"

#include <cstdint>
#include <vector>

namespace zavromel
{

// Applies `count` rhythm changes (add, remove or move one event within a drawn beat) in place, drawing from the
// caller's stream. Added events carry velocity -1: their velocity (and in a variant length and slide) is set later.
// shortNotes gives added events length 70 instead of 100. The event on step 0 is never removed or moved, no move
// reaches step 0, and a remove never takes the bar below three events.
void mutateRhythm (std::vector<BarEvent>& events, uint64_t& state, int style, bool ending, int count,
                   const ComposerParams& params, bool shortNotes);

// The degree row for an event placed at `step`: the last event in list order before that step, or no previous event.
int degreeRowBefore (const std::vector<BarEvent>& events, int step);

} // namespace zavromel
