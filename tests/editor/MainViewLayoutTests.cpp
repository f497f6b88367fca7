/*
 * Pins the main view's layout in its fixed 1140 by 772 design space. Each test opens the editor
 * through EditorHarness before reading anything, because the rectangles exist only once the view
 * has been laid out. The tests compare named rectangles with fixed coordinates at several scales
 * and check that resizing the editor changes only the view's transform. They also check that no
 * child reaches into the empty band or below the footer, and that picking a bar count in the combo
 * relays the bar chips.
 */
#include "EditorHarness.h"

#include <gtest/gtest.h>

using zavromel::test::EditorHarness;
using MainView = ZavromelAudioProcessorEditor::MainView;
using Rect = juce::Rectangle<int>;

namespace
{
// One row of the table: a label used only in failure messages, the rectangle read from the view,
// and the rectangle the layout must produce.
struct Expected
{
    const char* name;
    Rect actual;
    Rect expected;
};

// Reads the rectangles at call time, so it must run after openEditor; the lock pointers are
// dereferenced and must already be created.
std::vector<Expected> layoutOf (MainView& v)
{
    std::vector<Expected> rows {
        { "headerArea", v.headerArea, { 30, 22, 1080, 74 } },
        { "generateButton", v.generateButton.getBounds(), { 880, 22, 230, 74 } },
        { "randomizeAllButton", v.randomizeAllButton.getBounds(), { 724, 38, 150, 42 } },
        { "seedArea", v.seedArea, { 580, 29, 128, 59 } },
        { "seedLock", v.seedLock->getBounds(), { 638, 29, 70, 12 } },
        { "seedEntry", v.seedEntry.getBounds(), { 580, 44, 128, 30 } },
        { "dividerArea", v.dividerArea, { 30, 112, 1080, 1 } },
        { "key caption", v.keyRow.captionArea, { 30, 127, 74, 12 } },
        { "key lock", v.keyRow.lock->getBounds(), { 34, 127, 70, 12 } },
        { "key combo", v.keyRow.combo.getBounds(), { 30, 144, 74, 33 } },
        { "scale caption", v.scaleRow.captionArea, { 118, 127, 150, 12 } },
        { "scale lock", v.scaleRow.lock->getBounds(), { 198, 127, 70, 12 } },
        { "scale combo", v.scaleRow.combo.getBounds(), { 118, 144, 150, 33 } },
        { "genre caption", v.genreRow.captionArea, { 282, 127, 178, 12 } },
        { "genre lock", v.genreRow.lock->getBounds(), { 390, 127, 70, 12 } },
        { "genre combo", v.genreRow.combo.getBounds(), { 282, 144, 178, 33 } },
        { "bars caption", v.barsRow.captionArea, { 474, 127, 92, 12 } },
        { "bars lock", v.barsRow.lock->getBounds(), { 496, 127, 70, 12 } },
        { "bars combo", v.barsRow.combo.getBounds(), { 474, 144, 92, 33 } },
        { "octave caption", v.octaveRow.captionArea, { 580, 127, 96, 12 } },
        { "octave lock", v.octaveRow.lock->getBounds(), { 606, 127, 70, 12 } },
        { "octave combo", v.octaveRow.combo.getBounds(), { 580, 144, 96, 33 } },
        { "legendArea", v.legendArea, { 690, 127, 420, 41 } },
        { "previewCaptionArea", v.previewCaptionArea, { 30, 195, 1080, 14 } },
        { "previewArea", v.previewArea, { 30, 215, 1080, 250 } },
        { "chipRowArea", v.chipRowArea, { 30, 473, 1080, 30 } },
        { "knobRowArea", v.knobRowArea, { 30, 523, 1080, 100 } },
        { "knobDividerArea", v.knobDividerArea, { 850, 523, 1, 100 } },
        { "randomness knob", v.knobs[8]->getBounds(), { 877, 523, 86, 100 } },
        { "dragStrip", v.dragStrip.getBounds(), { 30, 643, 1080, 45 } },
        { "footerArea", v.footerArea, { 30, 742, 1080, 12 } },
    };

    // The eight shaping knobs are 80 wide on a 102-pixel pitch, so knob 7 spans 744 to 824, left
    // of the divider at 850; knob 8 sits right of the divider and has its own row above.
    for (int i = 0; i < 8; ++i)
        rows.push_back ({ "shaping knob", v.knobs[(size_t) i]->getBounds(), { 30 + 102 * i, 523, 80, 100 } });

    return rows;
}

// Keeps barChips order and drops hidden chips, so the result shows both how many chips show and
// where they are.
std::vector<Rect> visibleChipBounds (MainView& view)
{
    std::vector<Rect> bounds;
    for (auto& chip : view.barChips)
        if (chip->isVisible())
            bounds.push_back (chip->getBounds());
    return bounds;
}
} // namespace

