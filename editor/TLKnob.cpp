/*
 * A rotary knob with a percentage readout and an uppercase caption painted beneath it, and a small
 * lock toggle over its top-right corner. The constructor binds the slider to the owner's parameter
 * when that id exists, and gives the lock two callbacks that read and write the owner's lock for
 * the same id. Every value change repaints the whole component, so the text under the slider
 * follows the knob.
 */
#include "PluginEditor.h"

#include "EmbeddedFonts.h"
#include "Palette.h"

using namespace zavromel;
using TLKnob = ZavromelAudioProcessorEditor::MainView::TLKnob;

TLKnob::TLKnob (ZavromelAudioProcessor& owner, const juce::String& captionText, const juce::String& parameterId,
                juce::Colour accent) :
    caption (captionText)
{
    constexpr float pi = juce::MathConstants<float>::pi;

    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // 270 degrees with the gap at the bottom; the value stops at both ends.
    slider.setRotaryParameters (1.25f * pi, 2.75f * pi, true);
    slider.setColour (juce::Slider::rotarySliderFillColourId, accent);
    // The percentage is painted by this component, not by the slider, so the slider's own repaint
    // would leave the text stale.
    slider.onValueChange = [this] { repaint(); };
    addAndMakeVisible (slider);

    // With an unknown id the knob stays unattached and Alt-double-click does nothing, but the lock
    // is still made.
    if (auto* parameter = owner.apvts.getParameter (parameterId))
    {
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (owner.apvts, parameterId, slider);

        const auto& range = parameter->getNormalisableRange();
        // The default comes back normalised; it is clamped to 0..1, mapped into the parameter's
        // range and snapped to a legal value.
        const float defaultValue = range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue())));
        slider.setDoubleClickReturnValue (true, (double) defaultValue, juce::ModifierKeys::altModifier);
    }

    // The lambdas hold the owner by pointer and the id by value, so the owner must outlive the
    // lock.
    lock = std::make_unique<DiamondLock> ([p = &owner, parameterId] { return p->isLocked (parameterId); },
                                          [p = &owner, parameterId] (bool locked) { p->setLock (parameterId, locked); },
                                          false, accent);
    addAndMakeVisible (*lock);
}

TLKnob::~TLKnob() = default;

juce::String TLKnob::valueText (double value)
{
    // The value is read as a fraction: 0.456 shows as "46 %".
    return juce::String (juce::roundToInt (value * 100.0)) + " %";
}

void TLKnob::resized()
{
    const int x = (getWidth() - 56) / 2;
    // A component shorter than 56 px centres the slider, which then pokes out above and below;
    // height 40 gives y = -8.
    const int y = getHeight() >= 56 ? 0 : (getHeight() - 56) / 2;

    slider.setBounds (x, y, 56, 56);
    // Over the slider's top-right corner, partly above the knob where its bounds cut it off.
    lock->setBounds (x + 48, y - 4, 14, 14);
}

void TLKnob::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // The text starts 62 px down, under the 56-px slider, and each band takes only the height
    // left, so a short component loses the caption first.
    const int top = juce::jmin (h, 62);
    int rest = h - top;

    const int valueHeight = juce::jmin (rest, 15);
    g.setColour (palette::cream);
    g.setFont (monoFont (13.0f, 600).withExtraKerningFactor (0.01f));
    g.drawText (valueText (slider.getValue()), juce::Rectangle<int> (0, top, w, valueHeight), juce::Justification::centred);

    rest -= valueHeight;
    const int gap = juce::jmin (rest, 4);
    rest -= gap;

    g.setColour (palette::mauve);
    g.setFont (monoFont (9.5f, 500).withExtraKerningFactor (0.16f));
    g.drawText (caption.toUpperCase(), juce::Rectangle<int> (0, top + valueHeight + gap, w, juce::jmin (rest, 12)),
                juce::Justification::centred);
}
