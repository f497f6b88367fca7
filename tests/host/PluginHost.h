#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace zavromel::host
{

// The bundle under test: $ZAVROMEL_VST3 when set, else the one in the build tree.
juce::File findBundle();

// Loads the bundle through JUCE's VST3 hosting; null with an error text on failure.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::File& bundle, double sampleRate, int blockSize,
                                                       juce::String& error, juce::PluginDescription* description = nullptr);

// A transport the test drives: tempo, position in quarter notes, playing or stopped.
class TransportPlayHead final : public juce::AudioPlayHead
{
public:
    double bpm = 120.0;
    double sampleRate = 48000.0;
    double ppq = 0.0;
    bool playing = true;
    int64_t samplePosition = 0;

    juce::Optional<PositionInfo> getPosition() const override;
    void advance (int samples);
};

struct CapturedEvent
{
    int64_t sample = 0; // from the start of the capture
    juce::MidiMessage message;
};

// Runs blocks through the plug-in with the transport rolling and collects the MIDI it sends out.
std::vector<CapturedEvent> playAndCapture (juce::AudioPluginInstance& plugin, TransportPlayHead& transport,
                                           int blockSize, int numBlocks);

// Note-ons only, as (sample, pitch, velocity) rows: a compact way to compare two captures.
juce::String describeNoteOns (const std::vector<CapturedEvent>& events);

// The host keeps a VST3 plug-in's state in JUCE's own wrapper ("VST3PluginState" holding the component's
// block in base64): these move the plug-in's own block in and out of it.
void setPluginOwnState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& block);
juce::MemoryBlock getPluginOwnState (juce::AudioPluginInstance& plugin);

// A saved state that carries a seed but no pattern: the plug-in re-creates the pattern from the seed.
juce::MemoryBlock seedOnlyState (juce::uint32 seed);

// Runs the JUCE message loop for about the given time (timers, async updates).
void pumpMessages (int milliseconds);

} // namespace zavromel::host
