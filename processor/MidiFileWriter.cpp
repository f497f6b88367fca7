#include "MidiFileWriter.h"

#include "NoteSpan.h"

#include <algorithm>
#include <cmath>

namespace zavromel
{

juce::MidiMessageSequence buildNoteSequence (const std::vector<PatternNote>& notes, int bars, float swing)
{
    const int loopSteps = std::clamp (bars, 1, 8) * 16;
    const double loopTicks = loopSteps * midiTicksPerStep;
    const float safeSwing = std::isfinite (swing) ? std::clamp (swing, 0.0f, 1.0f) : 0.0f;
    const int count = (int) notes.size();

    juce::MidiMessageSequence sequence;

    for (int i = 0; i < count; ++i)
    {
        const auto& note = notes[(size_t) i];

        // A note outside the loop is not written, but still serves as the next note of the one before it.
        if (note.step < 0 || note.step >= loopSteps)
            continue;

        const auto span = computeNoteSpan (notes.data(), count, i, loopSteps, safeSwing);
        const double on = std::round (span.start * midiTicksPerStep);
        double off = std::round (span.end * midiTicksPerStep);

        if (off < on + 1.0)
            off = on + 1.0;
        else if (off > loopTicks)
            off = loopTicks;

        const float scaled = note.velocity * 127.0f;
        const int velocity = std::isfinite (scaled) ? (int) std::clamp (std::round (scaled), 1.0f, 127.0f) : 1;
        const int pitch = note.pitch & 0x7f;

        // addEvent keeps the sequence sorted, placing each event after those already on its tick.
        sequence.addEvent (juce::MidiMessage (0x90, pitch, velocity), on);
        sequence.addEvent (juce::MidiMessage (0x80, pitch, 0), off);
    }

    return sequence;
}

int tempoMicrosecondsPerQuarter (double bpm)
{
    // Below about 3.6 BPM the value would not fit three bytes; very high tempi must not reach zero.
    const double micros = std::round (60000000.0 / bpm);
    return (int) std::clamp (micros, 1.0, (double) 0xffffff);
}

static juce::MidiMessageSequence makeTrack (const std::vector<PatternNote>& notes, int bars, float swing, double bpm,
                                            const juce::String& trackName)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::textMetaEvent (3, trackName), 0.0);
    track.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4), 0.0);

    if (std::isfinite (bpm) && bpm > 1.0)
        track.addEvent (juce::MidiMessage::tempoMetaEvent (tempoMicrosecondsPerQuarter (bpm)), 0.0);

    track.addSequence (buildNoteSequence (notes, bars, swing), 0.0); // stable sort: meta events stay first
    track.addEvent (juce::MidiMessage::endOfTrack(), (double) (std::clamp (bars, 1, 8) * midiTicksPerBar));
    return track;
}

bool writeMidiFile (const std::vector<PatternNote>& notes, int bars, float swing, double bpm,
                    const juce::String& trackName, const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || file.exists())
        return false;

    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (midiTicksPerQuarter);
    midiFile.addTrack (makeTrack (notes, bars, swing, bpm, trackName));

    // JUCE writes running status and the end-of-track rule the way the file needs them.
    juce::MemoryOutputStream bytes;
    if (! midiFile.writeTo (bytes, 1))
        return false;

    bool ok = false;
    {
        juce::FileOutputStream out (file, 16384);

        if (! out.openedOk())
        {
            file.deleteFile();
            return false;
        }

        // Someone else's file appeared after the test above: leave it alone.
        if (out.getPosition() != 0)
            return false;

        ok = out.write (bytes.getData(), bytes.getDataSize());
        out.flush();
        ok = ok && out.getStatus().wasOk();
    }

    // A short write leaves the stream's status untouched, so compare what reached the disk.
    ok = ok && file.getSize() == (juce::int64) bytes.getDataSize();

    if (! ok)
        file.deleteFile();

    return ok;
}

} // namespace zavromel
