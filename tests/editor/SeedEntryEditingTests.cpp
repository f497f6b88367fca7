/*
 * Checks the seed entry's editing rules through an EditorHarness whose processor seed is set
 * before openEditor. Keys go in one character at a time through keyPressed, and pastes through
 * insertTextAtCaret, so both input paths are covered: refused input must leave text, caret and
 * selection as they were, and accepted input replaces the selection. Presses are built as
 * MouseEvents and passed to parentMouseDown. A press outside the entry must bring back the stored
 * seed, or empty text when no seed was set, and a press inside must keep what was typed.
 */
#include "EditorHarness.h"

#include <gtest/gtest.h>

using zavromel::test::EditorHarness;

namespace
{
// A left-button press at a point of a component, as the framework hands it to mouse listeners.
juce::MouseEvent pressOn (juce::Component& target, juce::Point<int> position)
{
    // One float point serves as both the event position and the mouse-down position, and one time
    // as both event and mouse-down time, so the event reads as a fresh single click: click count
    // 1, not dragged.
    const auto at = position.toFloat();
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &target, &target, now, at, now, 1, false };
}

// Types into the entry as the keyboard does: every character through keyPressed.
void type (juce::TextEditor& entry, const juce::String& keys)
{
    // Each character becomes a KeyPress whose key code and text character are that character, with
    // no modifiers, so these tests take the same path as real typing rather than setText.
    for (auto c : keys)
        entry.keyPressed (juce::KeyPress ((int) c, 0, c));
}
} // namespace

