#pragma once

#include "PatternNote.h"

#include <vector>

namespace zavromel
{

// Puts any list of notes into the canonical form of a pattern of the given number of bars
// (clamped to 1..8): steps in the loop, sorted, one note per step, pitches, velocities and
// lengths in range, slides reaching exactly to the next note.
void finalisePattern (std::vector<PatternNote>& notes, int bars);

// Copies of the notes that start in the given bar, in their order.
std::vector<PatternNote> notesOfBar (const std::vector<PatternNote>& notes, int bar);

} // namespace zavromel
