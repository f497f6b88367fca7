/*
 * Tests how the editor turns a scale stored in the processor's state tree into its opening size,
 * how it writes the scale back, and how it follows host resizes. Each test builds an
 * EditorHarness, which may seed the editorScale property, then opens the editor and reads three
 * things: the editor's size, the view's transform and the property. The view keeps its 1140 by 772
 * layout and is only transformed, so its scale is the editor width over 1140. PropertyLog listens
 * to the state tree to count the writes made while the editor opens.
 */
#include "EditorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using zavromel::test::EditorHarness;

namespace
{
// Must spell the same property the harness seeds, since every read-back goes through this
// identifier.
const juce::Identifier editorScale { "editorScale" };

float transformScaleOf (const juce::Component& view)
{
    // mat00 is the transform's x scale term; the tests compare it with editor width divided by
    // 1140.
    return view.getTransform().mat00;
}

// Records every value the tree takes for one property.
struct PropertyLog : juce::ValueTree::Listener
{
    PropertyLog (juce::ValueTree treeToWatch, juce::Identifier propertyToWatch) :
        tree (treeToWatch), property (propertyToWatch)
    {
        // The ValueTree member is a handle to the processor's shared state, so writes through
        // apvts.state reach this listener.
        tree.addListener (this);
    }

    // The log is declared after the harness in the test, so it is destroyed and unregistered
    // before the processor and its tree go away.
    ~PropertyLog() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& id) override
    {
        // Changes to other properties are ignored, so the vector's length is the number of
        // notified writes of this one.
        if (id == property)
            values.push_back ((double) changed.getProperty (id));
    }

    juce::ValueTree tree;
    juce::Identifier property;
    std::vector<double> values;
};
} // namespace

TEST (EditorScale, StoredScaleSetsTheOpeningSize)
{
    constexpr double inf = std::numeric_limits<double>::infinity();

    struct Case
    {
        std::optional<double> stored;
        int width, height;
        double storedAfter;
    };
    // Scales are clamped to 0.5..1.4 of the 1140 by 772 base. For example, 0.3 rises to 0.5 and
    // gives 570 by 386, and 2.0 falls to 1.4 and gives 1596 by 1081 (772 × 1.4 = 1080.8). A
    // missing, NaN or infinite value opens at 1.0.
    const Case cases[] {
        { std::nullopt, 1140, 772, 1.0 },
        { 1.0, 1140, 772, 1.0 },
        { 0.3, 570, 386, 0.5 },
        { 0.5, 570, 386, 0.5 },
        { 0.75, 855, 579, 0.75 },
        { 1.4, 1596, 1081, 1.4 },
        { 2.0, 1596, 1081, 1.4 },
        { std::nan (""), 1140, 772, 1.0 },
        { inf, 1140, 772, 1.0 },
        { -inf, 1140, 772, 1.0 },
    };

    for (const auto& c : cases)
    {
        const auto label = c.stored.has_value() ? juce::String (*c.stored).toStdString() : std::string ("missing");
        // A fresh harness per case, so no case sees the scale an earlier one wrote.
        EditorHarness harness (c.stored);
        auto& editor = harness.openEditor();

        EXPECT_EQ (editor.getWidth(), c.width) << label;
        EXPECT_EQ (editor.getHeight(), c.height) << label;
        // E.g. 855 wide gives 855 / 1140 = 0.75.
        EXPECT_FLOAT_EQ (transformScaleOf (harness.view()), (float) c.width / 1140.0f) << label;

        // The window writes its scale as soon as it is open, in single precision widened to double.
        const auto stored = harness.processor.apvts.state.getProperty (editorScale);
        // ASSERT ends the whole test, not just this case.
        ASSERT_FALSE (stored.isVoid()) << label;
        // 0.75 and 0.5 survive the float round trip exactly, while 1.4 is expected as the nearest
        // float widened back.
        EXPECT_EQ ((double) stored, (double) (float) c.storedAfter) << label;
    }
}

