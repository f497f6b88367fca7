/*
 * Paints the editor's generate and ghost buttons offscreen and checks pixels at fixed points: body
 * colours per hover state, the vertical press offset driven by strikePhase and the down flag, the
 * darkened bottom row, the glow rings, and the ghost button's outline and label. paintButton draws
 * through the button's own paintButton into an image of the button's size, so each test sizes the
 * button first.
 */
#include "Palette.h"
#include "PluginEditor.h"
#include "RenderSupport.h"

#include <gtest/gtest.h>

using namespace zavromel;
using MainView = ZavromelAudioProcessorEditor::MainView;
using test::coloursMatch;

namespace
{
template <typename ButtonType>
juce::Image paintButton (ButtonType& button, bool highlighted, bool down)
{
    return test::renderImage (button.getWidth(), button.getHeight(),
                              [&] (juce::Graphics& g) { button.paintButton (g, highlighted, down); });
}
} // namespace

TEST (GenerateButton, BodyColourAndName)
{
    MainView::GenerateButton button;
    button.setSize (230, 74);
    EXPECT_EQ (button.getName(), "generate");
    // A new button starts at phase 2.0, which the offset cases below draw at rest, the same as
    // phase 1.0.
    EXPECT_EQ (button.strikePhase, 2.0f);

    EXPECT_TRUE (coloursMatch (paintButton (button, false, false).getPixelAt (14, 20), palette::amber, 0));
    EXPECT_TRUE (coloursMatch (paintButton (button, true, false).getPixelAt (14, 20), juce::Colour (234, 190, 90), 0));
}

TEST (GenerateButton, PressOffsetFollowsTheStrikePhase)
{
    MainView::GenerateButton button;
    button.setSize (230, 74);

    // The body's bronze top edge sits at y = 10 + offset.
    struct Case { float phase; bool down; int top; };
    // Traced: phase 0.15 lifts the top by 1, 0.3 by 2, 0.65 back to 1, and 0.0, 1.0, 1.2 and 2.0
    // sit at rest; held down, the offset is 2 whatever the phase.
    const Case cases[] { { 2.0f, false, 10 }, { 0.15f, false, 11 }, { 0.3f, false, 12 }, { 0.65f, false, 11 },
                         { 1.0f, false, 10 }, { 1.2f, false, 10 }, { 0.0f, false, 10 },
                         { 2.0f, true, 12 }, { 0.15f, true, 12 } };

    for (const auto& c : cases)
    {
        button.strikePhase = c.phase;
        const auto image = paintButton (button, false, c.down);
        SCOPED_TRACE (testing::Message() << "phase " << c.phase << (c.down ? " down" : ""));
        EXPECT_TRUE (coloursMatch (image.getPixelAt (40, c.top), palette::bronze, 3));
        EXPECT_TRUE (coloursMatch (image.getPixelAt (40, c.top + 2), palette::amber, 3));
        // A nearly transparent row just above confirms that the found row is the edge and not part
        // of the body.
        EXPECT_LT (image.getPixelAt (40, c.top - 1).getAlpha(), 40);
    }
}

TEST (GenerateButton, DarkBottomLineOnlyWhilePressedOrBouncing)
{
    MainView::GenerateButton button;
    button.setSize (230, 74);

    // At rest the body's bottom row (63) is the bronze outline.
    EXPECT_TRUE (coloursMatch (paintButton (button, false, false).getPixelAt (40, 63), palette::bronze, 1));

    // Held down the body moves to y = 12 and its bottom row (65) is darkened.
    const auto darkened = palette::bronze.overlaidWith (palette::night.withAlpha ((juce::uint8) 153));
    EXPECT_TRUE (coloursMatch (paintButton (button, false, true).getPixelAt (40, 65), darkened, 1));
    button.strikePhase = 0.3f;
    // Phase 0.3 gives the same 2-pixel offset as a press, so the same row is darkened, with a
    // slightly wider tolerance.
    EXPECT_TRUE (coloursMatch (paintButton (button, false, false).getPixelAt (40, 65), darkened, 2));
}

TEST (GenerateButton, GlowRingsAroundTheBody)
{
    MainView::GenerateButton button;
    button.setSize (230, 74);
    const auto image = paintButton (button, false, false);

    // Rings 2, 5 and 8 px out, 2 px wide, at alpha 26, 18 and 10; nothing beyond.
    EXPECT_EQ (image.getPixelAt (8, 40).getAlpha(), 26);
    EXPECT_EQ (image.getPixelAt (5, 40).getAlpha(), 18);
    EXPECT_EQ (image.getPixelAt (2, 40).getAlpha(), 10);
    EXPECT_EQ (image.getPixelAt (1, 40).getAlpha(), 0);
    // Columns 8, 5 and 2 fall in the three rings, column 4 in the gap between two rings and column
    // 1 outside them all.
    EXPECT_EQ (image.getPixelAt (4, 40).getAlpha(), 0);
}

TEST (GhostButton, OutlineAndUpperCaseText)
{
    MainView::GhostButton lower ("randomize all");
    MainView::GhostButton upper ("RANDOMIZE ALL");
    lower.setSize (150, 42);
    upper.setSize (150, 42);
    EXPECT_EQ (lower.getName(), "randomize all");
    EXPECT_EQ (lower.text, "randomize all");

    // Equal images show that the label's case makes no difference to what is drawn.
    EXPECT_TRUE (test::imagesEqual (paintButton (lower, false, false), paintButton (upper, false, false)));

    // No fill; the outline is cream at 76, amber at 153 when hovered; a press moves it down a pixel.
    const auto rest = paintButton (upper, false, false);
    EXPECT_EQ (rest.getPixelAt (20, 20).getAlpha(), 0);
    EXPECT_TRUE (coloursMatch (rest.getPixelAt (0, 0), palette::cream.withAlpha ((juce::uint8) 76), 3));
    EXPECT_TRUE (coloursMatch (paintButton (upper, true, false).getPixelAt (0, 0), palette::amber.withAlpha ((juce::uint8) 153), 3));
    EXPECT_EQ (paintButton (upper, false, true).getPixelAt (0, 0).getAlpha(), 0);
    // Pressed, row 0 is empty and row 1 holds the outline: the one-pixel drop.
    EXPECT_GT (paintButton (upper, false, true).getPixelAt (0, 1).getAlpha(), 40);
}
