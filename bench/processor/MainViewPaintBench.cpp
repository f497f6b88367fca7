#include "PluginEditor.h"
#include "PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace
{
// Eight bars with a note on every step: the largest pattern the preview ever shows.
std::vector<zavromel::PatternNote> fullPattern()
{
    std::vector<zavromel::PatternNote> notes;
    for (int step = 0; step < 128; ++step)
        notes.push_back ({ step, 36 + (step * 5) % 24, 0.3f + 0.7f * (float) (step % 7) / 6.0f, step % 3 == 1 ? 1.0f : 0.8f,
                           step % 3 == 1 });
    return notes;
}

// Paints the window (editor and scaled view) into a software-rendered image, with every animation of
// the preview running, either whole or only the part the view's timer repaints on each tick. Reports
// the median and the worst frame.
void paintWindow (benchmark::State& state, bool onlyTheTickRegion)
{
    const double scale = (double) state.range (0) / 100.0;

    ZavromelAudioProcessor processor;
    processor.apvts.state.setProperty ("editorScale", scale, nullptr);
    if (auto* bars = processor.apvts.getParameter ("bars"))
        bars->setValueNotifyingHost (1.0f);
    processor.commitPattern (fullPattern(), { 0, 1, 8, 2 }, {}, {});
    processor.barLocked[2].store (true);
    processor.barLocked[5].store (true);

    ZavromelAudioProcessorEditor editor (processor);
    auto* view = dynamic_cast<ZavromelAudioProcessorEditor::MainView*> (editor.getChildComponent (0));
    if (view == nullptr)
    {
        state.SkipWithError ("no main view");
        return;
    }

    // Sparks all alive, sweep and flash mid-way, the generate button bouncing.
    view->animationClock = 3.0;
    view->forgeSweep = 0.5f;
    view->strikeFlash = 0.5f;
    view->generateButton.strikePhase = 0.5f;

    // The preview's caption and area grown by 2, as the timer repaints them, in window pixels.
    const auto tickRegion = view->previewCaptionArea.getUnion (view->previewArea).expanded (2).toFloat()
                                .transformedBy (view->getTransform())
                                .getSmallestIntegerContainer();

    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
    std::vector<double> frameMs;

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        {
            juce::Graphics g (image);
            if (onlyTheTickRegion)
                g.reduceClipRegion (tickRegion);
            editor.paintEntireComponent (g, false);
        }
        frameMs.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize (image.getPixelAt (600, 300));
    }

    std::sort (frameMs.begin(), frameMs.end());
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    state.counters["worst_ms"] = frameMs.back();
    state.counters["width"] = editor.getWidth();
}

void paintWholeWindow (benchmark::State& state)
{
    paintWindow (state, false);
}

void paintTimerTick (benchmark::State& state)
{
    paintWindow (state, true);
}
} // namespace

BENCHMARK (paintWholeWindow)->Arg (100)->Arg (140)->Iterations (200)->Unit (benchmark::kMillisecond);
BENCHMARK (paintTimerTick)->Arg (100)->Arg (140)->Iterations (200)->Unit (benchmark::kMillisecond);
