#include "PluginProcessor.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace
{
double maxOf (const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element (values.begin(), values.end());
}

// One generate() per repetition, so the aggregates show the median and the worst single call.
void generate (benchmark::State& state)
{
    const bool lockBars = state.range (0) != 0;
    ZavromelAudioProcessor p;
    p.apvts.getParameter ("bars")->setValueNotifyingHost (p.apvts.getParameter ("bars")->convertTo0to1 (3.0f)); // 8 bars
    p.generate();
    if (lockBars)
        for (const int bar : { 0, 3, 5 })
            p.setBarLocked (bar, true);

    for (auto _ : state)
        p.generate();
}
} // namespace

BENCHMARK (generate)
    ->ArgName ("lockedBars")
    ->Arg (0)
    ->Arg (1)
    ->Iterations (1)
    ->Repetitions (300)
    ->ComputeStatistics ("max", maxOf)
    ->ReportAggregatesOnly (true)
    ->Unit (benchmark::kMillisecond);
