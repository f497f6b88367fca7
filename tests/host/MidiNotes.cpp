/*
 * Turns captured plug-in events and Standard MIDI Files into note-on lists on a
 * 480-ticks-per-quarter grid, so the two can be compared, and formats such lists as bar:step cells
 * for failure messages.
 */
#include "MidiNotes.h"

#include <cmath>

namespace zavromel::host
{

std::vector<MidiNote> noteOnsInTicks (const std::vector<CapturedEvent>& events, double sampleRate, double bpm, int endTick)
{
    // At 124 bpm and 48 kHz this is 124 / 60 * 480 / 48000, about 0.0207 ticks per sample, so one
    // 120-tick step is about 5806 samples.
    const double ticksPerSample = bpm / 60.0 * ticksPerQuarter / sampleRate;
    std::vector<MidiNote> notes;
    for (const auto& e : events)
    {
        if (! e.message.isNoteOn())
            continue;

        // Rounded to the nearest tick, so a time a sample early still lands on its tick.
        const int tick = (int) std::lround ((double) e.sample * ticksPerSample);
        if (tick < endTick)
            notes.push_back ({ tick, e.message.getNoteNumber(), (int) e.message.getVelocity() });
    }
    return notes;
}

MidiFileContents readMidiFile (const juce::File& file)
{
    MidiFileContents contents;
    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return contents;

    juce::MidiFile midi;
    // The reader adds matching note-offs and writes the file's format type into the contents.
    contents.readOk = midi.readFrom (stream, true, &contents.format);
    if (! contents.readOk)
        return contents;

    contents.tracks = midi.getNumTracks();
    // Stored as the file gives it, ticks per quarter here.
    contents.ticksPerQuarter = midi.getTimeFormat();
    if (contents.tracks == 0)
        return contents;

    // Only the first track is read, and a later tempo event overrides an earlier one.
    for (const auto* holder : *midi.getTrack (0))
    {
        const auto& m = holder->message;
        // Timestamps are still in file ticks, since nothing converts them to seconds.
        const int tick = (int) std::lround (m.getTimeStamp());
        if (m.isNoteOn())
            contents.notes.push_back ({ tick, m.getNoteNumber(), (int) m.getVelocity() });
        else if (m.isTempoMetaEvent() && m.getTempoSecondsPerQuarterNote() > 0.0)
            contents.bpm = 60.0 / m.getTempoSecondsPerQuarterNote();
        else if (m.isEndOfTrackMetaEvent())
            contents.endTick = tick;
    }
    return contents;
}

juce::String describeNotes (const std::vector<MidiNote>& notes, int perLine, const juce::String& indent)
{
    juce::String text;
    for (size_t i = 0; i < notes.size(); ++i)
    {
        const auto& n = notes[i];
        // Tick 480 gives step 4, printed as bar 1, step 05.
        const int step = n.tick / ticksPerStep;
        const auto name = juce::MidiMessage::getMidiNoteName (n.pitch, true, true, 4);

        // The first cell of each line takes the indent, the rest three spaces.
        text << (i % (size_t) perLine == 0 ? indent : juce::String ("   "))
             << juce::String (step / 16 + 1) << ":" << juce::String (step % 16 + 1).paddedLeft ('0', 2) << " "
             << name.paddedRight (' ', 3) << " v" << juce::String (n.velocity).paddedLeft (' ', 3);

        // A line ends after perLine cells or after the last note, so perLine must be above zero.
        if (i % (size_t) perLine == (size_t) perLine - 1 || i + 1 == notes.size())
            text << "\n";
    }
    return text;
}

} // namespace zavromel::host
