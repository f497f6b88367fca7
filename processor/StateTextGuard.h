#pragma once

#include <cstddef>

namespace zavromel
{

// How deep elements may nest in a state we accept; the states we write are four levels deep.
inline constexpr int maxStateNestingDepth = 64;

// JUCE's XML parser recurses once per nesting level and expands entities declared in a DTD without limit, so a
// hostile state block could exhaust the stack before any check of ours runs. True when the UTF-8 text holds no
// DTD, no entity other than the predefined and numeric ones, no '<' inside a quoted value, and no element
// nesting deeper than the limit. The depth found is an upper bound of the depth the parser would reach.
bool isXmlTextSafeToParse (const char* utf8, size_t numBytes, int maxDepth = maxStateNestingDepth);

} // namespace zavromel
