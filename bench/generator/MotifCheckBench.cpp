/*
 * Measures matchesKnownMotif on bars written as 16-character step grids. Each run first checks
 * that its bar matches no motif.
 */
#include "MotifCheck.h"

#include <benchmark/benchmark.h>

#include <string_view>

using namespace zavromel;

namespace
{
// Reads the first 16 characters as steps 0 to 15, so the grid must hold at least 16. A digit
// becomes an event at that step with the digit's value, and any other character is a rest.
std::vector<BarEvent> barFromGrid (std::string_view grid)
{
    std::vector<BarEvent> bar;
    for (int s = 0; s < 16; ++s)
        if (grid[(size_t) s] >= '0' && grid[(size_t) s] <= '9')
            bar.push_back ({s, grid[(size_t) s] - '0'});
    return bar;
}

// Bars that match nothing, so every neighbour is tried: the worst case of the composer's screening.
void runCheck (benchmark::State& state, std::string_view grid)
{
    const auto bar = barFromGrid (grid);
    // A matching bar would time an early return instead of the full search, so the run stops with
    // an error.
    if (matchesKnownMotif (bar))
    {
        state.SkipWithError ("bench bar matches a motif; pick another");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize (matchesKnownMotif (bar));
    state.SetLabel (std::to_string (bar.size()) + " events");
}
} // namespace

static void BM_MatchesKnownMotif7 (benchmark::State& state) { runCheck (state, "0..2.4..1.5.6..3"); }
static void BM_MatchesKnownMotif10 (benchmark::State& state) { runCheck (state, "0.21.4.5.61.3.25"); }
static void BM_MatchesKnownMotif15 (benchmark::State& state) { runCheck (state, "021453610.256314"); }
BENCHMARK (BM_MatchesKnownMotif7);
BENCHMARK (BM_MatchesKnownMotif10);
BENCHMARK (BM_MatchesKnownMotif15);