TEST (EditorScale, SizeChangesDuringConstructionAreNotStored)
{
    // Opening runs through the minimum size and the stored size; only the final scale is written.
    EditorHarness harness (0.3);
    // Attached before opening, so writes made inside the editor's constructor are logged too.
    PropertyLog log (harness.processor.apvts.state, editorScale);
    harness.openEditor();
    ASSERT_EQ (log.values.size(), 1u);
    EXPECT_EQ (log.values[0], 0.5);

    // Reopening at the stored scale changes nothing, so listeners hear nothing.
    harness.closeEditor();
    harness.openEditor();
    EXPECT_EQ (log.values.size(), 1u);
}

TEST (EditorScale, HostResizeRescalesTheViewAndIsRemembered)
{
    EditorHarness harness;
    auto& editor = harness.openEditor();

    // 855 by 579 is the 0.75 size of the base layout.
    editor.setSize (855, 579);
    EXPECT_FLOAT_EQ (transformScaleOf (harness.view()), 0.75f);
    EXPECT_EQ (harness.view().getBounds(), juce::Rectangle<int> (0, 0, 1140, 772));
    // An exact compare works because 0.75 is representable in float.
    EXPECT_EQ ((double) harness.processor.apvts.state.getProperty (editorScale), 0.75);

    harness.closeEditor();
    // Reopening reads the stored 0.75 and gives 0.75 × 1140 = 855 by 0.75 × 772 = 579.
    auto& reopened = harness.openEditor();
    EXPECT_EQ (reopened.getBounds(), juce::Rectangle<int> (0, 0, 855, 579));
}

TEST (EditorScale, ZeroWidthLeavesViewAndScaleAlone)
{
    EditorHarness harness (0.75);
    auto& editor = harness.openEditor();

    // A zero size would mean a zero scale; both the view transform and the stored value must keep
    // 0.75.
    editor.setSize (0, 0);
    EXPECT_FLOAT_EQ (transformScaleOf (harness.view()), 0.75f);
    EXPECT_EQ ((double) harness.processor.apvts.state.getProperty (editorScale), 0.75);
}

TEST (EditorScale, HostResizesAreConstrainedToLimitsAndAspect)
{
    EditorHarness harness;
    auto& editor = harness.openEditor();

    EXPECT_TRUE (editor.isResizable());
    // No corner resizer: the view is the editor's only child.
    EXPECT_EQ (editor.getNumChildComponents(), 1);

    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getFixedAspectRatio(), 1140.0 / 772.0);
    // Limits are 0.5 and 1.4 times the base: 570 by 386 up to 1596 by 1081.
    EXPECT_EQ (constrainer->getMinimumWidth(), 570);
    EXPECT_EQ (constrainer->getMinimumHeight(), 386);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1596);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1081);

    struct Case
    {
        juce::Rectangle<int> requested;
        int minWidth, maxWidth;
    };
    // Too big, too small, and off-aspect; 1000 by 1000 only has to land inside the limits,
    // whichever side the constrainer fits to the aspect.
    const Case cases[] {
        { { 0, 0, 3000, 3000 }, 1596, 1596 },
        { { 0, 0, 100, 60 }, 570, 570 },
        { { 0, 0, 1000, 1000 }, 570, 1596 },
    };

    for (const auto& c : cases)
    {
        editor.setBoundsConstrained (c.requested);
        EXPECT_GE (editor.getWidth(), c.minWidth) << c.requested.toString();
        EXPECT_LE (editor.getWidth(), c.maxWidth) << c.requested.toString();
        // Integer sizes can't hit 1140/772 exactly, hence the 0.01 tolerance.
        EXPECT_NEAR ((double) editor.getWidth() / (double) editor.getHeight(), 1140.0 / 772.0, 0.01)
            << c.requested.toString();
        EXPECT_FLOAT_EQ (transformScaleOf (harness.view()), (float) editor.getWidth() / 1140.0f);
    }
}

TEST (EditorScale, EditorFillsWithNight)
{
    EditorHarness harness;
    auto& editor = harness.openEditor();
    // A window taller than the view's aspect shows the editor's own fill below the view.
    editor.setSize (570, 500);
    // At 570 wide the view is 386 tall, so rows 450..499 lie wholly below it.
    const auto image = editor.createComponentSnapshot ({ 0, 450, 570, 50 }, true, 1.0f);
    EXPECT_EQ (image.getPixelAt (10, 10).getARGB(), 0xff180d17u);
}
