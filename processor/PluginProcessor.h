/*
 * Declares the plugin processor, a MIDI generator that holds one pattern and plays it in step with
 * the host's transport. Message-thread code generates, randomises and re-fits patterns, and it
 * moves them in and out of a store guarded by patternLock. The audio thread only tries that lock,
 * plays the notes and queues note-offs that fall in later blocks. A revision counter that each
 * commit increments lets work started from a snapshot be dropped if another commit came first.
 * Parameter, seed and bar locks decide what randomising and regeneration may change.
 */
#pragma once

#include "ParameterLayout.h"
#include "PatternTypes.h"

#include "GeneratorConfig.h"
#include "PatternNote.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <optional>
#include <vector>

class ZavromelAudioProcessor : public juce::AudioProcessor,
                               private juce::Timer
{
public:
    using PatternNote = zavromel::PatternNote;
    using PatternHeader = zavromel::PatternHeader;
    using SourceInfo = zavromel::SourceInfo;
    using PendingNoteOff = zavromel::PendingNoteOff;

    // Capacity of the pending note-off queue; when it is full, playback ends a note within the
    // block it started in.
    static constexpr int maxPendingNoteOffs = 512;
    // One lock per bar of the longest pattern, which has eight bars.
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
    // VST3 hosts list the one program by name: an unnamed entry shows up blank.
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // Raw parameter reading.
    int getBarsFromParameter() const;
    PatternHeader makePatternHeader() const;

    //==============================================================================
    // Pattern store (message thread). Copies reserve room before locking; commits swap under the lock.
    bool hasPattern();
    // Returns the notes alone; room is grown outside the lock until the copy fits.
    std::vector<PatternNote> copyPatternNotes();
    // Null pointers skip those outputs. The revision written to sourceRevision is what a later
    // commitPatternIfRevision must be given.
    void snapshotPattern (std::vector<PatternNote>& notes,
                          PatternHeader* header = nullptr,
                          SourceInfo* source = nullptr,
                          int32_t* sourceRevision = nullptr,
                          std::vector<PatternNote>* sourceNotesOut = nullptr);
    // Always replaces the store, increments the revision and sets patternChanged; the previous
    // vectors are freed after unlocking.
    void commitPattern (std::vector<PatternNote>&& notes, const PatternHeader& header,
                        const SourceInfo& source, std::vector<PatternNote>&& newSourceNotes);
    // Commits only while the revision still equals expectedRevision, and then sets it to
    // expectedRevision + 1. It returns false and frees the passed vectors otherwise.
    bool commitPatternIfRevision (std::vector<PatternNote>&& notes, const PatternHeader& header,
                                  const SourceInfo& source, std::vector<PatternNote>&& newSourceNotes,
                                  int32_t expectedRevision);

    // Seed, parameter locks ("lock_" + ID, or "seed") and bar locks.
    void setSeed (uint32_t seed);
    void setLock (const juce::String& id, bool locked);
    bool isLocked (const juce::String& id) const;
    bool isBarLocked (int bar) const;
    void setBarLocked (int bar, bool locked);

    //==============================================================================
    // Generation control (message thread).
    void generate();
    // Writes the template it used into lastTemplate, and it fills keptMask when one is given.
    std::vector<PatternNote> generatePattern (uint32_t seed,
                                              const std::vector<PatternNote>& currentNotes,
                                              const PatternHeader& currentHeader,
                                              const PatternHeader& newHeader,
                                              int32_t engine,
                                              int32_t& lastTemplate,
                                              std::array<uint8_t, numBarLocks>* keptMask = nullptr);
    zavromel::GeneratorConfig makeGeneratorConfig (const PatternHeader& header) const;

    // Randomise all and genre defaults (message thread).
    void randomiseAll();
    void applyGenreDefaults();
    void setRandomUnlessLocked (const juce::String& parameterID, float value);
    void setDefaultUnlessLocked (const juce::String& parameterID, float value);

    // Re-fits the pattern to changed key, scale, bars or octave; run by the 100 ms timer.
    void refitPattern();

    // Writes the current pattern as a new Standard MIDI File; empty on failure or without a pattern.
    juce::String exportMidiFile();

    //==============================================================================
    juce::AudioProcessorValueTreeState apvts;

    // Shared with the editor without the pattern lock.
    std::atomic<bool> patternChanged { false };

private:
    // These five fields are read and written only under patternLock.
    std::vector<PatternNote> patternNotes;
    PatternHeader patternHeader;
    SourceInfo sourceInfo;
    // Incremented by each commit; it lets snapshot-based work detect a commit made in between.
    int32_t revision = 0;
    // The notes that seedless re-fits remap from. A re-fit fills them from the current pattern
    // when they are empty.
    std::vector<PatternNote> sourceNotes;
    juce::SpinLock patternLock;
    int32_t engineForNewPatterns = 2;

public:
    // Public atomics, read and written without the pattern lock.
    std::array<std::atomic<bool>, numBarLocks> barLocked {};

private:
    // Audio thread only: replaced by the host tempo, clamped to 20..999, whenever the host reports
    // one above 1.
    double bpm = 120.0;
    double sampleRate = 44100.0;
    // Copy of bpm that other threads can read without touching the audio thread's state.
    std::atomic<double> exportBpm { 120.0 };
    std::array<PendingNoteOff, maxPendingNoteOffs> pendingNoteOffs {};
    // Only the first pendingCount entries of pendingNoteOffs are live; both belong to the audio
    // thread.
    int32_t pendingCount = 0;
    // Set by releaseResources and cleared by the next processBlock or processBlockBypassed, which
    // sends the pending note-offs.
    std::atomic<bool> flushRequested { false };

public:
    std::atomic<uint32_t> currentSeed { 0 };

private:
    void timerCallback() override;
    void flushNoteOffs (juce::MidiBuffer& midi);

    // generate() with the seed search's starting point given (tests replay a search); none draws a fresh one.
    void generateWithSearchSeed (std::optional<uint32_t> searchSeed);

    friend struct ZavromelProcessorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZavromelAudioProcessor)
};
