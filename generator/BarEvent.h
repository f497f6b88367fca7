#pragma once

#include <cstdint>

namespace zavromel
{

// One event of an engine-2 bar, in scale degrees and integer percents.
struct BarEvent
{
    int32_t step = 0;     // 0..15 within the bar
    int32_t degree = 0;   // scale-degree index, 0 = root of the base octave
    int32_t length = 100; // percent of a sixteenth step
    int32_t velocity = 100; // MIDI velocity; -1 = made by a mutation, still to be set
    bool slide = false;
    bool ghost = false;   // a quiet note that never slides

    friend bool operator== (const BarEvent&, const BarEvent&) = default;
};

} // namespace zavromel
