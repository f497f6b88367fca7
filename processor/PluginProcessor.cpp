/*
 * Sets up the processor. The constructor builds the parameter state, takes the initial pattern
 * header from the parameters and starts the 100 ms timer that drives refitPattern. The rest checks
 * the sample rate and bus layout, creates the editor, and turns raw parameter values into the bar
 * count and PatternHeader that re-fitting compares against.
 */
#include "PluginProcessor.h"

#include "PluginEditor.h"

#include <cmath>

ZavromelAudioProcessor::ZavromelAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, zavromel::stateTreeType, zavromel::createParameterLayout())
{
    // The stored header starts out matching the parameters, so the first timer tick finds nothing
    // to re-fit.
    patternHeader = makePatternHeader();
    startTimer (100);
}

ZavromelAudioProcessor::~ZavromelAudioProcessor()
{
    stopTimer();
}

void ZavromelAudioProcessor::prepareToPlay (double rate, int)
{
    // A non-finite or non-positive rate falls back to 44100 so that samplesPerStep in processBlock
    // stays finite.
    sampleRate = (std::isfinite (rate) && rate > 0.0) ? rate : 44100.0;
}

void ZavromelAudioProcessor::releaseResources()
{
    // No MIDI buffer is available here, so the next processBlock or processBlockBypassed sends the
    // pending note-offs.
    if (pendingCount > 0)
        flushRequested.store (true);
}

bool ZavromelAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
}

int ZavromelAudioProcessor::getBarsFromParameter() const
{
    const auto* raw = apvts.getRawParameterValue (zavromel::ParamIDs::bars);
    const float value = raw != nullptr ? raw->load (std::memory_order_relaxed) : 1.0f;

    // The raw value is the choice index. For example, 2.6 rounds to 3, which gives 8 bars; a
    // missing or non-finite value gives index 1, which gives 2 bars. Out-of-range values clamp to
    // index 0 or 3.
    int index = 1;
    if (std::isfinite (value))
        index = (int) std::lroundf (juce::jlimit (-1.0f, 4.0f, value));

    static constexpr int barsForIndex[] { 1, 2, 4, 8 };
    return barsForIndex[juce::jlimit (0, 3, index)];
}

zavromel::PatternHeader ZavromelAudioProcessor::makePatternHeader() const
{
    using namespace zavromel;
    PatternHeader h;
    // The fallbacks equal PatternHeader's defaults, so a missing parameter leaves that field as a
    // default-built header would have it.
    h.key = readIntParam (apvts.getRawParameterValue (ParamIDs::key), 0, 11, 0);
    h.scale = readIntParam (apvts.getRawParameterValue (ParamIDs::scale), 0, 8, 1);
    h.octave = readIntParam (apvts.getRawParameterValue (ParamIDs::baseOctave), 1, 4, 2);
    h.bars = getBarsFromParameter();
    return h;
}

juce::AudioProcessorEditor* ZavromelAudioProcessor::createEditor()
{
    return new ZavromelAudioProcessorEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ZavromelAudioProcessor();
}
