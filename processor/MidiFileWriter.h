#pragma once

#include "PatternNote.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace zavromel
{

inline constexpr int midiTicksPerQuarter = 480;
inline constexpr int midiTicksPerStep = midiTicksPerQuarter / 4;
inline constexpr int midiTicksPerBar = midiTicksPerStep * 16;

// The pattern's note-ons and note-offs in ticks, timed like playback over a loop of bars (clamped to 1..8) and
// sorted stably by tick. Note-offs never pass the loop's end.
juce::MidiMessageSequence buildNoteSequence (const std::vector<PatternNote>& notes, int bars, float swing);

// Microseconds per quarter note for a tempo, as the three bytes of a tempo event can hold them.
int tempoMicrosecondsPerQuarter (double bpm);

// Writes a format-1 Standard MIDI File with one track. Never overwrites: an existing file gives false and stays
// untouched. Any failure removes what was written and gives false.
bool writeMidiFile (const std::vector<PatternNote>& notes, int bars, float swing, double bpm,
                    const juce::String& trackName, const juce::File& file);

} // namespace zavromel
