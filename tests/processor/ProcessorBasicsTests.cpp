/*
 * Checks a freshly built processor's fixed properties, its parameter layout and defaults, and
 * which bus layouts it accepts. It also checks how raw parameter values of every kind, including
 * non-finite and out-of-range ones, turn into bars, header fields, clamped integers and unit
 * floats.
 */
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zavromel;

namespace
{
constexpr float nanValue = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

void setRaw (ZavromelAudioProcessor& p, const char* id, float value)
{
    // Writes straight into the raw atomic, bypassing the parameter's range and snapping. Odd
    // values therefore reach the readers unchanged.
    p.apvts.getRawParameterValue (id)->store (value);
}
} // namespace

TEST (ProcessorBasics, FreshInstance)
{
    ZavromelAudioProcessor p;
    EXPECT_EQ (p.getName(), "Zavromel");
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Default");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_TRUE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_EQ (p.apvts.state.getType().toString(), "Tillmoor");
    // Defaults give key 0, scale 1, the second bars choice (2 bars) and octave 2.
    EXPECT_EQ (p.makePatternHeader(), (PatternHeader { 0, 1, 2, 2 }));
    EXPECT_EQ (p.currentSeed.load(), 0u);
    for (auto& lock : p.barLocked)
        EXPECT_FALSE (lock.load());

    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBusCount (true), 0);
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
}

TEST (ProcessorBasics, ParameterLayout)
{
    ZavromelAudioProcessor p;
    const juce::StringArray ids { "key", "scale", "genre", "bars", "baseOctave", "density", "swing", "velocityRange",
                                  "noteLength", "octaveSpread", "restProb", "slideProb", "syncopation", "randomness" };
    const float defaults[] { 0, 1, 0, 1, 2, 0.5f, 0.1f, 0.4f, 0.5f, 0.3f, 0.15f, 0.1f, 0.3f, 0.4f };

    const auto& params = p.getParameters();
    ASSERT_EQ (params.size(), ids.size());
    for (int i = 0; i < ids.size(); ++i)
    {
        auto* withId = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterID(), ids[i]);
        EXPECT_EQ (withId->getVersionHint(), 1);
        EXPECT_FLOAT_EQ (p.apvts.getRawParameterValue (ids[i])->load(), defaults[i]) << ids[i];
        EXPECT_TRUE (withId->isAutomatable());
        EXPECT_TRUE (withId->getLabel().isEmpty());
        // The first five parameters are choices or integers. From density on, each is a plain 0 to
        // 1 range in 0.01 steps.
        if (i >= 5)
        {
            const auto& range = withId->getNormalisableRange();
            EXPECT_EQ (range.start, 0.0f);
            EXPECT_EQ (range.end, 1.0f);
            EXPECT_FLOAT_EQ (range.interval, 0.01f);
            EXPECT_EQ (range.skew, 1.0f);
            EXPECT_FALSE (range.symmetricSkew);
        }
    }

    auto* genre = dynamic_cast<juce::AudioParameterChoice*> (p.apvts.getParameter ("genre"));
    ASSERT_NE (genre, nullptr);
    EXPECT_EQ (genre->choices[3], "Afro / Latin House");
    EXPECT_EQ (genre->choices[6], "UK Garage / 2-Step");
    auto* bars = dynamic_cast<juce::AudioParameterChoice*> (p.apvts.getParameter ("bars"));
    EXPECT_EQ (bars->choices, (juce::StringArray { "1 Bar", "2 Bars", "4 Bars", "8 Bars" }));
    auto* octave = dynamic_cast<juce::AudioParameterInt*> (p.apvts.getParameter ("baseOctave"));
    ASSERT_NE (octave, nullptr);
    EXPECT_EQ (octave->getRange(), juce::Range<int> (1, 4));
    EXPECT_EQ (p.apvts.getParameter ("restProb")->getName (100), "Rest Probability");
}

