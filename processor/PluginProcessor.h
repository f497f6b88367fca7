#pragma once

#include "ParameterLayout.h"
#include "PatternTypes.h"

#include "PatternNote.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

class ZavromelAudioProcessor : public juce::AudioProcessor,
                               private juce::Timer
{
public:
    using PatternNote = zavromel::PatternNote;
    using PatternHeader = zavromel::PatternHeader;
    using SourceInfo = zavromel::SourceInfo;
    using PendingNoteOff = zavromel::PendingNoteOff;

    static constexpr int maxPendingNoteOffs = 512;
    static constexpr int numBarLocks = 8;

    ZavromelAudioProcessor();
    ~ZavromelAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "Zavromel"; }

    void prepareToPlay (double rate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // Raw parameter reading.
    int getBarsFromParameter() const;
    PatternHeader makePatternHeader() const;

    //==============================================================================
    juce::AudioProcessorValueTreeState apvts;

private:
    void timerCallback() override;

    std::atomic<bool> patternChanged { false };
    std::vector<PatternNote> patternNotes;
    PatternHeader patternHeader;
    SourceInfo sourceInfo;
    int32_t revision = 0;
    std::vector<PatternNote> sourceNotes;
    juce::SpinLock patternLock;
    int32_t engineForNewPatterns = 2;
    std::array<std::atomic<bool>, numBarLocks> barLocked {};
    double bpm = 120.0;
    double sampleRate = 44100.0;
    std::atomic<double> exportBpm { 120.0 };
    std::array<PendingNoteOff, maxPendingNoteOffs> pendingNoteOffs {};
    int32_t pendingCount = 0;
    std::atomic<bool> flushRequested { false };
    std::atomic<uint32_t> currentSeed { 0 };

    friend struct ZavromelProcessorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZavromelAudioProcessor)
};
