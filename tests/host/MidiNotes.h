#pragma once

#include "PluginHost.h"

#include <vector>

namespace zavromel::host
{

// A note-on on the time line of a MIDI file: 480 ticks per quarter note, so a sixteenth step is 120 ticks.
struct MidiNote
{
    int tick = 0;
    int pitch = 0;
    int velocity = 0;
};

constexpr int ticksPerQuarter = 480;
constexpr int ticksPerStep = ticksPerQuarter / 4;

// The note-ons of a capture that start before endTick, with sample times turned into ticks at the tempo.
std::vector<MidiNote> noteOnsInTicks (const std::vector<CapturedEvent>& events, double sampleRate, double bpm, int endTick);

// What a Standard MIDI File holds, as read back by JUCE's own reader.
struct MidiFileContents
{
    bool readOk = false;
    int format = -1;
    int tracks = 0;
    int ticksPerQuarter = 0;
    double bpm = 0.0;  // 0 without a tempo event
    int endTick = -1;  // the end-of-track event of the first track
    std::vector<MidiNote> notes;
};

MidiFileContents readMidiFile (const juce::File& file);

// Notes as "bar:step pitch velocity" cells ("1:05 D#2 v97"), several to a line, each line indented.
juce::String describeNotes (const std::vector<MidiNote>& notes, int perLine = 6, const juce::String& indent = "  ");

} // namespace zavromel::host
