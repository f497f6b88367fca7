/*
 * Drives the processor's pattern playback through a block runner and checks the MIDI it emits. The
 * tests cover step timing, queued note-offs that span blocks, swing, looping, slides, velocity
 * scaling, flushing on stop, bypass or release, ordering against incoming MIDI, tempo handling and
 * allocation. Each test sets a pattern through the test-access shim, runs blocks and compares the
 * captured events. An event's sample counts from the runner's elapsed total, and its offset lies
 * within its own block. Tests that restart the transport rewind the playhead and the elapsed
 * count, and some clear leftover note-offs with a bypassed block first.
 */
#include "AllocationCounter.h"
#include "MidiCapture.h"
#include "ParameterHelpers.h"
#include "ProcessorTestAccess.h"

#include <gtest/gtest.h>

#include <limits>

using zavromel::PatternHeader;
using zavromel::PatternNote;
using zavromel::test::BlockRunner;
using zavromel::test::CapturedEvent;
using Access = ZavromelProcessorTestAccess;

namespace
{
// Key 0, scale 1, one bar, octave 2. With sixteen steps per bar, the loop lasts 96000 samples at
// the tempo the tests use.
const PatternHeader oneBar { 0, 1, 1, 2 };

// At 120 BPM and 48 kHz a sixteenth step lasts 6000 samples.
constexpr int samplesPerStep = 6000;

struct Expected
{
    juce::int64 sample;
    bool on;
    int pitch;
    int velocity = -1; // -1: not checked
};

// Events are compared in order, and a count mismatch ends the comparison at once. Every event must
// be on channel 1, shown by a low status nibble of 0.
void expectEvents (const std::vector<CapturedEvent>& events, const std::vector<Expected>& expected)
{
    ASSERT_EQ (events.size(), expected.size());
    for (size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ (events[i].sample, expected[i].sample) << "event " << i;
        EXPECT_EQ (events[i].isNoteOn(), expected[i].on) << "event " << i;
        EXPECT_EQ (events[i].isNoteOff(), ! expected[i].on) << "event " << i;
        EXPECT_EQ (events[i].status & 0x0f, 0) << "channel 1, event " << i;
        EXPECT_EQ (events[i].data1, expected[i].pitch) << "event " << i;
        // A note-off's expected velocity is forced to 0, so its data2 is always checked. The -1
        // marker skips only note-on velocities.
        const int velocity = expected[i].on ? expected[i].velocity : 0;
        if (velocity >= 0)
        {
            EXPECT_EQ (events[i].data2, velocity) << "event " << i;
        }
    }
}

struct PlaybackTest : ::testing::Test
{
    // The swing parameter defaults to 0.1, which would shift odd steps. Zeroing it keeps every
    // step on the 6000-sample grid.
    PlaybackTest() { zavromel::test::setRawParameter (p, "swing", 0.0f); }

    void setPattern (std::vector<PatternNote> notes, PatternHeader header = oneBar)
    {
        Access::setPattern (p, std::move (notes), header);
    }

    ZavromelAudioProcessor p;
    BlockRunner runner { p };
};
} // namespace

// Note 36 is two steps long and ends at 11400, 95% of its 12000 samples. After the first
// 512-sample block, 11400 - 512 = 10888 remain. Blocks 1 to 21 end at sample 11264, so the off
// lands in the next block at offset 11400 - 11264 = 136. The note at step 8 (sample 48000) is
// never reached.
TEST_F (PlaybackTest, WorkedExampleQueuesTheNoteOffIntoTheTwentyThirdBlock)
{
    setPattern ({ { 0, 36, 1.0f, 2.0f, false }, { 8, 43, 1.0f, 1.0f, false } });

    const auto first = runner.run (512);
    expectEvents (first, { { 0, true, 36, 127 } });
    ASSERT_EQ (Access::pendingCount (p), 1);
    EXPECT_EQ (Access::pendingNoteOffs (p)[0].note, 36);
    EXPECT_EQ (Access::pendingNoteOffs (p)[0].samplesUntilOff, 10888);

    for (int block = 1; block < 22; ++block)
        EXPECT_TRUE (runner.run (512).empty()) << "block " << block;

    const auto twentyThird = runner.run (512);
    expectEvents (twentyThird, { { 11400, false, 36 } });
    EXPECT_EQ (twentyThird[0].offset, 136);
    EXPECT_EQ (Access::pendingCount (p), 0);
}

