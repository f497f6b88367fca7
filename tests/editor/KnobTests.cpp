/*
 * Google Test cases for the editor's TLKnob, a rotary slider bound by ID to a processor parameter,
 * with a small lock button and a painted value and caption underneath. Each test builds a fresh
 * ZavromelAudioProcessor and a knob, then drives the slider, its lock or its layout directly.
 * Parameter values are read back as raw atomics from the processor's state tree, so a test sees
 * exactly what the attachment wrote.
 */
#include "Palette.h"
#include "ParameterHelpers.h"
#include "PluginEditor.h"
#include "RenderSupport.h"

#include <gtest/gtest.h>

using namespace zavromel;
using TLKnob = ZavromelAudioProcessorEditor::MainView::TLKnob;

namespace
{
// Builds a synthetic mouse event at (28, 28), the centre of the 56 x 56 slider that the Layout
// test expects, so the point lies inside the slider; the click count lets one helper serve both
// double-clicks and single presses.
juce::MouseEvent mouseEventOn (juce::Component& target, juce::ModifierKeys mods, int clicks)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> at { 28.0f, 28.0f };
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &target, &target, now, at, now, clicks, false);
}

// The ID must name an existing parameter, because the returned pointer is dereferenced without a
// check.
float rawValue (ZavromelAudioProcessor& processor, const char* id)
{
    return processor.apvts.getRawParameterValue (id)->load();
}
} // namespace

TEST (TLKnob, ValueTextRoundsHalvesToEven)
{
    struct Case { double value; const char* text; };
    const Case cases[] { { 0.0, "0 %" }, { 0.5, "50 %" }, { 1.0, "100 %" }, { 0.125, "12 %" },
                         { 0.375, "38 %" }, { 0.625, "62 %" }, { 0.126, "13 %" } };

    for (const auto& c : cases)
        EXPECT_EQ (TLKnob::valueText (c.value), c.text) << c.value;
}

// The rotary arc runs from 1.25 pi to 2.75 pi, a 1.5 pi sweep. The value is set before the knob
// exists so the attachment's initial sync is checked, then host writes and slider writes are
// checked in both directions, all synchronously.
TEST (TLKnob, SliderSettingsAndBinding)
{
    ZavromelAudioProcessor processor;
    test::setParameter (processor, "density", 0.73f);
    TLKnob knob (processor, "FILL", "density", palette::violet);

    const auto& slider = knob.slider;
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    const auto rotary = slider.getRotaryParameters();
    EXPECT_FLOAT_EQ (rotary.startAngleRadians, 1.25f * juce::MathConstants<float>::pi);
    EXPECT_FLOAT_EQ (rotary.endAngleRadians, 2.75f * juce::MathConstants<float>::pi);
    EXPECT_TRUE (rotary.stopAtEnd);
    EXPECT_EQ (slider.findColour (juce::Slider::rotarySliderFillColourId, false), palette::violet);

    ASSERT_NE (knob.attachment, nullptr);
    EXPECT_NEAR (slider.getValue(), 0.73, 1.0e-6);
    test::setParameter (processor, "density", 0.2f);
    EXPECT_NEAR (slider.getValue(), 0.2, 1.0e-6);
    knob.slider.setValue (0.9, juce::sendNotificationSync);
    EXPECT_NEAR (rawValue (processor, "density"), 0.9f, 1.0e-6f);

    ASSERT_NE (knob.lock, nullptr);
    EXPECT_FALSE (knob.lock->showLabel);
    EXPECT_EQ (knob.lock->accent, palette::violet);
}

// The swing parameter's default of 0.1 becomes the slider's double-click return value; both
// double-click and alt-click must write it back to the parameter.
TEST (TLKnob, DoubleClickAndAltClickResetToTheDefault)
{
    ZavromelAudioProcessor processor;
    TLKnob knob (processor, "GROOVE", "swing", palette::violet);
    // Gives the slider its bounds, so the fixed event point falls inside it.
    knob.setSize (80, 100);

    EXPECT_TRUE (knob.slider.isDoubleClickReturnEnabled());
    EXPECT_NEAR (knob.slider.getDoubleClickReturnValue(), 0.1, 1.0e-6);

    test::setParameter (processor, "swing", 0.8f);
    knob.slider.mouseDoubleClick (mouseEventOn (knob.slider, {}, 2));
    EXPECT_NEAR (rawValue (processor, "swing"), 0.1f, 1.0e-6f);
    EXPECT_EQ (TLKnob::valueText (knob.slider.getValue()), "10 %");

    test::setParameter (processor, "swing", 0.8f);
    // Alt is held together with the left button on mouse-down, so a plain click isn't enough to
    // reset.
    knob.slider.mouseDown (mouseEventOn (knob.slider, juce::ModifierKeys (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier), 1));
    knob.slider.mouseUp (mouseEventOn (knob.slider, juce::ModifierKeys (juce::ModifierKeys::altModifier), 1));
    EXPECT_NEAR (rawValue (processor, "swing"), 0.1f, 1.0e-6f);
}