// The view keeps its design size at every scale and only its transform carries the scale, so one
// table of rectangles must hold from 0.5 to 1.4.
TEST (MainViewLayout, SameRectanglesAtEveryScale)
{
    for (const double scale : { 0.5, 0.75, 1.0, 1.4 })
    {
        EditorHarness harness (scale);
        harness.openEditor();
        auto& view = harness.view();

        EXPECT_EQ (view.getBounds(), Rect (0, 0, 1140, 772)) << scale;
        EXPECT_EQ (view.getTransform(), juce::AffineTransform::scale ((float) scale)) << scale;

        for (const auto& row : layoutOf (view))
            EXPECT_EQ (row.actual, row.expected) << row.name << " at scale " << scale;
    }
}

TEST (MainViewLayout, ResizingTheWindowDoesNotLayTheViewOutAgain)
{
    EditorHarness harness;
    auto& editor = harness.openEditor();
    auto& view = harness.view();

    // Moving a control shows whether resized ran again.
    view.generateButton.setBounds (0, 0, 1, 1);
    // 855 by 579 is the design size at 0.75, and 1596 by 1081 is the design size at 1.4 with
    // 1080.8 rounded up.
    editor.setSize (855, 579);
    editor.setSize (1596, 1081);
    EXPECT_EQ (view.generateButton.getBounds(), Rect (0, 0, 1, 1));
    EXPECT_EQ (view.getBounds(), Rect (0, 0, 1140, 772));
}

TEST (MainViewLayout, NothingInTheEmptyBandOrBelowTheFooter)
{
    EditorHarness harness;
    harness.openEditor();
    auto& view = harness.view();

    for (auto* child : view.getChildren())
    {
        // The band runs from y 700 to 728, between the drag strip's bottom at 688 and the footer's
        // top at 742; 754 is the footer's bottom edge.
        EXPECT_FALSE (child->getBounds().intersects (Rect (30, 700, 1080, 28))) << child->getName();
        EXPECT_LE (child->getBottom(), 754) << child->getName();
    }
}

TEST (MainViewLayout, BarChipsForEachNumberOfBars)
{
    struct Case
    {
        // Item index in the bars combo, not a bar count; index 0 is one bar and shows no chips.
        int barsIndex;
        std::vector<Rect> chips;
    };
    // With an 8-pixel gap, two chips split 1080 into 536 each: 30 to 566, then 574 to 1110.
    const Case cases[] {
        { 0, {} },
        { 1, { { 30, 473, 536, 30 }, { 574, 473, 536, 30 } } },
        { 2, { { 30, 473, 264, 30 }, { 302, 473, 264, 30 }, { 574, 473, 264, 30 }, { 846, 473, 264, 30 } } },
        { 3, { { 30, 473, 128, 30 }, { 166, 473, 128, 30 }, { 302, 473, 128, 30 }, { 438, 473, 128, 30 },
               { 574, 473, 128, 30 }, { 710, 473, 128, 30 }, { 846, 473, 128, 30 }, { 982, 473, 128, 30 } } },
    };

    EditorHarness harness;
    harness.openEditor();
    auto& view = harness.view();

    // A pick in the combo relays the chips at once.
    for (const int order : { 3, 1, 0, 2, 3, 1 })
    {
        const auto& c = cases[order];
        // sendNotificationSync makes the relayout happen inside this call, before the expectation
        // reads the chips.
        view.barsRow.combo.setSelectedItemIndex (c.barsIndex, juce::sendNotificationSync);
        EXPECT_EQ (visibleChipBounds (view), c.chips) << "picked bars index " << c.barsIndex;
    }

    // The last of eight chips ends at the chip row's right edge.
    view.barsRow.combo.setSelectedItemIndex (3, juce::sendNotificationSync);
    // 982 + 128 = 1110, which is 30 + 1080, the chip row's right edge.
    EXPECT_EQ (view.barChips[7]->getRight(), 1110);
}