// Unswung, step 1 starts at 6000. The delay grows with swing: 1980 samples at 0.5 and 3960 at 1.0.
// The 12000-sample block covers even the latest start.
TEST_F (PlaybackTest, SwingDelaysOddSteps)
{
    setPattern ({ { 1, 40, 1.0f, 1.0f, false } });
    struct Case
    {
        float swing;
        juce::int64 expectedOn;
    };
    for (const auto c : { Case { 0.0f, 6000 }, Case { 0.5f, 7980 }, Case { 1.0f, 9960 } })
    {
        zavromel::test::setRawParameter (p, "swing", c.swing);
        runner.playHead.moveTo (0.0);
        runner.elapsed = 0;
        const auto events = runner.run (2 * samplesPerStep);
        ASSERT_FALSE (events.empty());
        EXPECT_EQ (events[0].sample, c.expectedOn) << "swing " << c.swing;
        p.processBlockBypassed (runner.buffer, runner.midi); // drop the queued note-off between cases
    }
}

TEST_F (PlaybackTest, PreRollWrapsIntoTheLoop)
{
    setPattern ({ { 0, 36, 1.0f, 0.1f, false }, { 15, 50, 1.0f, 0.1f, false } });
    // A quarter note holds four steps, so -0.25 ppq is one step before the loop start.
    runner.playHead.moveTo (-0.25); // step -1, which is step 15 of a one-bar loop
    // 6001 samples are needed so that step 0, at sample 6000, falls inside the block; step 15's
    // note ends 570 samples after it starts.
    const auto events = runner.run (samplesPerStep + 1);
    expectEvents (events, { { 0, true, 50 }, { 570, false, 50 }, { 6000, true, 36 } });
}

TEST_F (PlaybackTest, StartOnABlockEdgeSoundsOnceDespiteHostRounding)
{
    // A note at step 1 starts exactly where the first 6000-sample block ends. Hosts report positions with
    // rounding error either way; the note must sound once, at the start of the second block.
    setPattern ({ { 1, 40, 1.0f, 0.5f, false } });
    // Each case rewinds the transport and empties the queue with a bypassed block. The second
    // block then reports step 1 (0.25 ppq) off by the error, so the start must neither repeat nor
    // vanish.
    for (const double error : { -1.0e-12, 0.0, 1.0e-12 })
    {
        runner.playHead.moveTo (0.0);
        runner.elapsed = 0;
        p.processBlockBypassed (runner.buffer, runner.midi);
        auto events = runner.run (samplesPerStep);
        runner.playHead.ppq = 0.25 + error;
        const auto second = runner.run (samplesPerStep);
        events.insert (events.end(), second.begin(), second.end());

        int noteOns = 0;
        for (const auto& e : events)
            if (e.isNoteOn())
            {
                ++noteOns;
                EXPECT_EQ (e.sample, samplesPerStep) << "position error " << error;
            }
        EXPECT_EQ (noteOns, 1) << "position error " << error;
    }
}

TEST_F (PlaybackTest, LoopsOverThePatternBars)
{
    setPattern ({ { 0, 36, 1.0f, 1.0f, false } });
    // A tenth of a sample in, so no note start falls exactly on a block edge.
    runner.playHead.moveTo (-0.1 / 24000.0);
    // 400 blocks of 512 cover 204800 samples, just over two loops of 96000. The note starts at 0,
    // 96000 and 192000 and ends 5700 after each start.
    const auto events = runner.runBlocks (400, 512);
    expectEvents (events, { { 0, true, 36 }, { 5700, false, 36 }, { 96000, true, 36 }, { 101700, false, 36 },
                            { 192000, true, 36 }, { 197700, false, 36 } });

    // A block longer than the loop starts the note once per pass.
    runner.playHead.moveTo (0.0);
    // One 200000-sample block crosses the loop start at 0, 96000 and 192000, so three starts.
    const auto longBlock = runner.run (200000);
    int starts = 0;
    for (const auto& e : longBlock)
        starts += e.isNoteOn() ? 1 : 0;
    EXPECT_EQ (starts, 3);
}

