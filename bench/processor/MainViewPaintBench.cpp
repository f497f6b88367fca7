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

enum class Frame
{
    wholeWindow,    // everything, as after the window is uncovered or resized
    timerTick,      // the part the view's timer repaints on every tick, sweep and flash running
    idleTick,       // the same with no sweep or flash: what an idle open window paints 30 times a second
    tickNewPattern, // the same, on the tick that sees a new pattern (what the preview caches is redrawn)
    firstPaint      // the whole window of an editor that has never painted
};

// Paints the window (editor and scaled view) into a software-rendered image, with every animation of
// the preview running. Reports the median and the worst frame. Apart from firstPaint, the window has
// painted once before timing starts, as an open window has.
void paintWindow (benchmark::State& state, Frame frame)
{
    const double scale = (double) state.range (0) / 100.0;

    ZavromelAudioProcessor processor;
    processor.apvts.state.setProperty ("editorScale", scale, nullptr);
    if (auto* bars = processor.apvts.getParameter ("bars"))
        bars->setValueNotifyingHost (1.0f);
    auto notes = fullPattern();
    processor.commitPattern (std::vector (notes), { 0, 1, 8, 2 }, {}, {});
    processor.barLocked[2].store (true);
    processor.barLocked[5].store (true);

    auto editor = std::make_unique<ZavromelAudioProcessorEditor> (processor);
    const auto viewOf = [] (ZavromelAudioProcessorEditor& e)
    { return dynamic_cast<ZavromelAudioProcessorEditor::MainView*> (e.getChildComponent (0)); };

    if (viewOf (*editor) == nullptr)
    {
        state.SkipWithError ("no main view");
        return;
    }

    // Sparks all alive, sweep and flash mid-way, the generate button bouncing.
    const auto animate = [] (ZavromelAudioProcessorEditor::MainView& view)
    {
        view.animationClock = 3.0;
        view.forgeSweep = 0.5f;
        view.strikeFlash = 0.5f;
        view.generateButton.strikePhase = 0.5f;
    };
    animate (*viewOf (*editor));

    // The preview's caption and area grown by 2, as the timer repaints them, in window pixels.
    auto& firstView = *viewOf (*editor);
    const auto tickRegion = firstView.previewCaptionArea.getUnion (firstView.previewArea).expanded (2).toFloat()
                                .transformedBy (firstView.getTransform())
                                .getSmallestIntegerContainer();
    const bool onlyTheTickRegion = frame == Frame::timerTick || frame == Frame::idleTick || frame == Frame::tickNewPattern;
    if (frame == Frame::idleTick)
    {
        firstView.forgeSweep = 2.0f;
        firstView.strikeFlash = 2.0f;
        firstView.generateButton.strikePhase = 2.0f;
    }

    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());
    const auto paint = [&]
    {
        // As the window's peer does: the area is cleared, then painted.
        if (onlyTheTickRegion)
            image.clear (tickRegion);

        juce::Graphics g (image);
        if (onlyTheTickRegion)
            g.reduceClipRegion (tickRegion);
        editor->paintEntireComponent (g, false);
    };

    if (frame != Frame::firstPaint)
        paint();

    std::vector<double> frameMs;

    for (auto _ : state)
    {
        if (frame == Frame::firstPaint)
        {
            state.PauseTiming();
            editor.reset();
            editor = std::make_unique<ZavromelAudioProcessorEditor> (processor);
            animate (*viewOf (*editor));
            state.ResumeTiming();
        }
        else if (frame == Frame::tickNewPattern)
        {
            // Another pattern of the same size: one note a semitone higher each time.
            notes[(size_t) frameMs.size() % notes.size()].pitch ^= 1;
            processor.commitPattern (std::vector (notes), { 0, 1, 8, 2 }, {}, {});
        }

        // Each tick moves the glow and the sparks on.
        if (frame == Frame::timerTick || frame == Frame::idleTick)
            viewOf (*editor)->animationClock += 1.0 / 30.0;

        const auto start = std::chrono::steady_clock::now();
        paint();
        frameMs.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize (image.getPixelAt (600, 300));
    }

    std::sort (frameMs.begin(), frameMs.end());
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    state.counters["worst_ms"] = frameMs.back();
    state.counters["width"] = editor->getWidth();
}

void paintWholeWindow (benchmark::State& state)
{
    paintWindow (state, Frame::wholeWindow);
}

void paintTimerTick (benchmark::State& state)
{
    paintWindow (state, Frame::timerTick);
}

void paintIdleTick (benchmark::State& state)
{
    paintWindow (state, Frame::idleTick);
}

void paintTimerTickWithNewPattern (benchmark::State& state)
{
    paintWindow (state, Frame::tickNewPattern);
}

void paintFirstFrame (benchmark::State& state)
{
    paintWindow (state, Frame::firstPaint);
}
} // namespace

BENCHMARK (paintWholeWindow)->Arg (100)->Arg (140)->Iterations (200)->Unit (benchmark::kMillisecond);
BENCHMARK (paintTimerTick)->Arg (100)->Arg (140)->Iterations (200)->Unit (benchmark::kMillisecond);
BENCHMARK (paintIdleTick)->Arg (100)->Arg (140)->Iterations (1000)->Unit (benchmark::kMillisecond);
BENCHMARK (paintTimerTickWithNewPattern)->Arg (100)->Arg (140)->Iterations (200)->Unit (benchmark::kMillisecond);
BENCHMARK (paintFirstFrame)->Arg (100)->Arg (140)->Iterations (20)->Unit (benchmark::kMillisecond);
