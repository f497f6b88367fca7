#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace zavromel::host
{

// Places in the plug-in's view, in its own layout pixels (the view is drawn at 1140 x 772 and scaled as a whole).
namespace editorLayout
{
constexpr float width = 1140.0f;
constexpr float height = 772.0f;
inline const juce::Point<float> generateButtonCentre { 880.0f + 115.0f, 22.0f + 37.0f };
inline const juce::Rectangle<float> dragStrip { 30.0f, 643.0f, 1080.0f, 45.0f };
inline const juce::Rectangle<float> seedEntry { 580.0f, 44.0f, 128.0f, 30.0f };
inline const juce::Rectangle<float> preview { 30.0f, 215.0f, 1080.0f, 250.0f };
} // namespace editorLayout

// The host's own place for dropped files, as a DAW's track area: remembers what the system's drag and drop
// offered it and what was dropped on it.
class HostDropArea final : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void paint (juce::Graphics& g) override;

    juce::StringArray offered, dropped;

private:
    bool hovering = false;
};

// A plain top-level window that shows the plug-in's editor the way a DAW does, with the host's drop area
// under it. A screen too small for the full size gets the editor at half size.
class HostWindow
{
public:
    explicit HostWindow (juce::AudioPluginInstance& pluginToShow);
    ~HostWindow();

    bool isOpen() const { return editor != nullptr; }

    // The editor's size over its layout size.
    float scale() const;

    // A point of the plug-in's layout on the screen.
    juce::Point<int> toScreen (juce::Point<float> layoutPoint) const;

    // The whole window (editor and drop area) on the screen.
    juce::Rectangle<int> screenBounds() const;

    // Runs the message loop until the drop area has had a drop or the time is up; true on a drop.
    bool waitForDrop (int timeoutMs);

    juce::AudioPluginInstance& plugin;
    juce::Component window;
    HostDropArea dropArea;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

private:
    void layOut();
};

} // namespace zavromel::host
