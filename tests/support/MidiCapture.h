#pragma once

#include "PluginProcessor.h"
#include "TestPlayHead.h"

#include <vector>

namespace zavromel::test
{

// One MIDI message seen at the processor's output, placed on the timeline of the whole run.
struct CapturedEvent
{
    juce::int64 sample = 0; // from the start of the run
    int block = 0;
    int offset = 0; // within its block
    juce::uint8 status = 0;
    int data1 = 0;
    int data2 = 0;

    bool isNoteOn() const { return (status & 0xf0) == 0x90; }
    bool isNoteOff() const { return (status & 0xf0) == 0x80; }
};

// Drives a processor block by block the way a host does: play head, audio buffer, MIDI in and out.
class BlockRunner
{
public:
    explicit BlockRunner (ZavromelAudioProcessor& p, double rate = 48000.0, int blockSize = 512)
        : processor (p), sampleRate (rate), buffer (2, blockSize)
    {
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (rate, blockSize);
        midi.ensureSize (8192);
    }

    ~BlockRunner() { processor.setPlayHead (nullptr); }

    // Runs one block of n samples (the buffer is resized when n differs) and returns its output messages;
    // the play head then moves on by the block.
    std::vector<CapturedEvent> run (int n, bool bypassed = false, const juce::MidiBuffer* incoming = nullptr)
    {
        if (n != buffer.getNumSamples())
            buffer.setSize (2, n, false, false, true);
        midi.clear();
        if (incoming != nullptr)
            midi.addEvents (*incoming, 0, -1, 0);

        if (bypassed)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);

        std::vector<CapturedEvent> events;
        for (const auto metadata : midi)
        {
            const auto* data = metadata.data;
            events.push_back ({ elapsed + metadata.samplePosition, blockIndex, metadata.samplePosition, data[0],
                                metadata.numBytes > 1 ? data[1] : 0, metadata.numBytes > 2 ? data[2] : 0 });
        }

        playHead.advance (n, sampleRate);
        elapsed += n;
        ++blockIndex;
        return events;
    }

    // Runs `blocks` blocks of the given size and gathers everything.
    std::vector<CapturedEvent> runBlocks (int blocks, int n)
    {
        std::vector<CapturedEvent> all;
        for (int i = 0; i < blocks; ++i)
        {
            auto events = run (n);
            all.insert (all.end(), events.begin(), events.end());
        }
        return all;
    }

    ZavromelAudioProcessor& processor;
    TestPlayHead playHead;
    double sampleRate;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    juce::int64 elapsed = 0;
    int blockIndex = 0;
};

} // namespace zavromel::test
