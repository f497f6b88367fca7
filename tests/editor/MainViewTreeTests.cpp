/*
 * Checks the view's child tree once the editor is open: the exact order of its children, their
 * visibility, their names, their shared look and feel, and the seed entry's font and text
 * settings. Order matters because later children paint above earlier ones.
 */
#include "EditorHarness.h"
#include "EmbeddedFonts.h"
#include "ParameterHelpers.h"

#include <gtest/gtest.h>

using zavromel::test::EditorHarness;
using zavromel::test::setParameter;

TEST (MainViewTree, ChildrenInOrderWithTheirVisibility)
{
    EditorHarness harness;
    // Bars index 3 is eight bars, so every chip is visible and the visibility loop can cover them
    // all.
    setParameter (harness.processor, "bars", 3.0f);
    harness.openEditor();
    auto& v = harness.view();

    // Each row's combo comes before its lock, then the seed controls, the two buttons, the eight
    // chips, the knobs, and the drag strip last.
    std::vector<const juce::Component*> expected {
        &v.keyRow.combo, v.keyRow.lock.get(), &v.scaleRow.combo, v.scaleRow.lock.get(),
        &v.genreRow.combo, v.genreRow.lock.get(), &v.barsRow.combo, v.barsRow.lock.get(),
        &v.octaveRow.combo, v.octaveRow.lock.get(), &v.seedEntry, v.seedLock.get(),
        &v.randomizeAllButton, &v.generateButton,
    };
    for (auto& chip : v.barChips)
        expected.push_back (chip.get());
    for (auto& knob : v.knobs)
        expected.push_back (knob.get());
    expected.push_back (&v.dragStrip);

    const auto& children = v.getChildren();
    // ASSERT stops the test here, so the indexed loop below never runs past the end of either
    // list.
    ASSERT_EQ (children.size(), (int) expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (children[(int) i], expected[i]) << "child " << i;

    // Chip names are 1-based: chip 0 is "bar1".
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (v.barChips[(size_t) i]->getName(), "bar" + juce::String (i + 1));
    // With eight bars every child shows, the chips included.
    for (const auto* child : expected)
    {
        EXPECT_TRUE (child->isVisible());
    }
    EXPECT_EQ (v.generateButton.getName(), "generate");
    // The expected name contains UTF-8 bytes, so it is built through CharPointer_UTF8 to match the
    // stored juce::String.
    EXPECT_EQ (v.randomizeAllButton.getName(), juce::String (juce::CharPointer_UTF8 ("\xe2\x86\xba RANDOMIZE ALL")));

    // Every control inherits the view's look and feel.
    for (auto* child : children)
        EXPECT_EQ (&child->getLookAndFeel(), &v.lookAndFeel);
}

TEST (MainViewTree, SeedEntrySettings)
{
    EditorHarness harness;
    harness.openEditor();
    auto& entry = harness.view().seedEntry;

    // The typeface is compared by pointer with the embedded bold mono face, so a different
    // typeface with the same name fails.
    EXPECT_EQ (entry.getFont().getTypefacePtr(), zavromel::getEmbeddedFonts().monoBold);
    EXPECT_FLOAT_EQ (entry.getFont().getHeight(), 13.0f);
    EXPECT_FLOAT_EQ (entry.getFont().getExtraKerningFactor(), 0.06f);
    EXPECT_EQ (entry.getJustificationType().getFlags(), juce::Justification::centredLeft);
    EXPECT_EQ (entry.getLeftIndent(), 10);
    EXPECT_EQ (entry.getTopIndent(), 0);
    EXPECT_FALSE (entry.isReadOnly());
}