TEST_F (PlaybackTest, VelocityNeverZeroAndAtMost127)
{
    setPattern ({ { 0, 36, 0.003f, 1.0f, false }, { 4, 37, 1.5f, 1.0f, false }, { 8, 38, 0.5f, 1.0f, false }, { 12, 39, 0.004f, 1.0f, false } });
    std::vector<int> velocities;
    for (const auto& e : runner.run (16 * samplesPerStep))
        if (e.isNoteOn())
            velocities.push_back (e.data2);
    EXPECT_EQ (velocities, (std::vector<int> { 1, 127, 64, 1 }));
}

TEST_F (PlaybackTest, SlideOverlapsTheNextNoteOfAnotherPitch)
{
    // The sliding note spans four steps, 24000 samples. Before a different pitch its off moves to
    // 24720, 720 samples into the next note. Before the same pitch it keeps its normal end at
    // 22800.
    setPattern ({ { 0, 36, 1.0f, 4.0f, true }, { 4, 43, 1.0f, 1.0f, false } });
    expectEvents (runner.run (30000), { { 0, true, 36 }, { 24000, true, 43 }, { 24720, false, 36 }, { 29700, false, 43 } });

    setPattern ({ { 0, 36, 1.0f, 4.0f, true }, { 4, 36, 1.0f, 1.0f, false } });
    runner.playHead.moveTo (0.0);
    runner.elapsed = 0;
    expectEvents (runner.run (30000), { { 0, true, 36 }, { 22800, false, 36 }, { 24000, true, 36 }, { 29700, false, 36 } });
}

TEST_F (PlaybackTest, FullQueueEndsNotesAtTheBlocksLastSample)
{
    // Every queue slot holds a far-off entry, so no new note-off can be queued. A note must end
    // inside the block that starts it, at that block's last sample.
    setPattern ({ { 0, 36, 1.0f, 2.0f, false } });
    for (auto& entry : Access::pendingNoteOffs (p))
        entry = { 60, 1000000 };
    Access::pendingCount (p) = ZavromelAudioProcessor::maxPendingNoteOffs;

    // The note starts 511.5 samples into the block: on its last sample, which it then shares with its note-off.
    runner.playHead.moveTo ((16.0 - 511.5 / samplesPerStep) / 4.0);
    // Sixteen steps less 511.5 samples, at four steps per ppq, puts the loop restart 511.5 samples
    // into the block, which the start rounds down to 511.
    const auto last = runner.run (512);
    expectEvents (last, { { 511, true, 36 }, { 511, false, 36 } });

    // A note starting at the block's first sample also ends at its last.
    runner.playHead.moveTo (0.0);
    runner.elapsed = 0;
    expectEvents (runner.run (512), { { 0, true, 36 }, { 511, false, 36 } });
    // The filler entries are still queued; none was pushed out to make room.
    EXPECT_EQ (Access::pendingCount (p), ZavromelAudioProcessor::maxPendingNoteOffs);
}

TEST_F (PlaybackTest, StoppingTheTransportSendsEveryQueuedNoteOff)
{
    enum class Stop
    {
        transportStopped,
        noPosition,
        noPlayHead
    };
    for (const auto stop : { Stop::transportStopped, Stop::noPosition, Stop::noPlayHead })
    {
        // A fresh processor per case keeps the cases apart.
        ZavromelAudioProcessor q;
        BlockRunner r { q };
        Access::setPattern (q, { { 0, 36, 1.0f, 2.0f, false }, { 1, 38, 1.0f, 2.0f, false } }, oneBar);
        // Steps 0 and 1 both sound within 8000 samples. Only note 38's off is left queued.
        r.run (8000); // both notes start; the first ends in the block, the second is queued
        ASSERT_EQ (Access::pendingCount (q), 1);

        r.playHead.playing = stop != Stop::transportStopped;
        r.playHead.hasPosition = stop != Stop::noPosition;
        if (stop == Stop::noPlayHead)
            q.setPlayHead (nullptr);

        // Each way of losing the transport must send that off at offset 0 and then leave nothing
        // further to send.
        const auto events = r.run (512);
        ASSERT_EQ (events.size(), 1u);
        EXPECT_TRUE (events[0].isNoteOff());
        EXPECT_EQ (events[0].data1, 38);
        EXPECT_EQ (events[0].offset, 0);
        EXPECT_EQ (Access::pendingCount (q), 0);
        EXPECT_TRUE (r.run (512).empty());
    }
}

