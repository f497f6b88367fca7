#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's look: set once on the main view and inherited by every control, including the
// selector rows' popup menus and the knobs' sliders.
class ZavromelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ZavromelLookAndFeel();

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};
