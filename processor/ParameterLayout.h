/*
 * Declares the plugin's parameter set: fourteen string IDs, the choice lists for key, scale, genre
 * and bars, a builder for the processor's parameter layout, and readers that turn a raw atomic
 * parameter value into a bounded int or float. The rest of the processor names parameters through
 * ParamIDs, and it reads them through these readers rather than through the parameter objects.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace zavromel
{

// The fourteen parameter IDs, in layout order.
namespace ParamIDs
{
    inline constexpr const char* key = "key";
    inline constexpr const char* scale = "scale";
    inline constexpr const char* genre = "genre";
    inline constexpr const char* bars = "bars";
    inline constexpr const char* baseOctave = "baseOctave";
    inline constexpr const char* density = "density";
    inline constexpr const char* swing = "swing";
    inline constexpr const char* velocityRange = "velocityRange";
    inline constexpr const char* noteLength = "noteLength";
    inline constexpr const char* octaveSpread = "octaveSpread";
    inline constexpr const char* restProb = "restProb";
    inline constexpr const char* slideProb = "slideProb";
    inline constexpr const char* syncopation = "syncopation";
    inline constexpr const char* randomness = "randomness";
} // namespace ParamIDs

// Type name of the value tree that holds the parameter state; the processor's constructor passes
// it to its AudioProcessorValueTreeState.
inline const juce::Identifier stateTreeType { "Tillmoor" };

juce::StringArray keyChoices();
juce::StringArray scaleChoices();
juce::StringArray genreChoices();
juce::StringArray barsChoices();

void addFloatParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                        const juce::String& id, const juce::String& name, float defaultValue);

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// Raw parameter readers: missing or non-finite values take the fallback, the rest is clamped.
int readIntParam (const std::atomic<float>* raw, int lowest, int highest, int fallback);
// Playback reads swing through this with a fallback of 0.
float readUnitParam (const std::atomic<float>* raw, float fallback);

} // namespace zavromel
