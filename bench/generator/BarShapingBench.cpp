/*
 * Times shapeBar on its own, with the raw bar built once before each loop, in walk mode and in
 * bank mode. The attempt index cycles from 0 to 31 in both benchmarks.
 */
#include "BarShaping.h"
#include "IntervalWalk.h"

#include <benchmark/benchmark.h>

using namespace zavromel;

namespace
{
// Knobs and their reference values are set apart, so that the shaping steps which compare a knob
// with its reference all do work.
ComposerParams shapingParams()
{
    ComposerParams p;
    p.seed = 0x5EEDu;
    p.density = 70;
    p.syncopation = 55;
    p.randomness = 40;
    p.velocityRange = 50;
    p.noteLength = 60;
    p.octaveSpread = 45;
    p.restProb = 20;
    p.slideProb = 25;
    p.syncopationRef = 30;
    p.densityRef = 45;
    p.octaveRef = 25;
    p.lengthRef = 55;
    return p;
}
} // namespace

// Every knob away from its reference, so each shaping step draws: once per base-bar try.
static void BM_ShapeBarWalk (benchmark::State& state)
{
    const auto p = shapingParams();
    // Built outside the loop, so only the shaping is timed.
    const auto raw = buildWalkBar (1, p, 0);
    int attempt = 0;
    for (auto _ : state)
    {
        // Masking with 31 keeps the attempt index between 0 and 31, so the figure averages over 32
        // attempts rather than one.
        auto bar = shapeBar (raw, false, lengthFactors[1][2].data(), p, attempt & 31);
        benchmark::DoNotOptimize (bar.data());
        ++attempt;
    }
}
BENCHMARK (BM_ShapeBarWalk);

// Bank mode adds density ghosts on the free steps.
static void BM_ShapeBarBank (benchmark::State& state)
{
    const auto p = shapingParams();
    const std::vector<BarEvent> raw{{0, 0, 80, 114}, {3, 0, 50, 83}, {6, 4, 1, 0}, {8, 0, 80, 112}, {10, 0, 80, 40, false, true}, {11, 7, 50, 79}, {14, 2, 200, 1}};
    int attempt = 0;
    for (auto _ : state)
    {
        // Bank mode gets no length-factor table, unlike the walk run above.
        auto bar = shapeBar (raw, true, nullptr, p, attempt & 31);
        benchmark::DoNotOptimize (bar.data());
        ++attempt;
    }
}
BENCHMARK (BM_ShapeBarBank);
