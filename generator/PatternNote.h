#pragma once

#include <cstdint>

namespace zavromel
{

// One note of a pattern. Steps count sixteenths from the pattern start; length is in steps.
struct PatternNote
{
    int32_t step = 0;
    int32_t pitch = 60;
    float velocity = 0.8f;
    float length = 1.0f;
    bool slide = false;

    friend bool operator== (const PatternNote&, const PatternNote&) = default;
};

} // namespace zavromel