TEST_F (PlaybackTest, BypassSendsNoNotesAndEmptiesTheQueue)
{
    setPattern ({ { 0, 36, 1.0f, 2.0f, false }, { 8, 43, 1.0f, 1.0f, false } });
    runner.run (512);
    ASSERT_EQ (Access::pendingCount (p), 1);
    // releaseResources raises the flush request that the next block honours.
    p.releaseResources();

    const auto bypassed = runner.run (512, true);
    // The first bypassed block sends the queued off at its offset 0, which is absolute sample 512,
    // and clears the request.
    expectEvents (bypassed, { { 512, false, 36 } });
    EXPECT_EQ (bypassed[0].offset, 0);
    EXPECT_FALSE (Access::flushRequested (p).load());

    // Still bypassed across the note at step 8: nothing.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE (runner.run (512, true).empty());
    // Bypass also leaves the audio buffer silent on both channels.
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (runner.buffer.getMagnitude (channel, 0, 512), 0.0f);
}

TEST_F (PlaybackTest, RequestedFlushHappensEvenInAnEmptyBlock)
{
    setPattern ({ { 0, 36, 1.0f, 2.0f, false } });
    runner.run (512);
    p.releaseResources();
    ASSERT_TRUE (Access::flushRequested (p).load());

    // Even a zero-sample block carries out the requested flush.
    const auto events = runner.run (0);
    ASSERT_EQ (events.size(), 1u);
    EXPECT_TRUE (events[0].isNoteOff());
    EXPECT_EQ (Access::pendingCount (p), 0);
    EXPECT_FALSE (Access::flushRequested (p).load());
}

TEST_F (PlaybackTest, IncomingMidiPassesThroughFirstAtEqualPositions)
{
    setPattern ({ { 0, 36, 1.0f, 1.0f, false } });
    // A queued off for 50 due at offset 0 and a pattern start at 0 coincide with an incoming
    // controller at 0.
    Access::pendingNoteOffs (p)[0] = { 50, 0 };
    Access::pendingCount (p) = 1;

    juce::MidiBuffer incoming;
    incoming.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 0);
    incoming.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 90), 3);
    incoming.addEvent (juce::MidiMessage::noteOff (2, 60), 7000);

    const auto events = runner.run (8000, false, &incoming);
    // At offset 0 the expected order is the incoming message, then the queued note-off, then the
    // new note-on. The incoming channel-2 messages keep their offsets 3 and 7000, around the
    // pattern's off at 5700.
    ASSERT_EQ (events.size(), 6u);
    EXPECT_EQ (events[0].status, 0xb0);
    EXPECT_EQ (events[0].data1, 7);
    EXPECT_EQ (events[0].data2, 100);
    EXPECT_TRUE (events[1].isNoteOff());
    EXPECT_EQ (events[1].data1, 50);
    EXPECT_TRUE (events[2].isNoteOn());
    EXPECT_EQ (events[2].data1, 36);
    EXPECT_EQ (events[3].status, 0x91);
    EXPECT_EQ (events[3].offset, 3);
    EXPECT_EQ (events[4].data1, 36);
    EXPECT_EQ (events[4].offset, 5700);
    EXPECT_EQ (events[5].status, 0x81);
    EXPECT_EQ (events[5].offset, 7000);
}

TEST_F (PlaybackTest, TempoTakesUsableHostValuesClamped)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        juce::Optional<double> host;
        double expected;
    };
    // Cases run in order, so a rejected value keeps the previous tempo of 140. Rejected values are
    // 0.5, 1.0, NaN and a missing value. 10 is clamped up to 20, and 2000 or infinity down to 999.
    const Case cases[] = { { 140.0, 140.0 }, { 0.5, 140.0 }, { nan, 140.0 }, { {}, 140.0 }, { 1.0, 140.0 },
                           { 10.0, 20.0 }, { 2000.0, 999.0 }, { std::numeric_limits<double>::infinity(), 999.0 },
                           { 240.0, 240.0 } };
    for (const auto& c : cases)
    {
        runner.playHead.bpm = c.host;
        runner.run (64);
        EXPECT_EQ (Access::bpm (p), c.expected);
        EXPECT_EQ (Access::exportBpm (p).load(), c.expected);
    }

    // At 240 BPM a step lasts 3000 samples.
    setPattern ({ { 2, 36, 1.0f, 1.0f, false } });
    runner.playHead.moveTo (0.0);
    runner.elapsed = 0;
    const auto events = runner.run (8000);
    ASSERT_FALSE (events.empty());
    // At 3000 samples per step, step 2 starts at 6000.
    EXPECT_EQ (events[0].sample, 6000);
}

