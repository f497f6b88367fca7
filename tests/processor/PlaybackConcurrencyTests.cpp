/*
 * Runs the processor's audio callback on one thread while the test thread generates, commits,
 * snapshots and copies patterns and changes parameters and bar locks. It counts note-ons and
 * note-offs per pitch, then stops the transport and checks that every pitch is balanced and
 * nothing is left pending.
 */
#include "ParameterHelpers.h"
#include "PatternFinaliser.h"
#include "ProcessorTestAccess.h"
#include "TestPlayHead.h"

#include <gtest/gtest.h>

#include <thread>

using zavromel::PatternNote;

namespace
{
// Makes up to 129 notes with steps inside the given bars, pitches 24 to 96, lengths from 0.1 to
// about 8.1 and roughly one slide in four, then finalises them for that bar count.
std::vector<PatternNote> randomPattern (juce::Random& random, int bars)
{
    std::vector<PatternNote> notes;
    const int count = random.nextInt (130);
    for (int i = 0; i < count; ++i)
        notes.push_back ({ random.nextInt (bars * 16), 24 + random.nextInt (73), random.nextFloat(),
                           0.1f + 8.0f * random.nextFloat(), random.nextInt (4) == 0 });
    zavromel::finalisePattern (notes, bars);
    return notes;
}
} // namespace

// The audio thread plays while the message thread generates, commits and copies patterns. Every note-on must
// be matched by a note-off once the transport stops. Built with ZAVROMEL_TSAN this also checks for data races.
TEST (PlaybackConcurrency, AudioThreadPlaysWhileMessageThreadCommits)
{
    ZavromelAudioProcessor p;
    zavromel::test::TestPlayHead head;
    head.bpm = 999.0; // many steps per second of test time
    p.setPlayHead (&head);
    p.prepareToPlay (48000.0, 64);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    // Each pitch's count rises on a note-on and falls on a note-off; only the audio thread writes
    // it, and it is read after the join.
    std::array<int, 128> openNotes {};
    int noteOns = 0;

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        // Reserves 8192 bytes of event storage in the MIDI buffer before the loop.
        midi.ensureSize (8192);

        const auto runBlock = [&] {
            midi.clear();
            p.processBlock (buffer, midi);
            for (const auto metadata : midi)
            {
                const auto message = metadata.getMessage();
                if (message.isNoteOn())
                {
                    ++openNotes[(size_t) message.getNoteNumber()];
                    ++noteOns;
                }
                else if (message.isNoteOff())
                {
                    --openNotes[(size_t) message.getNoteNumber()];
                }
            }
            head.advance (64, 48000.0);
            ++blocks;
        };

        while (! stop.load())
            runBlock();

        // One last block with the transport stopped gives the processor a chance to send the
        // note-offs for notes still sounding.
        head.playing = false;
        runBlock();
    });

    juce::Random random (20240315);
    std::vector<PatternNote> copy, sourceCopy;
    for (int i = 0; i < 600; ++i)
    {
        // One of 1, 2, 4 or 8 bars.
        const int bars = 1 << random.nextInt (4);
        // The loop turns in fours: a generate after changing the bars parameter, a plain commit,
        // then two rounds of snapshot followed by a conditional commit against the revision just
        // read.
        if (i % 4 == 0)
        {
            zavromel::test::setParameter (p, "bars", (float) random.nextInt (4));
            p.generate();
        }
        else if (i % 4 == 1)
        {
            auto notes = randomPattern (random, bars);
            p.commitPattern (std::move (notes), { random.nextInt (12), random.nextInt (9), bars, 1 + random.nextInt (4) }, {}, randomPattern (random, 1));
        }
        else
        {
            int32_t revision = 0;
            p.snapshotPattern (copy, nullptr, nullptr, &revision, &sourceCopy);
            p.commitPatternIfRevision (randomPattern (random, bars), { 0, 1, bars, 2 }, {}, {}, revision);
        }

        copy = p.copyPatternNotes();
        p.hasPattern();
        p.setBarLocked (random.nextInt (8), random.nextBool());
        zavromel::test::setRawParameter (p, "swing", random.nextFloat());

        // Let the audio thread through a few blocks now and then, so commits land mid-pattern.
        if (i % 8 == 0)
            for (const int target = blocks.load() + 4; blocks.load() < target;)
                std::this_thread::yield();
    }

    stop = true;
    audio.join();
    // Clears the play head, since head is a local of this test.
    p.setPlayHead (nullptr);

    // More than 100 note-ons shows the pattern actually played while commits were landing.
    EXPECT_GT (noteOns, 100);
    for (size_t pitch = 0; pitch < openNotes.size(); ++pitch)
        EXPECT_EQ (openNotes[pitch], 0) << "pitch " << pitch;
    EXPECT_EQ (ZavromelProcessorTestAccess::pendingCount (p), 0);
}
