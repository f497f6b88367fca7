#pragma once

#include "BarEvent.h"
#include "tablegen/StockMotifs.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace zavromel::test
{

// A bar from a sixteen-character grid: a digit is the degree of a note on that step, '.' a rest.
inline std::vector<BarEvent> barFromGrid (std::string_view grid)
{
    std::vector<BarEvent> bar;
    for (int s = 0; s < (int) grid.size(); ++s)
        if (grid[(size_t) s] >= '0' && grid[(size_t) s] <= '9')
            bar.push_back ({s, grid[(size_t) s] - '0'});
    return bar;
}

inline std::vector<BarEvent> stockRiff (std::string_view name)
{
    for (const auto& riff : tablegen::stockRiffs)
        if (name == riff.name)
            return barFromGrid (riff.grid);
    throw std::invalid_argument ("no such stock riff");
}

} // namespace zavromel::test
