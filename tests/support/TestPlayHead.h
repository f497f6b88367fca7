#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace zavromel::test
{

// A host transport under the test's control. Any field can be left out to model hosts that do not report it.
class TestPlayHead : public juce::AudioPlayHead
{
public:
    bool hasPosition = true;
    bool playing = true;
    juce::Optional<double> bpm = 120.0;
    juce::Optional<double> ppq = 0.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        return info;
    }

    // Starts counting from a position, in quarter notes.
    void moveTo (double quarterNotes)
    {
        ppq = quarterNotes;
        origin = quarterNotes;
        samplesSinceOrigin = 0;
    }

    // Moves on by a block at the current tempo, computed from the last moveTo so that no error accumulates.
    void advance (int samples, double sampleRate)
    {
        samplesSinceOrigin += samples;
        if (ppq.hasValue() && bpm.hasValue())
            ppq = origin + (double) samplesSinceOrigin / sampleRate * (*bpm / 60.0);
    }

private:
    double origin = 0.0;
    juce::int64 samplesSinceOrigin = 0;
};

} // namespace zavromel::test
