/*
 * Declares the plug-in's parameters and reads their raw values back. createParameterLayout
 * registers the choice lists, the base octave and nine unit knobs. readIntParam and readUnitParam
 * turn a raw atomic value, which may be null or non-finite, into a bounded number for the
 * generator.
 */
#include "ParameterLayout.h"

#include <cmath>

namespace zavromel
{

juce::StringArray keyChoices()
{
    // The key, scale and genre lists share their index order with keyShort, scaleShort and
    // genreShort, so a choice index picks the matching short name in export names.
    return { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
}

juce::StringArray scaleChoices()
{
    return { "Major", "Natural Minor", "Harmonic Minor", "Dorian", "Phrygian",
             "Mixolydian", "Aeolian", "Phrygian Dominant", "Minor Pentatonic" };
}

juce::StringArray genreChoices()
{
    return { "Deep House", "Tech House", "Bass House", "Afro / Latin House",
             "Techno", "Melodic / Prog House", "UK Garage / 2-Step", "Electro House" };
}

juce::StringArray barsChoices()
{
    return { "1 Bar", "2 Bars", "4 Bars", "8 Bars" };
}

void addFloatParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                        const juce::String& id, const juce::String& name, float defaultValue)
{
    // Every knob is linear on 0..1 in steps of 0.01 (skew 1, not symmetric).
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, name,
                                                             juce::NormalisableRange<float> (0.0f, 1.0f, 0.01f, 1.0f, false),
                                                             defaultValue));
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // The last argument is the default index: key C, scale 1 (Natural Minor), genre 0 and bars 1
    // ("2 Bars").
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { ParamIDs::key, 1 }, "Key", keyChoices(), 0));
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { ParamIDs::scale, 1 }, "Scale", scaleChoices(), 1));
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { ParamIDs::genre, 1 }, "Genre", genreChoices(), 0));
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { ParamIDs::bars, 1 }, "Bars", barsChoices(), 1));
    // The base octave is an integer from 1 to 4, starting at 2.
    layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { ParamIDs::baseOctave, 1 }, "Base Octave", 1, 4, 2));

    addFloatParameter (layout, ParamIDs::density, "Density", 0.5f);
    addFloatParameter (layout, ParamIDs::swing, "Swing", 0.1f);
    addFloatParameter (layout, ParamIDs::velocityRange, "Velocity Range", 0.4f);
    addFloatParameter (layout, ParamIDs::noteLength, "Note Length", 0.5f);
    addFloatParameter (layout, ParamIDs::octaveSpread, "Octave Spread", 0.3f);
    addFloatParameter (layout, ParamIDs::restProb, "Rest Probability", 0.15f);
    addFloatParameter (layout, ParamIDs::slideProb, "Slide Probability", 0.1f);
    addFloatParameter (layout, ParamIDs::syncopation, "Syncopation", 0.3f);
    addFloatParameter (layout, ParamIDs::randomness, "Randomness", 0.4f);

    return layout;
}

int readIntParam (const std::atomic<float>* raw, int lowest, int highest, int fallback)
{
    // A null pointer reads as the fallback, which is then bounded like any other value.
    const float value = raw != nullptr ? raw->load (std::memory_order_relaxed) : (float) fallback;
    if (! std::isfinite (value))
        return fallback;

    // Clamp before rounding so huge values cannot overflow the conversion.
    const float bounded = juce::jlimit ((float) lowest - 1.0f, (float) highest + 1.0f, value);
    // For example, with a range of 0..7, 7.6 rounds to 8 and clamps to 7; 1e30 is bounded to 8
    // first and also gives 7; NaN has already returned the fallback, unclamped.
    const long rounded = std::lroundf (bounded);
    return rounded < lowest ? lowest : (rounded > highest ? highest : (int) rounded);
}

float readUnitParam (const std::atomic<float>* raw, float fallback)
{
    const float value = raw != nullptr ? raw->load (std::memory_order_relaxed) : fallback;
    if (! std::isfinite (value))
        return fallback;
    // A null pointer's fallback is clamped too, but a non-finite value returns the fallback as it
    // is.
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

} // namespace zavromel
