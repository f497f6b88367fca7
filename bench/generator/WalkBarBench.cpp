#include "IntervalWalk.h"
#include "OnsetMasks.h"

#include <benchmark/benchmark.h>

using namespace zavromel;

namespace
{
ComposerParams benchParams()
{
    ComposerParams p;
    p.seed = 0x5EEDu;
    p.randomness = 40;
    p.densityShift = 6;
    p.syncopationShift = -10;
    p.octaveSpread = 30;
    p.octaveRef = 25;
    return p;
}
} // namespace

// Eight candidate rhythms, their scores, the sort and the rank pick: once per base-bar try.
static void BM_ChooseStepMask (benchmark::State& state)
{
    const auto p = benchParams();
    int attempt = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (chooseStepMask (attempt % 6, p, attempt & 31));
        ++attempt;
    }
}
BENCHMARK (BM_ChooseStepMask);

// A whole unshaped walk bar: the mask plus one interval pick per onset.
static void BM_BuildWalkBar (benchmark::State& state)
{
    const auto p = benchParams();
    int attempt = 0;
    for (auto _ : state)
    {
        auto events = buildWalkBar (attempt % 6, p, attempt & 31);
        benchmark::DoNotOptimize (events.data());
        ++attempt;
    }
}
BENCHMARK (BM_BuildWalkBar);
