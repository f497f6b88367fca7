#pragma once

#include <functional>
#include <random>

namespace zavromel
{

// A uniform integer 0..n - 1 as a float, without modulo bias (n below 2 gives 0 and draws nothing).
float randomIndexValue (std::mt19937& generator, int n);

// a + u * (b - a) in single precision, u the next output's top 24 bits scaled to 0 <= u < 1.
float randomInRange (std::mt19937& generator, float a, float b);

// Draws a value for each of the fourteen parameters in a fixed order and hands each to the setter, which may
// ignore it; every draw is made, so a skipped parameter never shifts the values of those after it.
void drawRandomSettings (std::mt19937& generator, const std::function<void (const char* parameterID, float value)>& set);

} // namespace zavromel
