#pragma once

#include "PatternTypes.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace zavromel
{

// Short names used in exported file names, indexed by key, scale and genre.
inline constexpr std::array<const char*, 12> keyShort { "C", "Cs", "D", "Ds", "E", "F", "Fs", "G", "Gs", "A", "As", "B" };
inline constexpr std::array<const char*, 9> scaleShort { "maj", "min", "hmin", "dor", "phr", "mix", "aeo", "phrdom", "minpent" };
inline constexpr std::array<const char*, 8> genreShort { "DeepHouse", "TechHouse", "BassHouse", "AfroLatin",
                                                         "Techno", "Melodic", "UKG", "Electro" };

// "_seed<n>" for engine 1, "_s<engine>-<n>" for engine 2 and up, empty without a seed or a known engine.
juce::String makeSeedPart (int32_t engine, uint32_t seed);

// Four lowercase hex digits of a value 0..65535.
juce::String makeRandomPart (int value);

// Zavromel_<key><scale>_<genre>_<bars>bar<seed part>_<local time>_<random part>. Out-of-range indices are clamped.
juce::String makeExportStem (const PatternHeader& header, int genre, const SourceInfo& source,
                             juce::Time time, int randomValue);

// The documents folder plus "Zavromel"; nothing is created. Without a documents folder, the temporary folder stands in.
juce::File getExportFolder();

// The first name in the folder that is free: stem.mid, then stem2.mid, stem3.mid... ("_" before the number when the
// stem ends in a digit). The stem is made a legal single file name first; an unusable result gives File().
juce::File findFreeExportFile (const juce::File& folder, const juce::String& stem);

} // namespace zavromel