// Each click toggles the processor's lock flag for the knob's ID, and the accent colour stays the
// same.
TEST (TLKnob, LockReachesTheProcessor)
{
    ZavromelAudioProcessor processor;
    TLKnob knob (processor, "RANDOMNESS", "randomness", palette::amber);

    knob.lock->onClick();
    EXPECT_TRUE (processor.isLocked ("randomness"));
    EXPECT_EQ (knob.lock->accent, palette::amber);
    knob.lock->onClick();
    EXPECT_FALSE (processor.isLocked ("randomness"));
}

// Without a parameter there is no attachment and no default to return to, yet the lock still
// records the ID in the processor.
TEST (TLKnob, UnknownParameterLeavesTheSliderUnbound)
{
    ZavromelAudioProcessor processor;
    TLKnob knob (processor, "NOPE", "nope", palette::violet);

    EXPECT_EQ (knob.attachment, nullptr);
    EXPECT_FALSE (knob.slider.isDoubleClickReturnEnabled());
    knob.lock->onClick();
    EXPECT_TRUE (processor.isLocked ("nope"));
}

// The 56 x 56 slider is centred across the width: (80 - 56) / 2 = 12 and (86 - 56) / 2 = 15. The
// 14 x 14 lock overlaps its top-right corner, reaching 4 px above it. At height 40 the slider
// moves up to y = -8.
TEST (TLKnob, Layout)
{
    ZavromelAudioProcessor processor;
    TLKnob knob (processor, "FILL", "density", palette::violet);

    knob.setSize (80, 100);
    EXPECT_EQ (knob.slider.getBounds(), juce::Rectangle<int> (12, 0, 56, 56));
    EXPECT_EQ (knob.lock->getBounds(), juce::Rectangle<int> (60, -4, 14, 14));

    knob.setSize (86, 100);
    EXPECT_EQ (knob.slider.getBounds(), juce::Rectangle<int> (15, 0, 56, 56));

    knob.setSize (80, 40);
    EXPECT_EQ (knob.slider.getBounds(), juce::Rectangle<int> (12, -8, 56, 56));
}

TEST (TLKnob, PaintsValueAndCaptionBelowTheSlider)
{
    ZavromelAudioProcessor processor;
    TLKnob lower (processor, "fill", "density", palette::violet);
    TLKnob upper (processor, "FILL", "density", palette::violet);
    lower.setSize (80, 100);
    upper.setSize (80, 100);

    // Only the knob's own paint runs, not its children, so the slider area stays transparent and
    // the bands checked below isolate the text.
    const auto paintOnly = [] (TLKnob& knob) { return test::renderImage (80, 100, [&] (juce::Graphics& g) { knob.paint (g); }); };
    const auto image = paintOnly (upper);
    const auto clear = juce::Colours::transparentBlack;

    // Value text in (0, 62, 80, 15), caption in (0, 81, 80, 12); the slider paints itself above.
    EXPECT_FALSE (test::anyPixelDiffers (image, { 0, 0, 80, 62 }, clear));
    EXPECT_TRUE (test::anyPixelDiffers (image, { 0, 62, 80, 15 }, clear));
    EXPECT_FALSE (test::anyPixelDiffers (image, { 0, 77, 80, 4 }, clear));
    EXPECT_TRUE (test::anyPixelDiffers (image, { 0, 81, 80, 12 }, clear));
    EXPECT_FALSE (test::anyPixelDiffers (image, { 0, 93, 80, 7 }, clear));

    // A lower-case caption paints the same pixels as an upper-case one, so the caption is drawn in
    // capitals whatever its case.
    EXPECT_TRUE (test::imagesEqual (image, paintOnly (lower)));
}
