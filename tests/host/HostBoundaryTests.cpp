/*
 * Loads the built VST3 through JUCE's own VST3 host and checks the plug-in as a host sees it: its
 * description, buses and MIDI traits, its published program, parameter IDs, names and defaults,
 * its saved state and one processed block. SetUp gives each test a fresh instance, loaded and
 * prepared at 48 kHz with 512-sample blocks, and TearDown releases its resources before destroying
 * it. The helpers rebuild the IDs JUCE derives on either side, so expected values are computed the
 * same way the host and client compute them.
 */
#include "PluginHost.h"
#include "ProgramLists.h"

#include <gtest/gtest.h>

#include <array>

using namespace zavromel::host;

namespace
{
constexpr double testRate = 48000.0;
constexpr int testBlock = 512;

// Packs four characters into a word with the first in the top byte; each goes through uint8 first
// so bytes above 0x7f are not sign-extended into the upper bits.
juce::uint32 fourCC (const char* code)
{
    return ((juce::uint32) (juce::uint8) code[0] << 24) | ((juce::uint32) (juce::uint8) code[1] << 16)
         | ((juce::uint32) (juce::uint8) code[2] << 8) | (juce::uint32) (juce::uint8) code[3];
}

// The hash JUCE's VST3 host makes of a class ID, given as four 32-bit words.
int hashOfClassId (const std::array<juce::uint32, 4>& words)
{
    // The unsigned arithmetic wraps modulo 2^32, so the running hash never overflows; the final
    // cast only reinterprets the 32 bits as a signed int.
    juce::uint32 value = 0;
    for (auto w : words)
        value = value * 31 + w;
    return (int) value;
}

// The VST3 parameter ID JUCE's client derives from a string ID.
juce::String vst3ParamId (const juce::String& id)
{
    // Masking the top bit keeps the number in 0..0x7fffffff, so the decimal string never carries a
    // minus sign.
    return juce::String ((juce::uint32) id.hashCode() & 0x7fffffffu);
}

class HostBoundary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String error;
        // Only this load fills the description; the second instances loaded inside tests pass
        // none.
        plugin = loadPlugin (findBundle(), testRate, testBlock, error, &description);
        // A fatal failure in SetUp keeps googletest from running the test body, so no test ever
        // sees a null plugin.
        ASSERT_NE (plugin, nullptr) << error;
    }

    void TearDown() override
    {
        // Guarded because a failed SetUp leaves the pointer null.
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin.reset();
    }

    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};
} // namespace

TEST_F (HostBoundary, Identity)
{
    EXPECT_EQ (description.name, "Zavromel");
    EXPECT_EQ (description.manufacturerName, "Wrenfold");
    EXPECT_EQ (description.version, "1.3.0");
    EXPECT_EQ (description.category, "Fx");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.uniqueId, hashOfClassId ({ 0xABCDEF01u, 0x9182FAEBu, fourCC ("Plzh"), fourCC ("Kmrw") }))
        << "the component's class ID must end in the maker and plug-in codes";
    EXPECT_EQ (plugin->getName(), "Zavromel");
}

TEST_F (HostBoundary, BusesMidiAndTraits)
{
    EXPECT_EQ (plugin->getBusCount (true), 0);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    auto* out = plugin->getBus (false, 0);
    EXPECT_EQ (out->getName(), "Output");
    EXPECT_EQ (out->getCurrentLayout(), juce::AudioChannelSet::stereo());
    // JUCE's host only asks the plug-in about layouts while it is inactive.
    plugin->releaseResources();
    // The input side is an empty bus list: mono output must be accepted and 5.1 refused.
    EXPECT_TRUE (plugin->checkBusesLayoutSupported ({ {}, { juce::AudioChannelSet::mono() } }));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported ({ {}, { juce::AudioChannelSet::create5point1() } }));

    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_TRUE (plugin->producesMidi());
    EXPECT_FALSE (plugin->isMidiEffect());
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (plugin->hasEditor());
}

TEST_F (HostBoundary, OneNamedProgramInThePublishedList)
{
    // JUCE's client adds a program-change parameter only for more than one program, and JUCE's host reads program
    // names only behind such a parameter: through the host's own program calls the single program stays unseen.
    EXPECT_EQ (plugin->getNumPrograms(), 0);

    // The client still publishes it in a program list on the root unit, which hosts that show presets list by name.
    const auto lists = publishedProgramLists (*plugin);
    ASSERT_EQ (lists.size(), 1u);
    EXPECT_TRUE (lists[0].onRootUnit);
    EXPECT_EQ (lists[0].programNames.joinIntoString ("|").toStdString(), "Default") << "one program, named";
}

