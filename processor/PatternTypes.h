#pragma once

#include <cstdint>

namespace zavromel
{

// What a pattern was made for: the root note is key + 12 * octave + 12.
struct PatternHeader
{
    int32_t key = 0;
    int32_t scale = 1;
    int32_t bars = 2;
    int32_t octave = 2;

    friend bool operator== (const PatternHeader&, const PatternHeader&) = default;
};

// Where the current pattern came from. A usable seed needs engine 1 or 2 and a seed other than 0;
// otherwise re-fits start from the source notes and the header in the last four fields.
struct SourceInfo
{
    int32_t engine = 1;
    uint32_t seed = 0;
    int32_t lastTemplate = -1;
    int32_t key = 0;
    int32_t scale = 1;
    int32_t bars = 2;
    int32_t octave = 2;

    friend bool operator== (const SourceInfo&, const SourceInfo&) = default;
};

// A note-off due in a later block.
struct PendingNoteOff
{
    int32_t note = 0;
    int32_t samplesUntilOff = 0;
};

} // namespace zavromel
