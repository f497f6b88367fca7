#include "PatternFinaliser.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace zavromel;

// A full eight-bar pattern through the finaliser, as every engine run ends.
static void BM_FinaliseEightBars (benchmark::State& state)
{
    std::mt19937 rng (7);
    std::vector<PatternNote> input;
    for (int i = 0; i < 160; ++i)
        input.push_back ({ (int) (rng() % 128), 30 + (int) (rng() % 40), 0.7f, 1.5f, rng() % 4 == 0 });

    for (auto _ : state)
    {
        auto notes = input;
        finalisePattern (notes, 8);
        benchmark::DoNotOptimize (notes.data());
    }
}
BENCHMARK (BM_FinaliseEightBars);
