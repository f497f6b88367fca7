/*
 * Times processBlock at several block sizes while a fake transport keeps playing through the
 * busiest eight-bar pattern. The transport's position moves on by one block's worth of quarter
 * notes after each call.
 */
#include "PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;

// Always reports playing at 128 BPM, at whatever position the loop has advanced it to.
class RunningTransport : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (128.0);
        info.setPpqPosition (ppq);
        return info;
    }

    double ppq = 0.0;
};

// A full eight-bar pattern: a note on every step, some long enough to be queued, some sliding.
void setBusiestPattern (ZavromelAudioProcessor& p)
{
    std::vector<zavromel::PatternNote> notes;
    for (int step = 0; step < 128; ++step)
        notes.push_back ({ step, 36 + (step * 7) % 24, 0.8f, step % 4 == 0 ? 0.95f : 0.5f, step % 5 == 0 });
    p.commitPattern (std::move (notes), { 0, 1, 8, 2 }, {}, {});
}

// Reports the time per block as a percentage of the block's real-time duration ("pct_of_block").
void processBlock (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    ZavromelAudioProcessor p;
    setBusiestPattern (p);
    RunningTransport transport;
    p.setPlayHead (&transport);
    // The play head is set before prepareToPlay, so it is already there on the first block.
    p.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // Reserving space up front means adding events inside the loop does not have to grow the
    // buffer.
    midi.ensureSize (8192);
    // At 512 samples, this is 512 / 48000 × 128 / 60, about 0.0228 quarter notes per block.
    const double quarterNotesPerBlock = blockSize / sampleRate * (128.0 / 60.0);

    for (auto _ : state)
    {
        midi.clear();
        p.processBlock (buffer, midi);
        benchmark::DoNotOptimize (midi.getNumEvents());
        transport.ppq += quarterNotesPerBlock;
    }

    const double blockSeconds = blockSize / sampleRate;
    // kIsRate divides by the elapsed time and kInvert inverts the result, so the counter shows 100
    // × time ÷ (iterations × block seconds). That is the time per block as a percentage of the
    // block's real-time length.
    state.counters["pct_of_block"] = benchmark::Counter ((double) state.iterations() * blockSeconds / 100.0,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The transport is destroyed before the processor, so the processor must not keep a pointer to
    // it.
    p.setPlayHead (nullptr);
}
} // namespace

BENCHMARK (processBlock)->Arg (32)->Arg (64)->Arg (512);
