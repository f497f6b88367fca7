/*
 * Tests of how MainView binds its widgets to ZavromelAudioProcessor. These cover combo rows for
 * choice parameters, labelled locks, genre defaults, clamping of the octave selector, bar chips
 * that follow the bars parameter, knob order, the seed entry and the two action buttons. User
 * actions are simulated with selectByUser, key presses or direct onClick calls. Host changes go
 * through parameter writes, and test::pumpMessages lets notifications sent asynchronously to the
 * view arrive. HostListener records what the processor reports to a host.
 */
#include "GenreDefaults.h"
#include "MessageLoop.h"
#include "Palette.h"
#include "ParameterHelpers.h"
#include "PluginEditor.h"

#include <gtest/gtest.h>

using MainView = ZavromelAudioProcessorEditor::MainView;
namespace test = zavromel::test;

namespace
{
// Records parameter changes as the host sees them.
struct HostListener : juce::AudioProcessorListener
{
    // Each notification is recorded as (parameter index, value) in arrival order, so tests can
    // count writes as well as read them.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.push_back ({ index, value }); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> changes;
};

float raw (ZavromelAudioProcessor& processor, const char* id)
{
    return processor.apvts.getRawParameterValue (id)->load();
}

int parameterIndex (ZavromelAudioProcessor& processor, const char* id)
{
    // The ID must exist; the pointer is used without a check.
    return processor.apvts.getParameter (id)->getParameterIndex();
}

// A down-arrow press steps a combo to its next item the way a user would, so it counts as a user
// pick.
const juce::KeyPress downKey { juce::KeyPress::downKey };
} // namespace

// Combo item IDs are the choice index plus one, because JUCE reserves ID 0 for "no selection";
// scale index 3 shows as ID 4.
TEST (MainViewBindings, CombosCarryTheParameterChoicesFromIdOne)
{
    ZavromelAudioProcessor processor;
    test::setParameter (processor, "scale", 3.0f);
    MainView view (processor);

    EXPECT_EQ (view.keyRow.combo.getNumItems(), 12);
    EXPECT_EQ (view.keyRow.combo.getItemText (0), "C");
    EXPECT_EQ (view.keyRow.combo.getItemId (0), 1);
    EXPECT_EQ (view.scaleRow.combo.getSelectedId(), 4);
    EXPECT_EQ (view.genreRow.combo.getItemText (3), "Afro / Latin House");
    EXPECT_EQ (view.barsRow.combo.getItemText (3), "8 Bars");
    EXPECT_EQ (view.octaveRow.combo.getItemText (2), "Oct 3");

    EXPECT_EQ (view.keyRow.caption, "KEY");
    EXPECT_EQ (view.genreRow.width, 178);
    EXPECT_EQ (view.octaveRow.width, 96);

    // Choosing "A#" (ID 11) sets key index 10.
    view.keyRow.combo.selectByUser (11);
    EXPECT_EQ (raw (processor, "key"), 10.0f);
}

// Each row's lock is labelled, parented to the view, and toggles the processor's lock for its
// parameter ID on each click.
TEST (MainViewBindings, RowAndSeedLocksReachTheProcessor)
{
    ZavromelAudioProcessor processor;
    MainView view (processor);

    struct Case { MainView::DiamondLock* lock; const char* id; };
    const Case cases[] { { view.keyRow.lock.get(), "key" }, { view.scaleRow.lock.get(), "scale" },
                         { view.genreRow.lock.get(), "genre" }, { view.barsRow.lock.get(), "bars" },
                         { view.octaveRow.lock.get(), "baseOctave" }, { view.seedLock.get(), "seed" } };

    for (const auto& c : cases)
    {
        ASSERT_NE (c.lock, nullptr) << c.id;
        EXPECT_TRUE (c.lock->showLabel);
        EXPECT_EQ (c.lock->getParentComponent(), &view);

        c.lock->onClick();
        EXPECT_TRUE (processor.isLocked (c.id)) << c.id;
        c.lock->onClick();
        EXPECT_FALSE (processor.isLocked (c.id)) << c.id;
    }

    // Knob locks take their parameter IDs, and chips their bars.
    view.knobs[5]->lock->onClick();
    EXPECT_TRUE (processor.isLocked ("restProb"));
    view.barChips[6]->onClick();
    EXPECT_TRUE (processor.isBarLocked (6));
}

