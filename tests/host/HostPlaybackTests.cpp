/*
 * Plays the loaded plug-in against a simulated transport at 124 bpm in 480-sample blocks and
 * checks the MIDI it sends. A state holding only a seed must play the pattern the engine makes
 * directly from that seed, at the sample times its note spans give; a project saved from one
 * instance must play the same note-ons in a second; a stopped transport must produce no events.
 * Each test sets the plug-in's own state through setPluginOwnState before capturing with
 * playAndCapture.
 */
#include "PluginHost.h"

#include "Engine.h"
#include "NoteSpan.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zavromel;
using namespace zavromel::host;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480;
constexpr double bpm = 124.0;

// What engine 1 makes from the seed under the default parameters.
std::vector<PatternNote> expectedPattern (juce::uint32 seed)
{
    GeneratorConfig config;
    config.seed = seed;
    // Swing 0.1 matches the swing default the boundary tests expect from the host.
    config.engine = 1;
    config.swing = 0.1f;
    return runEngine (config);
}

struct NoteEvent
{
    // An off of -1 marks a note whose note-off has not been seen.
    int64_t on = 0, off = -1;
    int pitch = 0;
};

// Pairs each note-on with the next note-off of its pitch.
std::vector<NoteEvent> pairNotes (const std::vector<CapturedEvent>& events)
{
    std::vector<NoteEvent> notes;
    for (const auto& e : events)
    {
        // A note-off closes the earliest still-open note of its pitch, so repeated overlapping
        // notes of one pitch close oldest first; a note-off with no open note is dropped.
        if (e.message.isNoteOn())
            notes.push_back ({ e.sample, -1, e.message.getNoteNumber() });
        else if (e.message.isNoteOff())
            for (auto& n : notes)
                if (n.pitch == e.message.getNoteNumber() && n.off < 0)
                {
                    n.off = e.sample;
                    break;
                }
    }
    return notes;
}

class HostPlayback : public ::testing::Test
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto plugin = loadPlugin (findBundle(), rate, blockSize, error);
        // EXPECT rather than ASSERT because a fatal assertion cannot return a value; callers
        // ASSERT on the result.
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    std::vector<CapturedEvent> play (juce::AudioPluginInstance& plugin, int blocks)
    {
        // A new transport each call, so every capture starts from the play head's initial
        // position.
        TransportPlayHead transport;
        transport.sampleRate = rate;
        transport.bpm = bpm;
        return playAndCapture (plugin, transport, blockSize, blocks);
    }
};
} // namespace

TEST_F (HostPlayback, SeedOnlyStatePlaysTheRecreatedPatternInTime)
{
    constexpr juce::uint32 seed = 777;
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    setPluginOwnState (*plugin, seedOnlyState (seed));

    const auto pattern = expectedPattern (seed);
    ASSERT_FALSE (pattern.empty());

    // 48000 * 60 / 124 / 4 = about 5806.45 samples per sixteenth step.
    const double samplesPerStep = rate * 60.0 / bpm * 0.25;
    const int loopSteps = 32; // two bars, the default
    // 2 * 32 * 5806.45 = 371612.9 samples, over 480 per block rounds up to 775 blocks.
    const int blocks = (int) std::ceil (2 * loopSteps * samplesPerStep / blockSize); // two passes of the loop
    const auto played = pairNotes (play (*plugin, blocks));
    // 775 * 480 = 372000 samples, slightly past two loops.
    const int64_t captured = (int64_t) blocks * blockSize;

    std::vector<NoteEvent> expected;
    // Three passes because the capture runs past two loops: the third pass's first note at about
    // 371613 still starts inside 372000, and later ones are filtered out by the start check.
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < (int) pattern.size(); ++i)
        {
            // The span's start and end are in steps, which the next lines scale by samplesPerStep
            // and shift by whole loops.
            const auto span = computeNoteSpan (pattern.data(), (int) pattern.size(), i, loopSteps, 0.1f);
            const double start = (span.start + pass * loopSteps) * samplesPerStep;
            if (start < (double) captured)
                expected.push_back ({ (int64_t) start, (int64_t) ((span.end + pass * loopSteps) * samplesPerStep), pattern[(size_t) i].pitch });
        }

    // Lists both sides line by line so a count mismatch shows where they part.
    juce::String both;
    for (size_t i = 0; i < std::max (played.size(), expected.size()); ++i)
        both << (i < played.size() ? juce::String (played[i].on) + " " + juce::String (played[i].pitch) : "-") << " | "
             << (i < expected.size() ? juce::String (expected[i].on) + " " + juce::String (expected[i].pitch) : "-") << "\n";
    ASSERT_EQ (played.size(), expected.size()) << both;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (played[i].pitch, expected[i].pitch) << i;
        // Each block truncates its own offsets, so a time may land one sample early.
        EXPECT_NEAR ((double) played[i].on, (double) expected[i].on, 1.0) << i;
        // Note-offs at the very end may fall outside the capture, so only ends before the last
        // sample are compared.
        if (expected[i].off < captured - 1)
            EXPECT_NEAR ((double) played[i].off, (double) expected[i].off, 1.0) << i;
    }
    plugin->releaseResources();
}

TEST_F (HostPlayback, SavedProjectPlaysTheSameInASecondInstance)
{
    auto first = load();
    ASSERT_NE (first, nullptr);
    setPluginOwnState (*first, seedOnlyState (424242));
    // 400 blocks of 480 samples is four seconds at 48 kHz.
    const auto firstMidi = describeNoteOns (play (*first, 400));
    ASSERT_TRUE (firstMidi.isNotEmpty());

    juce::MemoryBlock project;
    first->getStateInformation (project);

    auto second = load();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (project.getData(), (int) project.getSize());
    EXPECT_EQ (describeNoteOns (play (*second, 400)), firstMidi);

    first->releaseResources();
    second->releaseResources();
}

TEST_F (HostPlayback, StoppedTransportSendsNothingNew)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    setPluginOwnState (*plugin, seedOnlyState (99));

    TransportPlayHead transport;
    transport.sampleRate = rate;
    transport.playing = false;
    // Nothing at all may come out, not even note-offs.
    EXPECT_TRUE (playAndCapture (*plugin, transport, blockSize, 50).empty());
    plugin->releaseResources();
}