TEST_F (HostBoundary, ParametersInLayoutOrder)
{
    struct Expected
    {
        const char* id;
        const char* name;
        float defaultNormalised;
    };
    // Choice and integer defaults as the host sees them: index / (count - 1).
    const Expected expected[] { { "key", "Key", 0.0f },
                                { "scale", "Scale", 1.0f / 8.0f },
                                { "genre", "Genre", 0.0f },
                                { "bars", "Bars", 1.0f / 3.0f },
                                { "baseOctave", "Base Octave", 1.0f / 3.0f },
                                { "density", "Density", 0.5f },
                                { "swing", "Swing", 0.1f },
                                { "velocityRange", "Velocity Range", 0.4f },
                                { "noteLength", "Note Length", 0.5f },
                                { "octaveSpread", "Octave Spread", 0.3f },
                                { "restProb", "Rest Probability", 0.15f },
                                { "slideProb", "Slide Probability", 0.1f },
                                { "syncopation", "Syncopation", 0.3f },
                                { "randomness", "Randomness", 0.4f } };

    const auto& params = plugin->getParameters();
    // At least the fourteen laid-out parameters plus the bypass parameter the host adds.
    ASSERT_GE (params.size(), 15);

    for (int i = 0; i < (int) std::size (expected); ++i)
    {
        // The cast reaches getParameterID, which the plain processor parameter does not offer.
        auto* p = dynamic_cast<juce::HostedAudioProcessorParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), vst3ParamId (expected[i].id)) << expected[i].id;
        EXPECT_EQ (p->getName (100), expected[i].name);
        // Scale's 1/8 is index 1 of nine choices, and Bars' 1/3 is index 1 of four, by the index /
        // (count - 1) rule.
        EXPECT_NEAR (p->getDefaultValue(), expected[i].defaultNormalised, 1.0e-4f) << expected[i].id;
        // A fresh instance must also hold each default as its current value.
        EXPECT_NEAR (p->getValue(), expected[i].defaultNormalised, 1.0e-4f) << expected[i].id;
    }

    int bypassCount = 0;
    for (auto* p : params)
        if (p->getName (100) == "Bypass")
            ++bypassCount;
    EXPECT_EQ (bypassCount, 1);
    EXPECT_NE (plugin->getBypassParameter(), nullptr);
}

TEST_F (HostBoundary, StateRoundTripsIntoASecondInstance)
{
    auto& params = plugin->getParameters();
    // By the same rule, 7/11 is index 7 of twelve keys and 1.0 the last of the bar choices.
    params[0]->setValueNotifyingHost (7.0f / 11.0f); // key G
    params[3]->setValueNotifyingHost (1.0f);         // 8 bars
    params[5]->setValueNotifyingHost (0.83f);        // density

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 0u);

    juce::String error;
    auto second = loadPlugin (findBundle(), testRate, testBlock, error);
    ASSERT_NE (second, nullptr) << error;
    second->setStateInformation (saved.getData(), (int) saved.getSize());

    // Only the fourteen laid-out parameters are compared, as in the layout test.
    for (int i = 0; i < 14; ++i)
        EXPECT_NEAR (second->getParameters()[i]->getValue(), params[i]->getValue(), 1.0e-4f) << i;

    juce::MemoryBlock savedAgain;
    second->getStateInformation (savedAgain);
    // Saving the restored instance again must give identical bytes, so the state neither loses nor
    // reorders anything.
    EXPECT_EQ (savedAgain, saved);
    second->releaseResources();
}

TEST_F (HostBoundary, AudioSilentAndIncomingMidiPassesThrough)
{
    TransportPlayHead transport;
    transport.sampleRate = testRate;
    transport.playing = false;
    plugin->setPlayHead (&transport);

    juce::AudioBuffer<float> buffer (2, testBlock);
    // Filling the input with 0.5 means a zero magnitude afterwards proves the plug-in cleared its
    // output.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < testBlock; ++i)
            buffer.setSample (ch, i, 0.5f);

    juce::MidiBuffer midi;
    // A controller on channel 2 at sample 17 and a note-on on channel 3 at sample 100.
    midi.addEvent (juce::MidiMessage::controllerEvent (2, 74, 99), 17);
    midi.addEvent (juce::MidiMessage::noteOn (3, 40, (juce::uint8) 90), 100);
    plugin->processBlock (buffer, midi);
    plugin->setPlayHead (nullptr);

    // This overload measures every channel over the whole block.
    EXPECT_EQ (buffer.getMagnitude (0, testBlock), 0.0f);

    bool sawNote = false;
    // The incoming note must come out with its pitch, channel and sample position unchanged.
    for (const auto m : midi)
        if (m.getMessage().isNoteOn() && m.getMessage().getNoteNumber() == 40 && m.getMessage().getChannel() == 3)
        {
            sawNote = true;
            EXPECT_EQ (m.samplePosition, 100);
        }
    EXPECT_TRUE (sawNote);
}
