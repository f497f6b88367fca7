#include "PluginEditor.h"

#include "Palette.h"

#include <cmath>

namespace
{
constexpr int viewWidth = 1140;
constexpr int viewHeight = 772;

const juce::Identifier editorScaleProperty { "editorScale" };

// The stored scale, in single precision and within the window's limits.
float readEditorScale (const juce::ValueTree& state)
{
    const float scale = (float) (double) state.getProperty (editorScaleProperty, 1.0);

    if (! std::isfinite (scale))
        return 1.0f;

    return scale < 0.5f ? 0.5f : juce::jmin (1.4f, scale);
}
} // namespace

ZavromelAudioProcessorEditor::ZavromelAudioProcessorEditor (ZavromelAudioProcessor& p) :
    juce::AudioProcessorEditor (p),
    processor (p),
    view (p)
{
    constructed = false;
    // The view and the night around it cover the whole editor, so the plug-in wrapper's own fill
    // beneath it can be skipped on every frame.
    setOpaque (true);
    addAndMakeVisible (view);

    const float scale = readEditorScale (processor.apvts.state);

    // The host resizes the window; there is no corner resizer.
    setResizable (true, false);
    // The limits come first here: they are what gives a JUCE 7 editor its constrainer.
    setResizeLimits (570, 386, 1596, 1081);
    getConstrainer()->setFixedAspectRatio ((double) viewWidth / (double) viewHeight);

    setSize (juce::roundToInt ((float) viewWidth * scale), juce::roundToInt ((float) viewHeight * scale));

    // From now on every size change is the user's and is remembered; a new window writes its scale at once.
    constructed = true;
    resized();
}

ZavromelAudioProcessorEditor::~ZavromelAudioProcessorEditor() = default;

void ZavromelAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Shows only where the host gives the window another shape than the view's, and under the partly
    // covered pixels along the view's right and bottom edges: leave the view's inside alone.
    const auto covered = view.getBoundsInParent();
    g.excludeClipRegion (covered.withTrimmedRight (2).withTrimmedBottom (2));
    g.fillAll (zavromel::palette::night);
}

void ZavromelAudioProcessorEditor::resized()
{
    const int width = getWidth();

    if (width <= 0)
        return;

    // The view always lays itself out at 1140 x 772; only its transform follows the window.
    const float scale = (float) width / (float) viewWidth;
    view.setTransform (juce::AffineTransform::scale (scale));
    view.setBounds (0, 0, viewWidth, viewHeight);

    if (constructed)
        processor.apvts.state.setProperty (editorScaleProperty, (double) scale, nullptr);
}
