#include "PluginProcessor.h"

#include "NoteSpan.h"

#include <cmath>
#include <limits>

// Audio thread only: nothing here allocates, logs or waits. The pattern store is tried once per block; when the
// message thread holds it, the block's new notes are skipped and only due note-offs go out.

namespace
{
void addNoteOn (juce::MidiBuffer& midi, int pitch, int velocity, int sample)
{
    const juce::uint8 bytes[] { 0x90, (juce::uint8) (pitch & 0x7f), (juce::uint8) velocity };
    midi.addEvent (bytes, 3, sample);
}

void addNoteOff (juce::MidiBuffer& midi, int pitch, int sample)
{
    const juce::uint8 bytes[] { 0x80, (juce::uint8) (pitch & 0x7f), 0 };
    midi.addEvent (bytes, 3, sample);
}

int midiVelocity (float velocity)
{
    const float scaled = velocity * 127.0f;
    if (! std::isfinite (scaled))
        return 1;
    // Never 0: a note-on with velocity 0 would read as a note-off.
    return juce::jlimit (1, 127, (int) std::lroundf (juce::jlimit (0.0f, 127.0f, scaled)));
}
} // namespace

void ZavromelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();

    const int n = buffer.getNumSamples();

    if (flushRequested.exchange (false))
        flushNoteOffs (midi);

    if (n <= 0)
        return;

    auto* host = getPlayHead();
    const auto position = host != nullptr ? host->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo> {};
    if (! position.hasValue() || ! position->getIsPlaying())
    {
        flushNoteOffs (midi);
        return;
    }

    if (const auto hostBpm = position->getBpm(); hostBpm.hasValue() && std::isfinite (*hostBpm) && *hostBpm > 1.0)
    {
        bpm = juce::jlimit (20.0, 999.0, *hostBpm);
        exportBpm.store (bpm);
    }

    // Note-offs due in this block; a sent entry is replaced by the last one, which is examined next.
    for (int i = 0; i < pendingCount;)
    {
        auto& entry = pendingNoteOffs[(size_t) i];
        if (entry.samplesUntilOff < n)
        {
            addNoteOff (midi, entry.note, juce::jlimit (0, n - 1, entry.samplesUntilOff));
            entry = pendingNoteOffs[(size_t) --pendingCount];
        }
        else
        {
            entry.samplesUntilOff -= n;
            ++i;
        }
    }

    const auto ppq = position->getPpqPosition();
    if (! ppq.hasValue() || ! std::isfinite (*ppq))
        return;

    const juce::SpinLock::ScopedTryLockType lock (patternLock);
    if (! lock.isLocked() || patternNotes.empty())
        return;

    const double samplesPerStep = sampleRate * 60.0 / bpm * 0.25;
    // Below one sample per step (an absurd sample rate) a block could hold millions of note starts.
    if (! (samplesPerStep >= 1.0))
        return;

    const double blockSteps = n / samplesPerStep;
    constexpr double blockEdgeTolerance = 1.0e-6; // steps: far below one sample at any usable rate
    const int loopSteps = juce::jlimit (1, 8, patternHeader.bars) * 16;
    const float swing = zavromel::readUnitParam (apvts.getRawParameterValue (zavromel::ParamIDs::swing), 0.0f);

    double loopPosition = std::fmod (*ppq * 4.0, (double) loopSteps);
    if (loopPosition < 0.0)
        loopPosition += loopSteps;

    const auto* notes = patternNotes.data();
    const int count = (int) patternNotes.size();

    for (int index = 0; index < count; ++index)
    {
        const auto& note = notes[index];
        const auto span = zavromel::computeNoteSpan (notes, count, index, loopSteps, swing);

        // The host's position carries rounding error, so one block's end and the next block's start need
        // not meet exactly. A start within a hair of a block edge belongs to the later block in both blocks'
        // reckoning; otherwise it could sound twice or not at all.
        double stepsUntilStart = span.start - loopPosition;
        if (stepsUntilStart < -blockEdgeTolerance)
            stepsUntilStart += loopSteps;
        else if (stepsUntilStart < 0.0)
            stepsUntilStart = 0.0;
        const double duration = span.end - span.start;

        for (; stepsUntilStart < blockSteps - blockEdgeTolerance; stepsUntilStart += loopSteps)
        {
            const int onSample = juce::jlimit (0, n - 1, (int) (stepsUntilStart * samplesPerStep));
            addNoteOn (midi, note.pitch, midiVelocity (note.velocity), onSample);

            const double offPosition = (stepsUntilStart + duration) * samplesPerStep;
            const auto offSample = std::max ((juce::int64) onSample + 1,
                                             (juce::int64) std::min (offPosition, (double) std::numeric_limits<int>::max()));

            if (offSample < n)
                addNoteOff (midi, note.pitch, (int) offSample);
            else if (pendingCount < maxPendingNoteOffs)
                pendingNoteOffs[(size_t) pendingCount++] = { note.pitch, (int32_t) std::min<juce::int64> (offSample - n, std::numeric_limits<int32_t>::max()) };
            else
                addNoteOff (midi, note.pitch, n - 1); // queue full: end the note rather than leave it hanging
        }
    }
}

void ZavromelAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    buffer.clear();
    flushRequested.exchange (false);
    flushNoteOffs (midi);
}

void ZavromelAudioProcessor::flushNoteOffs (juce::MidiBuffer& midi)
{
    for (int i = 0; i < pendingCount; ++i)
        addNoteOff (midi, pendingNoteOffs[(size_t) i].note, 0);
    pendingCount = 0;
}
