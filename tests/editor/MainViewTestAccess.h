#pragma once

#include "PluginEditor.h"

// Reaches the main view's timer from tests (declared a friend of the view), and finds the view
// inside an editor.
struct MainViewTestAccess
{
    using MainView = ZavromelAudioProcessorEditor::MainView;

    static void tick (MainView& view) { view.timerCallback(); }
    static void stopTimer (MainView& view) { view.stopTimer(); }
    static bool isTimerRunning (const MainView& view) { return view.isTimerRunning(); }
    static int timerInterval (const MainView& view) { return view.getTimerInterval(); }

    static MainView& viewOf (ZavromelAudioProcessorEditor& editor)
    {
        for (auto* child : editor.getChildren())
            if (auto* view = dynamic_cast<MainView*> (child))
                return *view;

        throw std::logic_error ("editor without a main view");
    }
};
