#pragma once

#include "MainViewTestAccess.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"

#include <memory>
#include <optional>

namespace zavromel::test
{

// A processor with its editor open, the way the host opens the window but without a desktop window.
// The view's timer never fires unless a test pumps the message loop; tests call tick() instead.
struct EditorHarness
{
    explicit EditorHarness (std::optional<double> storedScale = std::nullopt)
    {
        if (storedScale.has_value())
            processor.apvts.state.setProperty ("editorScale", *storedScale, nullptr);
    }

    ~EditorHarness() { closeEditor(); }

    ZavromelAudioProcessorEditor& openEditor()
    {
        editor = std::make_unique<ZavromelAudioProcessorEditor> (processor);
        return *editor;
    }

    void closeEditor() { editor.reset(); }

    MainViewTestAccess::MainView& view() { return MainViewTestAccess::viewOf (*editor); }
    void tick() { MainViewTestAccess::tick (view()); }

    ZavromelAudioProcessor processor;
    std::unique_ptr<ZavromelAudioProcessorEditor> editor;
};

} // namespace zavromel::test
