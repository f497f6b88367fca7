/*
 * Drives the main view's timer by hand and checks what each frame changes. Each harness.tick() is
 * one frame that advances the clock by 1/30 s. The flash, sweep and bounce phases rest at or above
 * 1 and restart from their first step on the tick that consumes the processor's patternChanged
 * flag. Further tests check that the seed text and bar chips refresh from that tick, that the
 * octave combo follows the parameter without writing to it, and that chip visibility is put right
 * on the next tick.
 */
#include "EditorHarness.h"
#include "ParameterHelpers.h"

#include <gtest/gtest.h>

using zavromel::test::EditorHarness;
using zavromel::test::setParameter;
using zavromel::test::setRawParameter;

namespace
{
// Counts the parameter changes that reach the host.
struct HostNotifications : juce::AudioProcessorListener
{
    // The listener is registered for exactly this object's lifetime, so it must not outlive the
    // processor it listens to.
    explicit HostNotifications (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostNotifications() override { processor.removeListener (this); }

    // Only parameter changes are recorded, by index; processor-wide change notices are ignored.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.push_back (index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;
    std::vector<int> changed;
};

// One entry per tick for each animation phase, in tick order.
struct PhaseTrace
{
    std::vector<float> flash, sweep, bounce;
};

// The phases after each tick, counted from the tick that sees the new pattern.
PhaseTrace traceTicks (EditorHarness& harness, int ticks)
{
    PhaseTrace trace;
    for (int i = 0; i < ticks; ++i)
    {
        // Each sample is taken after its tick, so entry 0 is the state right after the tick that
        // saw the new pattern.
        harness.tick();
        trace.flash.push_back (harness.view().strikeFlash);
        trace.sweep.push_back (harness.view().forgeSweep);
        trace.bounce.push_back (harness.view().generateButton.strikePhase);
    }
    return trace;
}

// A phase below 1 means its animation is still running, so the count is the number of frames that
// animation lasted.
int countBelowOne (const std::vector<float>& values)
{
    return (int) std::count_if (values.begin(), values.end(), [] (float v) { return v < 1.0f; });
}
} // namespace

TEST (MainViewTimer, IdleViewOnlyAdvancesTheClock)
{
    EditorHarness harness;
    harness.openEditor();
    auto& view = harness.view();

    // 33 ms gives about 30 frames a second, matching the 1/30 s clock step.
    EXPECT_TRUE (MainViewTestAccess::isTimerRunning (view));
    EXPECT_EQ (MainViewTestAccess::timerInterval (view), 33);

    for (int i = 0; i < 66; ++i)
        harness.tick();

    // The step is the float 1/30 widened to double, so the expected value uses the same rounding
    // as the view.
    EXPECT_DOUBLE_EQ (view.animationClock, 66.0 * (double) (1.0f / 30.0f));
    // After 66 idle ticks every phase sits at its resting value of 2.
    EXPECT_EQ (view.strikeFlash, 2.0f);
    EXPECT_EQ (view.forgeSweep, 2.0f);
    EXPECT_EQ (view.buttonBounce, 2.0f);
    EXPECT_EQ (view.generateButton.strikePhase, 2.0f);
}

TEST (MainViewTimer, NewPatternRunsFlashSweepAndBounce)
{
    EditorHarness harness;
    harness.openEditor();
    // One idle tick first, so the traced ticks start from a view at rest.
    harness.tick();

    harness.processor.patternChanged.store (true);
    const auto trace = traceTicks (harness, 20);

    EXPECT_FALSE (harness.processor.patternChanged.load());

    // Nine ticks with a flash, fifteen with a sweep.
    EXPECT_EQ (countBelowOne (trace.flash), 9);
    EXPECT_EQ (countBelowOne (trace.sweep), 15);
    // The flash climbs by 5/48 a tick, from 5/48 at entry 0 to 45/48 at entry 8; entry 9 reaches
    // 50/48 and then holds. The sweep climbs by 5/78 and first reaches 80/78 at entry 15.
    EXPECT_NEAR (trace.flash[0], 5.0f / 48.0f, 1.0e-6f);
    EXPECT_NEAR (trace.flash[8], 45.0f / 48.0f, 1.0e-6f);
    EXPECT_NEAR (trace.flash[9], 50.0f / 48.0f, 1.0e-6f);
    EXPECT_EQ (trace.flash[19], trace.flash[9]);
    EXPECT_NEAR (trace.sweep[0], 5.0f / 78.0f, 1.0e-6f);
    EXPECT_NEAR (trace.sweep[15], 80.0f / 78.0f, 1.0e-6f);
    EXPECT_EQ (trace.sweep[19], trace.sweep[15]);

    // The bounce steps by sixths over eight ticks and then rests at 8/6.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR (trace.bounce[(size_t) i], (float) (i + 1) / 6.0f, 1.0e-6f) << i;
    // The bounce ends on 8/6 at entry 7 and holds there to the last tick.
    EXPECT_EQ (trace.bounce[19], trace.bounce[7]);
}

TEST (MainViewTimer, SecondPatternRestartsTheAnimations)
{
    EditorHarness harness;
    harness.openEditor();

    harness.processor.patternChanged.store (true);
    traceTicks (harness, 3);

    // The flag is raised again mid-animation; the next tick starts every phase over at its first
    // step instead of carrying on.
    harness.processor.patternChanged.store (true);
    const auto trace = traceTicks (harness, 1);
    EXPECT_NEAR (trace.flash[0], 5.0f / 48.0f, 1.0e-6f);
    EXPECT_NEAR (trace.sweep[0], 5.0f / 78.0f, 1.0e-6f);
    EXPECT_NEAR (trace.bounce[0], 1.0f / 6.0f, 1.0e-6f);
}

TEST (MainViewTimer, NewPatternRefreshesSeedTextAndChips)
{
    EditorHarness harness;
    harness.openEditor();
    auto& view = harness.view();
    EXPECT_EQ (view.seedEntry.getText(), "");

    // A seed and bar count that the view has not seen yet: only the pattern-changed tick picks them up.
    harness.processor.currentSeed.store (4242);
    // A raw bars value of 2 means four bars, so chips 0 to 3 show and chip 4 stays hidden.
    setRawParameter (harness.processor, "bars", 2.0f);
    harness.processor.patternChanged.store (true);
    harness.tick();

    EXPECT_EQ (view.seedEntry.getText(), "4242");
    EXPECT_TRUE (view.barChips[3]->isVisible());
    EXPECT_FALSE (view.barChips[4]->isVisible());
}

TEST (MainViewTimer, OctaveComboFollowsTheParameterWithoutWritingIt)
{
    EditorHarness harness;
    // This change comes before the listener exists, and the next one is cleared before the first
    // tick, so only writes made while ticking are counted.
    setParameter (harness.processor, "baseOctave", 3.0f);
    HostNotifications notifications (harness.processor);
    harness.openEditor();
    auto& combo = harness.view().octaveRow.combo;

    setParameter (harness.processor, "baseOctave", 1.0f);
    notifications.changed.clear();
    harness.tick();
    // Octaves 1 to 4 map to combo items 0 to 3, so 1 selects item 0.
    EXPECT_EQ (combo.getSelectedItemIndex(), 0);

    // Raw values outside 1..4 pick the nearest end, on every tick, and stay as they are.
    for (const auto& [raw, index] : { std::pair { 7.0f, 3 }, std::pair { 0.0f, 0 }, std::pair { 4.9f, 3 }, std::pair { 2.0f, 1 } })
    {
        setRawParameter (harness.processor, "baseOctave", raw);
        harness.tick();
        harness.tick();
        EXPECT_EQ (combo.getSelectedItemIndex(), index) << raw;
        EXPECT_EQ (harness.processor.apvts.getRawParameterValue ("baseOctave")->load(), raw);
    }

    EXPECT_TRUE (notifications.changed.empty());
}

TEST (MainViewTimer, ChipVisibilityIsRepairedOnTheNextTick)
{
    EditorHarness harness;
    setParameter (harness.processor, "bars", 2.0f); // four bars
    harness.openEditor();
    auto& view = harness.view();

    view.barChips[3]->setVisible (false);
    harness.tick();
    EXPECT_TRUE (view.barChips[3]->isVisible());

    // One bar while a chip shows: the raw value changes behind the combo's back.
    setRawParameter (harness.processor, "bars", 0.0f);
    harness.tick();
    for (auto& chip : view.barChips)
        EXPECT_FALSE (chip->isVisible());
}