// Only a genre picked in the combo overwrites the knobs with that genre's defaults. The expected
// value comes from running fillGenreDefaults on a config for the same genre.
TEST (MainViewBindings, PickingAGenreAppliesItsDefaultsOnce)
{
    ZavromelAudioProcessor processor;
    MainView view (processor);

    const auto knobsOfGenre = [] (int genre)
    {
        zavromel::GeneratorConfig config;
        config.genre = genre;
        zavromel::fillGenreDefaults (config);
        return config;
    };

    test::setParameter (processor, "density", 0.97f);
    // Genre starts at index 0, so one down-arrow selects index 1.
    view.genreRow.combo.keyPressed (downKey);
    EXPECT_EQ (raw (processor, "genre"), 1.0f);
    EXPECT_NEAR (raw (processor, "density"), knobsOfGenre (1).density, 0.006f);

    // A genre change from the host leaves the knobs alone.
    test::setParameter (processor, "density", 0.97f);
    test::setParameter (processor, "genre", 4.0f);
    EXPECT_EQ (view.genreRow.combo.getSelectedId(), 5);
    EXPECT_NEAR (raw (processor, "density"), 0.97f, 1.0e-6f);
}

// Building the view shows the current octave without sending any parameter change. A user pick
// then sends exactly one change, for baseOctave.
TEST (MainViewBindings, OctaveSelectorOpensWithoutWritingAndWritesUserPicks)
{
    ZavromelAudioProcessor processor;
    test::setParameter (processor, "baseOctave", 3.0f);
    HostListener host;
    processor.addListener (&host);

    MainView view (processor);
    EXPECT_EQ (view.octaveRow.combo.getText(), "Oct 3");
    EXPECT_TRUE (host.changes.empty());

    view.octaveRow.combo.selectByUser (4);
    EXPECT_EQ (raw (processor, "baseOctave"), 4.0f);
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].first, parameterIndex (processor, "baseOctave"));

    // No selection writes the lowest octave.
    view.octaveRow.combo.setSelectedItemIndex (-1, juce::sendNotificationSync);
    EXPECT_EQ (raw (processor, "baseOctave"), 1.0f);

    processor.removeListener (&host);
}

// setRawParameter puts values outside the range into the parameter. The combo clamps them to Oct
// 1..Oct 4 and drops the fraction (2.9 shows Oct 2), and the raw value stays as it was.
TEST (MainViewBindings, OctaveOutsideItsRangeSelectsTheNearestEnd)
{
    struct Case { float rawValue; const char* shown; };
    const Case cases[] { { 0.0f, "Oct 1" }, { -7.0f, "Oct 1" }, { 9.0f, "Oct 4" }, { 2.9f, "Oct 2" } };

    for (const auto& c : cases)
    {
        ZavromelAudioProcessor processor;
        test::setRawParameter (processor, "baseOctave", c.rawValue);
        MainView view (processor);
        EXPECT_EQ (view.octaveRow.combo.getText(), c.shown) << c.rawValue;
        EXPECT_EQ (raw (processor, "baseOctave"), c.rawValue);
    }
}

