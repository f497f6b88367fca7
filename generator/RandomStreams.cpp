/*
 * Weighted choice over one table row, drawn from the caller's stream.
 */
#include "RandomStreams.h"

namespace zavromel
{

namespace
{
    template <typename Weight>
    int pickFromRow (uint64_t& state, const Weight* weights, int count)
    {
        // A missing or empty row returns -1 before any draw, so the stream does not advance.
        if (weights == nullptr || count <= 0)
            return -1;

        int64_t total = 0;
        for (int j = 0; j < count; ++j)
            total += weights[j];

        if (total <= 0)
            return -1;

        // d is uniform in 0..total-1: weights {1, 3} give index 0 for d 0 and index 1 for d 1..3.
        int64_t d = scaleByHigh32 (total, nextRandom (state) >> 32);

        // A signed walk: only negative weights can carry it past the end.
        for (int j = 0; j < count; ++j)
        {
            if (d < (int64_t) weights[j])
                return j;
            d -= weights[j];
        }
        return count - 1;
    }
} // namespace

int pickWeighted (uint64_t& state, const int32_t* weights, int count)
{
    return pickFromRow (state, weights, count);
}

int pickWeighted16 (uint64_t& state, const int16_t* weights, int count)
{
    return pickFromRow (state, weights, count);
}

} // namespace zavromel
