#pragma once

#include "PatternTypes.h"

#include "PatternNote.h"

#include <vector>

namespace zavromel
{

// Moves a source pattern into the target key, scale and octave by scale degree and repeats or cuts its bars to the
// target's number of bars; the result is finalised for the target.
std::vector<PatternNote> remapSource (const std::vector<PatternNote>& sourceNotes,
                                      const PatternHeader& sourceHeader,
                                      const PatternHeader& targetHeader);

} // namespace zavromel
