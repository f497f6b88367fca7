#pragma once

#include <array>
#include <vector>

namespace zavromel
{

// A four-bar form: the variant number (0 the base motif, 1..3 its variants) of each bar; f0 is always 0.
using BarFormSlots = std::array<int, 4>;

// The variant that closes an eight-bar pattern.
inline constexpr int closingVariant = 4;

// The variant number of each bar: [0] for one bar, [f0, f1] for two, the form for four, and for any other count
// the eight-bar order [f0, f1, f2, f3, f0, f1, f2, 4].
std::vector<int> barForm (const BarFormSlots& form, int bars);

} // namespace zavromel
