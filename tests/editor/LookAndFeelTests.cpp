/*
 * Tests for ZavromelLookAndFeel, covering its colour table, combo and menu fonts, combo text
 * placement, combo and popup drawing, and rotary slider drawing. Each draw method is called on its
 * own into a rendered image. Pixels are then compared with palette colours, or with black where
 * nothing may be drawn. Several checks repeat a render to confirm the output stays the same, and
 * change one size to confirm the output follows it.
 */
#include "EmbeddedFonts.h"
#include "Palette.h"
#include "RenderSupport.h"
#include "ZavromelLookAndFeel.h"

#include <gtest/gtest.h>

using namespace zavromel;
using zavromel::test::coloursMatch;

// Colours are compared as full 32-bit ARGB, so a change in alpha alone fails. A failing ID is
// printed in hex.
TEST (ZavromelLookAndFeel, ColourTable)
{
    ZavromelLookAndFeel lf;

    struct Case { int id; juce::uint32 argb; };
    const Case cases[] {
        { juce::ComboBox::backgroundColourId, 0xff241a23 },
        { juce::ComboBox::textColourId, 0xfff7f3eb },
        { juce::ComboBox::outlineColourId, 0x2ef7f3eb },
        { juce::ComboBox::arrowColourId, 0xffb0a3ad },
        { juce::PopupMenu::backgroundColourId, 0xff241a23 },
        { juce::PopupMenu::textColourId, 0xfff7f3eb },
        { juce::PopupMenu::highlightedBackgroundColourId, 0x40ef45a0 },
        { juce::PopupMenu::highlightedTextColourId, 0xfff7f3eb },
        { juce::TextEditor::backgroundColourId, 0xff241a23 },
        { juce::TextEditor::textColourId, 0xfff7f3eb },
        { juce::TextEditor::outlineColourId, 0x2ef7f3eb },
        { juce::TextEditor::focusedOutlineColourId, 0x8ce9b94d },
        { juce::TextEditor::highlightColourId, 0x59ef45a0 },
        { juce::CaretComponent::caretColourId, 0xffe9b94d },
        { juce::TextButton::buttonColourId, 0xff241a23 },
        { juce::TextButton::textColourOnId, 0xfff7f3eb },
        { juce::TextButton::textColourOffId, 0xffb0a3ad },
    };

    for (const auto& c : cases)
        EXPECT_EQ (lf.findColour (c.id).getARGB(), c.argb) << std::hex << c.id;
}

// Both fonts must be the same embedded mono typeface object (compared by pointer), 12 px high with
// 0.04 extra kerning.
TEST (ZavromelLookAndFeel, FontsOfCombosAndMenus)
{
    ZavromelLookAndFeel lf;
    juce::ComboBox box;

    for (const auto& font : { lf.getComboBoxFont (box), lf.getPopupMenuFont() })
    {
        EXPECT_EQ (font.getTypefacePtr(), getEmbeddedFonts().monoRegular);
        EXPECT_FLOAT_EQ (font.getHeight(), 12.0f);
        EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.04f);
    }
}

// For a 150 x 33 box the label is inset 10 px on the left and 1 px top and bottom. Its right edge,
// 10 + 126 = 136, is width - 14, where the chevron's middle lies.
TEST (ZavromelLookAndFeel, ComboTextSitsInsideTheArrow)
{
    ZavromelLookAndFeel lf;
    juce::ComboBox box;
    box.setSize (150, 33);
    juce::Label label;

    lf.positionComboBoxText (box, label);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (10, 1, 126, 31));
    EXPECT_EQ (label.getFont().getTypefacePtr(), getEmbeddedFonts().monoRegular);
    EXPECT_FLOAT_EQ (label.getFont().getExtraKerningFactor(), 0.04f);
}

TEST (ZavromelLookAndFeel, ComboBoxDrawing)
{
    ZavromelLookAndFeel lf;
    juce::ComboBox box;
    box.setLookAndFeel (&lf);

    // The box is resized before each draw because the outline depends on its size. Drawing the
    // same size twice must give identical images.
    const auto paintAt = [&] (int w, int h)
    {
        box.setSize (w, h);
        return test::renderImage (w, h, [&] (juce::Graphics& g) { lf.drawComboBox (g, w, h, false, 0, 0, w, h, box); });
    };

    const auto first = paintAt (150, 33);
    EXPECT_TRUE (test::imagesEqual (first, paintAt (150, 33)));

    // Ink body, and the chevron's middle point at (width - 14, height / 2 + 2) in mauve.
    EXPECT_TRUE (coloursMatch (first.getPixelAt (40, 16), palette::ink));
    // Samples next to the chevron's middle point; it must be clearly redder than the ink body
    // (more than 40 above it).
    const auto chevronPixel = first.getPixelAt (136, 17);
    EXPECT_GT (chevronPixel.getRed(), palette::ink.getRed() + 40);

    // A wider box has another outline: its top edge wobbles differently over the same columns.
    const auto wider = paintAt (178, 33);
    // Compares the top three rows over columns 20..139, which both widths share; one differing
    // pixel is enough.
    bool differs = false;
    for (int x = 20; x < 140 && ! differs; ++x)
        for (int y = 0; y < 3 && ! differs; ++y)
            differs = first.getPixelAt (x, y) != wider.getPixelAt (x, y);
    EXPECT_TRUE (differs);

    // Detaches the look-and-feel from the box before the test's objects are destroyed.
    box.setLookAndFeel (nullptr);
}

