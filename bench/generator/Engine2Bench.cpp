#include "Engine.h"
#include "GenreDefaults.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

using namespace zavromel;

// One engine-2 run per iteration, a new seed each time, at the genre's default knobs. Generation control may make
// 32 runs per click, so the worst case over many seeds matters more than the mean: the counters report the median,
// the 99th percentile and the slowest run in microseconds of processor time (so that a busy machine's preemptions do
// not pass for slow runs).
static void BM_RunEngine2 (benchmark::State& state)
{
    const int bars = (int) state.range (0);
    const int genre = (int) state.range (1);

    GeneratorConfig base;
    base.engine = 2;
    base.genre = genre;
    base.bars = bars;
    fillGenreDefaults (base);

    std::vector<double> micros;
    micros.reserve ((size_t) state.max_iterations);
    uint32_t seed = 1;
    for (auto _ : state)
    {
        GeneratorConfig config = base;
        config.seed = seed++ * 2654435761u | 1u;
        const std::clock_t start = std::clock();
        auto notes = runEngine2 (config);
        const std::clock_t end = std::clock();
        benchmark::DoNotOptimize (notes.data());
        micros.push_back (1.0e6 * (double) (end - start) / CLOCKS_PER_SEC);
    }

    std::sort (micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
}
BENCHMARK (BM_RunEngine2)->ArgsProduct ({{1, 2, 4, 8}, {0, 1, 2, 3, 4, 5, 6, 7}})->ArgNames ({"bars", "genre"})->Iterations (2000)->Unit (benchmark::kMicrosecond);