// For every region, 777 replaces the shown seed and the press must bring back 4242, and a
// following Return must leave the processor's seed at 4242.
TEST (SeedEntryEditing, APressElsewhereDropsTheTypedDigits)
{
    EditorHarness harness;
    harness.processor.setSeed (4242);
    harness.openEditor();
    auto& view = harness.view();
    auto& entry = view.seedEntry;
    ASSERT_EQ (entry.getText(), "4242");

    struct Case { const char* what; juce::Component* target; juce::Point<int> position; };
    const Case cases[] {
        { "backdrop", &view, { 300, 20 } },
        { "header", &view, view.headerArea.getCentre() },
        { "preview", &view, view.previewArea.getCentre() },
        { "footer", &view, view.footerArea.getCentre() },
        { "drag strip", &view.dragStrip, view.dragStrip.getLocalBounds().getCentre() },
        { "seed lock", view.seedLock.get(), { 2, 2 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Selecting everything first makes the typed 777 replace 4242 rather than extend it to
        // 4242777.
        entry.selectAll();
        type (entry, "777");
        ASSERT_EQ (entry.getText(), "777");

        // The test calls parentMouseDown directly with the case's target and point, so no window
        // or real click is needed.
        entry.parentMouseDown (pressOn (*c.target, c.position));
        EXPECT_EQ (entry.getText(), "4242");

        // Return now confirms what the entry shows, never the dropped digits.
        view.onSeedReturn();
        EXPECT_EQ (harness.processor.currentSeed.load(), 4242u);
        EXPECT_EQ (entry.getText(), "4242");
    }
}

TEST (SeedEntryEditing, APressInsideTheEntryKeepsTheTypedDigits)
{
    EditorHarness harness;
    harness.processor.setSeed (4242);
    harness.openEditor();
    auto& entry = harness.view().seedEntry;

    entry.selectAll();
    type (entry, "777");
    entry.parentMouseDown (pressOn (entry, { 20, 10 }));
    EXPECT_EQ (entry.getText(), "777");
}

// With no setSeed call the seed is 0 and the entry starts empty, so dropping the typed 12 must
// give empty text and must not store 12.
TEST (SeedEntryEditing, APressElsewhereWithNoSeedLeavesTheEntryEmpty)
{
    EditorHarness harness;
    harness.openEditor();
    auto& view = harness.view();

    type (view.seedEntry, "12");
    ASSERT_EQ (view.seedEntry.getText(), "12");
    view.seedEntry.parentMouseDown (pressOn (view, view.previewArea.getCentre()));
    EXPECT_EQ (view.seedEntry.getText(), "");
    EXPECT_EQ (harness.processor.currentSeed.load(), 0u);
}

// The typed cases cover a letter, a sign or a space over a full selection, over part of one and at
// a bare caret. A ten-digit text refuses a further digit whether it is typed at the end or at 4. A
// paste with no digits, or of 99 into ten digits, is refused as well.
TEST (SeedEntryEditing, RefusedInputLeavesTextCaretAndSelectionAsTheyWere)
{
    EditorHarness harness;
    harness.openEditor();
    auto& entry = harness.view().seedEntry;

    // What the entry holds, what is selected, and the refused input.
    struct Case { const char* text; juce::Range<int> selection; const char* input; bool typed; };
    const Case cases[] {
        { "4242", { 0, 4 }, "a", true },
        { "4242", { 0, 4 }, "-", true },
        { "4242", { 0, 4 }, "+", true },
        { "4242", { 0, 4 }, " ", true },
        { "4242", { 1, 3 }, "x", true },
        { "4242", { 2, 2 }, "Q", true },
        { "1234567890", { 10, 10 }, "1", true },
        { "1234567890", { 4, 4 }, "5", true },
        { "4242", { 0, 4 }, "abc", false }, // a paste without digits
        { "1234567890", { 3, 3 }, "99", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.text << " [" << c.selection.getStart() << ", " << c.selection.getEnd()
                                         << ") + \"" << c.input << "\"");
        entry.setText (c.text, false);
        entry.setHighlightedRegion (c.selection);
        // For an empty selection the caret is also moved to its start, so that {10, 10} tests
        // input at the end of the text.
        if (c.selection.isEmpty())
            entry.setCaretPosition (c.selection.getStart());
        ASSERT_EQ (entry.getHighlightedRegion(), c.selection);
        // The caret is read back rather than taken from the case, since the test only asks that it
        // does not move.
        const auto caret = entry.getCaretPosition();

        if (c.typed)
            type (entry, c.input);
        else
            entry.insertTextAtCaret (c.input);

        EXPECT_EQ (entry.getText(), c.text);
        EXPECT_EQ (entry.getHighlightedRegion(), c.selection);
        EXPECT_EQ (entry.getCaretPosition(), caret);
    }
}

// Worked cases: 0 typed over [2, 4) of 1234567890 gives 12, then 0, then 567890, which is
// 120567890. A paste of 12ab keeps 12. A paste of 45 after nine digits keeps only the one digit
// that fits, giving 1234567894, and an empty insert clears the selection like a cut.
TEST (SeedEntryEditing, AcceptedInputStillReplacesTheSelection)
{
    EditorHarness harness;
    harness.openEditor();
    auto& entry = harness.view().seedEntry;

    struct Case { const char* text; juce::Range<int> selection; const char* input; bool typed; const char* result; };
    const Case cases[] {
        { "4242", { 0, 4 }, "5", true, "5" },
        { "1234567890", { 0, 10 }, "7", true, "7" },
        { "1234567890", { 2, 4 }, "0", true, "120567890" },
        { "4242", { 0, 4 }, "12ab", false, "12" }, // a paste keeps its digits
        { "123456789", { 9, 9 }, "45", false, "1234567894" },
        { "4242", { 0, 4 }, "", false, "" },       // cut
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.text << " + \"" << c.input << "\"");
        entry.setText (c.text, false);
        entry.setHighlightedRegion (c.selection);

        if (c.typed)
            type (entry, c.input);
        else
            entry.insertTextAtCaret (c.input);

        EXPECT_EQ (entry.getText(), c.result);
    }
}

TEST (SeedEntryEditing, AnEditThatEndsLeavesNothingSelected)
{
    EditorHarness harness;
    harness.processor.setSeed (4242);
    harness.openEditor();
    auto& entry = harness.view().seedEntry;

    entry.selectAll();
    // Calling focusLost ends the edit as a direct focus change would; afterwards no selection may
    // remain and the seed text must still be shown.
    entry.focusLost (juce::Component::focusChangedDirectly);
    EXPECT_TRUE (entry.getHighlightedRegion().isEmpty());
    EXPECT_EQ (entry.getText(), "4242");
}