// The number of visible chips follows the bars index: 0 shows none, 1 shows 2, 2 shows 4, 3 shows
// 8. Combo picks update at once; host writes need the message loop pumped first.
TEST (MainViewBindings, BarChipsFollowTheBarsParameter)
{
    ZavromelAudioProcessor processor;
    test::setParameter (processor, "bars", 0.0f);
    MainView view (processor);

    const auto visibleChips = [&]
    {
        int n = 0;
        for (auto& chip : view.barChips)
            n += chip->isVisible() ? 1 : 0;
        return n;
    };

    EXPECT_EQ (visibleChips(), 0);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (view.barChips[(size_t) i]->getName(), "bar" + juce::String (i + 1));
        EXPECT_EQ (view.barChips[(size_t) i]->getParentComponent(), &view);
    }

    // From the combo the chips follow at once.
    view.barsRow.combo.selectByUser (4);
    EXPECT_EQ (visibleChips(), 8);
    view.barsRow.combo.selectByUser (3);
    EXPECT_EQ (visibleChips(), 4);
    EXPECT_TRUE (view.barChips[3]->isVisible());
    EXPECT_FALSE (view.barChips[4]->isVisible());

    // From the host, as soon as the parameter's notification has finished: 4 -> 2 -> 8 -> 4 -> 1.
    for (const auto& [index, expected] : { std::pair { 1.0f, 2 }, { 3.0f, 8 }, { 2.0f, 4 }, { 0.0f, 0 } })
    {
        test::setParameter (processor, "bars", index);
        test::pumpMessages (5);
        EXPECT_EQ (visibleChips(), expected) << index;
    }
}

// Chips split the row with 8 px gaps, each starting width + 8 after the last. With 1080 px: 2 x
// 536 + 8, 4 x 264 + 3 x 8, and 8 x 128 + 7 x 8 all make 1080, so the last chip ends at 30 + 1080
// = 1110.
TEST (MainViewBindings, BarChipsSpreadOverTheChipRow)
{
    ZavromelAudioProcessor processor;
    MainView view (processor);
    view.chipRowArea = { 30, 473, 1080, 30 };

    struct Case { float barsIndex; int width; std::vector<int> xs; };
    const Case cases[] { { 1.0f, 536, { 30, 574 } }, { 2.0f, 264, { 30, 302, 574, 846 } },
                         { 3.0f, 128, { 30, 166, 302, 438, 574, 710, 846, 982 } } };

    for (const auto& c : cases)
    {
        test::setParameter (processor, "bars", c.barsIndex);
        // Called directly, because a host write alone updates the chips only after the message
        // loop runs.
        view.updateBarChips();
        for (size_t i = 0; i < c.xs.size(); ++i)
            EXPECT_EQ (view.barChips[i]->getBounds(), juce::Rectangle<int> (c.xs[i], 473, c.width, 30)) << c.barsIndex << " chip " << i;
    }

    EXPECT_EQ (view.barChips[7]->getRight(), 1110);
}

// Nine knobs in fixed order. Only the last (RANDOMNESS) has the amber accent, and each slider
// starts at its parameter's raw value.
TEST (MainViewBindings, KnobsInRowOrder)
{
    ZavromelAudioProcessor processor;
    MainView view (processor);

    const char* captions[] { "FILL", "GROOVE", "DYNAMICS", "BOUNCE", "RANGE", "SPACE", "GLIDE", "FUNK", "RANDOMNESS" };
    const char* ids[] { "density", "swing", "velocityRange", "noteLength", "octaveSpread", "restProb", "slideProb", "syncopation", "randomness" };

    for (size_t i = 0; i < 9; ++i)
    {
        auto& knob = *view.knobs[i];
        EXPECT_EQ (knob.caption, captions[i]);
        EXPECT_EQ (knob.lock->accent, i == 8 ? zavromel::palette::amber : zavromel::palette::violet);
        EXPECT_NEAR (knob.slider.getValue(), raw (processor, ids[i]), 1.0e-6) << ids[i];
    }
}

