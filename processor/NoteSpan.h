#pragma once

#include "PatternNote.h"

namespace zavromel
{

// A note's start and end as played, in sixteenth steps from the pattern start. Playback and the MIDI file
// time their notes by the same rule.
struct NoteSpan
{
    double start = 0.0;
    double end = 0.0; // at least start + 0.05; past the loop for a note that rings into the next pass
};

// notes: a pattern in stored order; count: how many; index: the note asked about; loopSteps: the loop length;
// swing: 0..1, delays odd steps by up to 0.66 step. Allocates nothing: runs on the audio thread.
NoteSpan computeNoteSpan (const PatternNote* notes, int count, int index, int loopSteps, float swing) noexcept;

} // namespace zavromel
