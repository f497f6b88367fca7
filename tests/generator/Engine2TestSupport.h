#pragma once

#include "BarEvent.h"
#include "Composer.h"
#include "GenreDefaults.h"
#include "ScaleTables.h"

#include <ostream>
#include <vector>

namespace zavromel
{
// Readable failures for bars.
inline void PrintTo (const BarEvent& e, std::ostream* os)
{
    *os << "{" << e.step << ", " << e.degree << ", " << e.length << ", " << e.velocity << (e.slide ? ", slide" : "")
        << (e.ghost ? ", ghost" : "") << "}";
}
} // namespace zavromel

namespace zavromel::test
{

using Bar = std::vector<BarEvent>;

// The run parameters of a genre at its default knobs, with the given randomness.
inline ComposerParams genreParams (int genre, uint32_t seed, int randomness = 40)
{
    GeneratorConfig config;
    config.genre = genre;
    fillGenreDefaults (config);
    auto knobs = makeKnobPercents (config);
    knobs.randomness = randomness;
    return makeComposerParams (genre, seed, knobs);
}

// Steps strictly ascending within 0..15.
inline bool stepsAscendingInBar (const Bar& bar)
{
    for (size_t i = 0; i < bar.size(); ++i)
    {
        if (bar[i].step < 0 || bar[i].step > 15)
            return false;
        if (i > 0 && bar[i].step <= bar[i - 1].step)
            return false;
    }
    return true;
}

inline const BarEvent* eventAt (const Bar& bar, int step)
{
    for (const auto& e : bar)
        if (e.step == step)
            return &e;
    return nullptr;
}

} // namespace zavromel::test