// The entry is empty until a seed exists. 4000000000 is above the signed 32-bit range and still
// shows in full. Pasted text keeps only digits and is cut at ten: "12ab34567890123" becomes
// "1234567890".
TEST (SeedEntry, ShowsTheProcessorsSeedAndRefusesLettersAndAnEleventhDigit)
{
    ZavromelAudioProcessor processor;
    MainView view (processor);
    EXPECT_EQ (view.seedEntry.getText(), "");

    processor.setSeed (4000000000u);
    view.refreshSeedText();
    EXPECT_EQ (view.seedEntry.getText(), "4000000000");

    view.seedEntry.setText ({}, false);
    view.seedEntry.insertTextAtCaret ("12ab34567890123");
    EXPECT_EQ (view.seedEntry.getText(), "1234567890");

    // Typed but not confirmed: losing the focus restores the seed.
    view.onSeedFocusLost();
    EXPECT_EQ (view.seedEntry.getText(), "4000000000");
}

// Zero, empty, all zeros and values above 4294967295 are refused. The seed, lock and pattern state
// stay untouched, and the text returns to the current seed.
TEST (SeedEntry, RefusedSeedsChangeNothing)
{
    for (const char* text : { "0", "", "4294967296", "9999999999", "0000000000" })
    {
        ZavromelAudioProcessor processor;
        processor.setSeed (77);
        MainView view (processor);
        // Cleared after construction, so the check sees only what Return does.
        processor.patternChanged.store (false);

        view.seedEntry.setText (text, false);
        view.onSeedReturn();

        SCOPED_TRACE (text);
        EXPECT_EQ (processor.currentSeed.load(), 77u);
        EXPECT_FALSE (processor.isLocked ("seed"));
        EXPECT_FALSE (processor.patternChanged.load());
        EXPECT_FALSE (processor.hasPattern());
        EXPECT_EQ (view.seedEntry.getText(), "77");
    }
}

// Leading zeros are accepted, and so is the largest unsigned 32-bit value. An accepted seed is
// locked and generates a pattern, and a later focus loss keeps the value, shown without leading
// zeros.
TEST (SeedEntry, AcceptedSeedIsSetLockedAndGenerated)
{
    struct Case { const char* text; uint32_t seed; };
    const Case cases[] { { "42", 42u }, { "0000000042", 42u }, { "4294967295", 4294967295u }, { "1", 1u } };

    for (const auto& c : cases)
    {
        ZavromelAudioProcessor processor;
        MainView view (processor);

        view.seedEntry.setText (c.text, false);
        view.onSeedReturn();
        view.onSeedFocusLost();

        SCOPED_TRACE (c.text);
        EXPECT_EQ (processor.currentSeed.load(), c.seed);
        EXPECT_TRUE (processor.isLocked ("seed"));
        EXPECT_TRUE (processor.patternChanged.load());
        EXPECT_TRUE (processor.hasPattern());
        EXPECT_EQ (view.seedEntry.getText(), juce::String (c.seed));
    }
}

// Generate creates a pattern with a non-zero seed. Randomize all leaves a locked density at its
// value and still flags a new pattern.
TEST (MainViewBindings, GenerateAndRandomizeButtons)
{
    ZavromelAudioProcessor processor;
    MainView view (processor);
    EXPECT_EQ (view.generateButton.getParentComponent(), &view);
    EXPECT_EQ (view.randomizeAllButton.text, juce::String (juce::CharPointer_UTF8 ("\xe2\x86\xba RANDOMIZE ALL")));

    view.generateButton.onClick();
    EXPECT_TRUE (processor.hasPattern());
    EXPECT_NE (processor.currentSeed.load(), 0u);

    // Randomise all leaves locked parameters alone and makes a new pattern.
    processor.setLock ("density", true);
    test::setParameter (processor, "density", 0.33f);
    processor.patternChanged.store (false);
    view.randomizeAllButton.onClick();
    EXPECT_NEAR (raw (processor, "density"), 0.33f, 1.0e-6f);
    EXPECT_TRUE (processor.patternChanged.load());
}
