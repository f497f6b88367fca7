#include "Engine.h"
#include "GenreDefaults.h"

#include <benchmark/benchmark.h>

using namespace zavromel;

// One engine-1 run per iteration at the given bar count, cycling through genres and seeds so the
// figure averages over templates, edits and knob defaults.
static void BM_RunEngine1 (benchmark::State& state)
{
    const int bars = (int) state.range (0);
    uint32_t i = 0;

    for (auto _ : state)
    {
        GeneratorConfig config;
        config.genre = (int) (i % 8);
        fillGenreDefaults (config);
        config.bars = bars;
        config.seed = 1 + (i % 509);
        ++i;

        auto notes = runEngine1 (config);
        benchmark::DoNotOptimize (notes.data());
    }
}
BENCHMARK (BM_RunEngine1)->Arg (1)->Arg (2)->Arg (4)->Arg (8);
