#pragma once

#include <cstdint>

namespace zavromel
{

// Engine 2 computes in integers; divisions round toward minus infinity unless named otherwise.
constexpr int32_t floorDiv (int32_t a, int32_t b)
{
    const int32_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr int32_t clampInt (int32_t x, int32_t lo, int32_t hi)
{
    return x < lo ? lo : (x > hi ? hi : x);
}

// Division by 100 rounding toward zero (C++'s own rule).
constexpr int32_t div100 (int32_t x) { return x / 100; }

// Modulo 7 that is never negative.
constexpr int32_t mod7 (int32_t x)
{
    const int32_t m = x % 7;
    return m < 0 ? m + 7 : m;
}

} // namespace zavromel