TEST_F (PlaybackTest, WithoutPositionOrStoreOnlyDueNoteOffsGoOut)
{
    setPattern ({ { 0, 36, 1.0f, 1.0f, false } });

    enum class Obstacle
    {
        noPpq,
        nonFinitePpq,
        storeBusy
    };
    for (const auto obstacle : { Obstacle::noPpq, Obstacle::nonFinitePpq, Obstacle::storeBusy })
    {
        // The two entries are due at 100 and at 900 samples.
        Access::pendingNoteOffs (p)[0] = { 50, 100 };
        Access::pendingNoteOffs (p)[1] = { 51, 900 };
        Access::pendingCount (p) = 2;
        runner.playHead.moveTo (0.0);
        if (obstacle == Obstacle::noPpq)
            runner.playHead.ppq = {};
        if (obstacle == Obstacle::nonFinitePpq)
            runner.playHead.ppq = std::numeric_limits<double>::quiet_NaN();

        std::vector<CapturedEvent> events;
        if (obstacle == Obstacle::storeBusy)
        {
            // Holding the pattern store's spin lock while the block runs leaves the processor
            // finding the store busy.
            const juce::SpinLock::ScopedLockType busy (Access::patternLock (p));
            events = runner.run (512);
        }
        else
        {
            events = runner.run (512);
        }

        // The queue is still counted down without a position or store: the off at 100 goes out and
        // the other drops to 388. The pattern's note at step 0 is not started.
        ASSERT_EQ (events.size(), 1u);
        EXPECT_EQ (events[0].data1, 50);
        EXPECT_EQ (events[0].offset, 100);
        ASSERT_EQ (Access::pendingCount (p), 1);
        EXPECT_EQ (Access::pendingNoteOffs (p)[0].samplesUntilOff, 900 - 512);
        // Emptying the queue keeps the next case's setup independent.
        Access::pendingCount (p) = 0;
    }

    // Free again: the note plays.
    runner.playHead.moveTo (0.0);
    const auto events = runner.run (512);
    ASSERT_EQ (events.size(), 1u);
    EXPECT_TRUE (events[0].isNoteOn());
}

TEST_F (PlaybackTest, ProcessBlockDoesNotAllocate)
{
    std::vector<PatternNote> notes;
    for (int step = 0; step < 128; ++step)
        notes.push_back ({ step, 36 + step % 24, 0.8f, step % 3 == 0 ? 1.0f : 2.5f, step % 5 == 0 });
    // 128 notes fill eight bars with varied pitch, lengths of 1 or 2.5 steps and a slide every
    // fifth step. Swing is on.
    setPattern (std::move (notes), { 0, 1, 8, 2 });
    zavromel::test::setRawParameter (p, "swing", 0.3f);

    auto& buffer = runner.buffer;
    auto& midi = runner.midi;
    int messages = 0;
    {
        zavromel::test::ScopedAllocationCounter counter;
        for (int block = 0; block < 3000; ++block)
        {
            midi.clear();
            // Blocks 999, 1999 and 2999 run with the transport stopped. Blocks 0, 700, 1400, 2100
            // and 2800 are bypassed, so both flush paths run inside the counted scope.
            runner.playHead.playing = block % 1000 != 999; // a stop now and then
            if (block % 700 == 0)
                p.processBlockBypassed (buffer, midi);
            else
                p.processBlock (buffer, midi);
            messages += midi.getNumEvents();
            runner.playHead.advance (buffer.getNumSamples(), 48000.0);
        }
        EXPECT_EQ (counter.count(), 0);
    }
    EXPECT_GT (messages, 400); // about two passes of the pattern
}
