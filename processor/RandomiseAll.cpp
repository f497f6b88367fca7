/*
 * Randomises the parameters and fills in genre defaults. drawRandomSettings takes values from a
 * Mersenne Twister in a fixed order, and randomiseAll seeds the generator from std::random_device,
 * applies each draw unless its parameter is locked, then generates a new pattern.
 * applyGenreDefaults reads the genre, fills a GeneratorConfig with that genre's defaults and
 * writes eight continuous parameters unless they are locked. Every write snaps to the parameter's
 * legal values and notifies the host.
 */
#include "PluginProcessor.h"
#include "RandomDraws.h"

#include "GenreDefaults.h"

#include <cstdint>

namespace zavromel
{

float randomIndexValue (std::mt19937& generator, int n)
{
    // No output is consumed here, so the generator state stays as it was.
    if (n < 2)
        return 0.0f;

    // Reject the top partial run of outputs so every index is equally likely.
    constexpr uint64_t outputs = uint64_t { 1 } << 32;
    const auto range = (uint64_t) n;
    // For example, with n = 12, 2^32 % 12 = 4, so the four highest outputs are redrawn and each
    // index keeps exactly 357913941 outputs.
    const uint64_t limit = outputs - outputs % range;

    uint64_t value = 0;
    do
        value = (uint64_t) generator();
    while (value >= limit);

    return (float) (value % range);
}

float randomInRange (std::mt19937& generator, float a, float b)
{
    // 24 bits fit a float's mantissa exactly, so u runs from 0 to 1 - 2^-24 in steps of 2^-24.
    const float u = (float) (generator() >> 8) * 0x1.0p-24f;
    const float width = b - a;
    const float offset = u * width;
    return a + offset;
}

void drawRandomSettings (std::mt19937& generator, const std::function<void (const char*, float)>& set)
{
    // offset shifts the drawn index: baseOctave draws 0..2 and becomes 1..3.
    struct IndexDraw
    {
        const char* id;
        int count;
        float offset;
    };

    struct RangeDraw
    {
        const char* id;
        float low, high;
    };

    static constexpr IndexDraw indexDraws[] {
        { ParamIDs::key, 12, 0.0f },
        { ParamIDs::scale, 9, 0.0f },
        { ParamIDs::genre, 8, 0.0f },
        { ParamIDs::bars, 4, 0.0f },      // the choice index: 1, 2, 4 or 8 bars
        { ParamIDs::baseOctave, 3, 1.0f }, // 1..3: never the top octave
    };

    static constexpr RangeDraw rangeDraws[] {
        { ParamIDs::density, 0.25f, 0.85f },
        { ParamIDs::swing, 0.0f, 0.45f },
        { ParamIDs::velocityRange, 0.15f, 0.60f },
        { ParamIDs::noteLength, 0.20f, 0.80f },
        { ParamIDs::octaveSpread, 0.05f, 0.65f },
        { ParamIDs::restProb, 0.02f, 0.30f },
        { ParamIDs::slideProb, 0.0f, 0.35f },
        { ParamIDs::syncopation, 0.10f, 0.70f },
        { ParamIDs::randomness, 0.05f, 0.95f },
    };

    // All index draws come before the range draws. Reordering either table would give every
    // parameter different values for the same seed.
    for (const auto& draw : indexDraws)
    {
        const float value = randomIndexValue (generator, draw.count) + draw.offset;
        set (draw.id, value);
    }

    for (const auto& draw : rangeDraws)
    {
        const float value = randomInRange (generator, draw.low, draw.high);
        set (draw.id, value);
    }
}

} // namespace zavromel

using namespace zavromel;

namespace
{
// Snaps to a legal value of the parameter's range and sets it with the host notified; unknown IDs do nothing.
void setSnappedValue (juce::AudioProcessorValueTreeState& apvts, const juce::String& parameterID, float value)
{
    if (auto* parameter = apvts.getParameter (parameterID))
    {
        const auto& range = parameter->getNormalisableRange();
        // The value is snapped in parameter units, then normalised, because setValueNotifyingHost
        // takes a value in 0..1.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (range.snapToLegalValue (value)));
    }
}
} // namespace

void ZavromelAudioProcessor::setRandomUnlessLocked (const juce::String& parameterID, float value)
{
    if (! isLocked (parameterID))
        setSnappedValue (apvts, parameterID, value);
}

void ZavromelAudioProcessor::setDefaultUnlessLocked (const juce::String& parameterID, float value)
{
    if (! isLocked (parameterID))
        setSnappedValue (apvts, parameterID, value);
}

void ZavromelAudioProcessor::randomiseAll()
{
    std::random_device device;
    // The whole draw sequence depends on one 32-bit seed.
    std::mt19937 generator (device());

    drawRandomSettings (generator, [this] (const char* id, float value) { setRandomUnlessLocked (id, value); });

    // Generation runs after the draws, once the locked-aware parameter writes are done.
    generate();
}

void ZavromelAudioProcessor::applyGenreDefaults()
{
    GeneratorConfig config;
    // The genre is read as 0..7 with 0 as the fallback, the same eight choices that randomising
    // draws from.
    config.genre = readIntParam (apvts.getRawParameterValue (ParamIDs::genre), 0, 7, 0);
    fillGenreDefaults (config);

    // Randomness is not written here, so it keeps its current value.
    setDefaultUnlessLocked (ParamIDs::density, config.density);
    setDefaultUnlessLocked (ParamIDs::swing, config.swing);
    setDefaultUnlessLocked (ParamIDs::velocityRange, config.velocityRange);
    setDefaultUnlessLocked (ParamIDs::noteLength, config.noteLength);
    setDefaultUnlessLocked (ParamIDs::octaveSpread, config.octaveSpread);
    setDefaultUnlessLocked (ParamIDs::restProb, config.restProb);
    setDefaultUnlessLocked (ParamIDs::slideProb, config.slideProb);
    setDefaultUnlessLocked (ParamIDs::syncopation, config.syncopation);
}