// The outermost ring of pixels is cream at alpha 36 over ink, and one pixel in is plain ink, so
// the border is 1 px wide.
TEST (ZavromelLookAndFeel, PopupMenuBackground)
{
    ZavromelLookAndFeel lf;
    const auto image = test::renderImage (120, 80, [&] (juce::Graphics& g) { lf.drawPopupMenuBackground (g, 120, 80); });

    const auto edge = palette::ink.overlaidWith (palette::cream.withAlpha ((juce::uint8) 36));
    EXPECT_TRUE (coloursMatch (image.getPixelAt (0, 0), edge));
    EXPECT_TRUE (coloursMatch (image.getPixelAt (119, 40), edge));
    EXPECT_TRUE (coloursMatch (image.getPixelAt (60, 79), edge));
    EXPECT_TRUE (coloursMatch (image.getPixelAt (1, 1), palette::ink));
    EXPECT_TRUE (coloursMatch (image.getPixelAt (60, 40), palette::ink));
}

namespace
{
// Draws with the same 1.25 pi to 2.75 pi arc that TLKnob uses, on black, so the glow and arc show
// as non-black pixels.
juce::Image paintKnob (juce::Slider& slider, ZavromelLookAndFeel& lf, int w, int h, float pos)
{
    constexpr float start = juce::MathConstants<float>::pi * 1.25f;
    constexpr float end = juce::MathConstants<float>::pi * 2.75f;
    return test::renderOn (juce::Colours::black, w, h, [&] (juce::Graphics& g) { lf.drawRotarySlider (g, 0, 0, w, h, pos, start, end, slider); });
}
} // namespace

TEST (ZavromelLookAndFeel, RotaryValueArcAppearsAbovePointZeroZeroFour)
{
    ZavromelLookAndFeel lf;
    juce::Slider slider;
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);

    // The arc starts at 225 degrees (lower left); sample just clockwise of the start on radius 26.
    // At 0.005 the arc spans 1.35 degrees, so the butt-ended stroke covers a thin sliver there.
    const auto start = juce::MathConstants<float>::pi * 1.25f;
    const auto probe = juce::Point<float> (28.0f, 28.0f).getPointOnCircumference (26.0f, start + 0.012f);
    // Subtracting 0.5 turns the continuous point into the index of the pixel that contains it.
    const auto px = juce::roundToInt (probe.x - 0.5f), py = juce::roundToInt (probe.y - 0.5f);

    const auto redOf = [&] (float pos) { return paintKnob (slider, lf, 56, 56, pos).getPixelAt (px, py).getRed(); };
    // At 0.004 the arc would span 1.08 degrees, which still covers the probe 0.012 rad (about 0.69
    // degrees) past the start. An unchanged pixel there means no arc is drawn at all below the
    // threshold.
    const int none = redOf (0.0f);
    EXPECT_EQ (redOf (0.004f), none);
    EXPECT_GT (redOf (0.005f), none + 40);
}

// The slider's own colour is used only when it is set on the slider itself. An inherited value
// from the parent falls back to the look-and-feel's default.
TEST (ZavromelLookAndFeel, RotaryUsesTheSlidersOwnAccent)
{
    ZavromelLookAndFeel lf;
    juce::Component parent;
    parent.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);
    juce::Slider own, plain;
    parent.addAndMakeVisible (own);
    parent.addAndMakeVisible (plain);
    own.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::lime);

    // Pointer at half way points straight up from the centre.
    const auto ownPointer = paintKnob (own, lf, 56, 56, 0.5f).getPixelAt (28, 14);
    EXPECT_GT (ownPointer.getGreen(), 200);
    EXPECT_LT (ownPointer.getRed(), 40);

    // A slider without its own accent does not take the parent's.
    const auto plainPointer = paintKnob (plain, lf, 56, 56, 0.5f).getPixelAt (28, 14);
    EXPECT_TRUE (coloursMatch (plainPointer, lf.findColour (juce::Slider::rotarySliderFillColourId), 2));
}

// In a 60 x 80 area the square is offset (80 - 60) / 2 = 10 from the top, so its centre is at (30,
// 40). The arc at radius 28 reaches y = 12. Its 7 px glow spreads 3.5 px to y = 8.5, which is why
// rows 0..7 and 72..79 stay black.
TEST (ZavromelLookAndFeel, RotaryIsDrawnInTheCentredSquare)
{
    ZavromelLookAndFeel lf;
    juce::Slider slider;
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);

    // 60 x 80: the knob occupies the 60 x 60 square from y = 10 to 70; only the value arc's 7 px glow
    // reaches 1.5 px beyond it.
    const auto image = paintKnob (slider, lf, 60, 80, 1.0f);
    EXPECT_FALSE (test::anyPixelDiffers (image, { 0, 0, 60, 8 }, juce::Colours::black));
    EXPECT_FALSE (test::anyPixelDiffers (image, { 0, 72, 60, 8 }, juce::Colours::black));
    EXPECT_TRUE (test::anyPixelDiffers (image, { 0, 10, 60, 2 }, juce::Colours::black));
    // Full value: the arc passes the top of the square at radius 28, one pixel in.
    EXPECT_GT (image.getPixelAt (30, 11).getRed(), 200);
    // Body centre is the dark gradient.
    EXPECT_LT (image.getPixelAt (30, 55).getBrightness(), 0.2f);
}