TEST (ProcessorBasics, BarsFromRawValue)
{
    ZavromelAudioProcessor p;
    // The raw value is a bars choice index, rounded and clamped to 0 to 3 (1, 2, 4 or 8 bars). So
    // 1.6 gives 2 and 4 bars, 0.5 gives 1 and 2 bars, and 7 gives 3 and 8 bars. Non-finite values
    // fall back to 2 bars, while a huge finite value clamps to 8.
    const std::pair<float, int> cases[] { { 1.6f, 4 }, { -0.4f, 1 }, { 7.0f, 8 }, { nanValue, 2 }, { inf, 2 },
                                          { -inf, 2 }, { 0.5f, 2 }, { 2.49f, 4 }, { 3.0f, 8 }, { 1e30f, 8 } };
    for (auto [raw, bars] : cases)
    {
        setRaw (p, "bars", raw);
        EXPECT_EQ (p.getBarsFromParameter(), bars) << raw;
    }
}

TEST (ProcessorBasics, HeaderFromRawValues)
{
    ZavromelAudioProcessor p;
    // 11.5 rounds to 12 and clamps to key 11. 0.4 rounds to 0 and clamps to octave 1.
    setRaw (p, "key", 11.5f);
    setRaw (p, "baseOctave", 0.4f);
    setRaw (p, "scale", nanValue);
    setRaw (p, "bars", 2.0f);
    // A NaN scale falls back to 1, and raw bars 2 is the 4-bar choice.
    EXPECT_EQ (p.makePatternHeader(), (PatternHeader { 11, 1, 4, 1 }));

    setRaw (p, "key", -3.0f);
    setRaw (p, "scale", 8.5f);
    setRaw (p, "baseOctave", 4.5f);
    // Key -3 clamps to 0, scale 8.5 to 8 and octave 4.5 to 4.
    EXPECT_EQ (p.makePatternHeader(), (PatternHeader { 0, 8, 4, 4 }));
}

TEST (ProcessorBasics, RawReaders)
{
    std::atomic<float> raw { 0.0f };
    // readIntParam rounds halves up (2.5 gives 3) and clamps to its range. It returns the fallback
    // for NaN or infinity, but a huge finite value clamps instead.
    const std::tuple<float, int> intCases[] { { 2.5f, 3 }, { -2.5f, 0 }, { 11.5f, 11 }, { nanValue, 7 }, { -inf, 7 }, { 1e38f, 11 }, { -1e38f, 0 } };
    for (auto [value, expected] : intCases)
    {
        raw = value;
        EXPECT_EQ (readIntParam (&raw, 0, 11, 7), expected) << value;
    }
    EXPECT_EQ (readIntParam (nullptr, 0, 11, 7), 7);
    EXPECT_EQ (readIntParam (nullptr, 1, 4, 9), 4); // a missing value's fallback is clamped like any value

    // readUnitParam clamps to 0 to 1 and takes the fallback for non-finite input. A null pointer
    // also yields the fallback, clamped like any value, so 7 becomes 1.
    const std::tuple<float, float, float> unitCases[] { { nanValue, 0.0f, 0.0f }, { inf, 0.3f, 0.3f }, { 1.7f, 0.5f, 1.0f },
                                                        { -0.2f, 0.5f, 0.0f }, { 0.42f, 0.5f, 0.42f } };
    for (auto [value, fallback, expected] : unitCases)
    {
        raw = value;
        EXPECT_EQ (readUnitParam (&raw, fallback), expected) << value;
    }
    EXPECT_EQ (readUnitParam (nullptr, 0.25f), 0.25f);
    EXPECT_EQ (readUnitParam (nullptr, 7.0f), 1.0f);
}

TEST (ProcessorBasics, BusLayouts)
{
    ZavromelAudioProcessor p;
    using Set = juce::AudioChannelSet;
    EXPECT_TRUE (p.checkBusesLayoutSupported ({ {}, { Set::mono() } }));
    EXPECT_TRUE (p.checkBusesLayoutSupported ({ {}, { Set::stereo() } }));
    EXPECT_FALSE (p.checkBusesLayoutSupported ({ {}, { Set::create5point1() } }));
    EXPECT_FALSE (p.checkBusesLayoutSupported ({ {}, { Set::disabled() } }));

    juce::AudioProcessor::BusesLayout withInput { { Set::create7point1() }, { Set::stereo() } };
    // The input bus plays no part: a 7.1 input beside a stereo output is accepted.
    EXPECT_TRUE (p.isBusesLayoutSupported (withInput));
}
