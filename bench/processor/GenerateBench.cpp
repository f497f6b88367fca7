#include "PitchMapping.h"
#include "PluginProcessor.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace
{
double maxOf (const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element (values.begin(), values.end());
}

// Every odd bar of eight holds a stock figure: nearly every candidate's joins with it match a known motif, so
// nearly every search runs all 32 candidates.
void lockStockFigures (ZavromelAudioProcessor& p)
{
    const char* figure = "0..7..0.4.4.3.2.";
    std::vector<zavromel::PatternNote> notes;
    for (int bar = 1; bar < 8; bar += 2)
    {
        for (int s = 0; s < 16; ++s)
            if (figure[s] != '.')
                notes.push_back ({ 16 * bar + s, zavromel::degreeToPitch (figure[s] - '0', 0, 1, 2), 0.8f, 0.5f, false });
        p.setBarLocked (bar, true);
    }
    p.commitPattern (std::move (notes), p.makePatternHeader(), {}, {});
}

// One generate() per repetition, so the aggregates show the median and the worst single call.
// locks: 0 none; 1 three bars of a generated pattern; 2 four bars of stock figures (long searches).
void generate (benchmark::State& state)
{
    ZavromelAudioProcessor p;
    auto* bars = p.apvts.getParameter ("bars");
    bars->setValueNotifyingHost (bars->convertTo0to1 (3.0f)); // 8 bars
    p.generate();

    if (state.range (0) == 1)
        for (const int bar : { 0, 3, 5 })
            p.setBarLocked (bar, true);
    else if (state.range (0) == 2)
        lockStockFigures (p);

    for (auto _ : state)
        p.generate();
}
} // namespace

BENCHMARK (generate)
    ->ArgName ("locks")
    ->Arg (0)
    ->Arg (1)
    ->Arg (2)
    ->Iterations (1)
    ->Repetitions (300)
    ->ComputeStatistics ("max", maxOf)
    ->ReportAggregatesOnly (true)
    ->Unit (benchmark::kMillisecond);
