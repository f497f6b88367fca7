#pragma once

#include "PatternTypes.h"

#include "PatternNote.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <vector>

namespace zavromel
{

// Names of the saved state's pattern elements and properties.
namespace StateIDs
{
    inline const juce::Identifier pattern { "PATTERN" };
    inline const juce::Identifier note { "N" };
    inline const juce::Identifier source { "SOURCE" };
    inline const juce::Identifier version { "version" };
    inline const juce::Identifier engine { "engine" };
    inline const juce::Identifier patternSeed { "patternSeed" };
    inline const juce::Identifier key { "key" };
    inline const juce::Identifier scale { "scale" };
    inline const juce::Identifier bars { "bars" };
    inline const juce::Identifier octave { "octave" };
    inline const juce::Identifier barLocks { "barLocks" };
    inline const juce::Identifier lastTemplate { "lastTemplate" };
    inline const juce::Identifier step { "s" };
    inline const juce::Identifier pitch { "n" };
    inline const juce::Identifier velocity { "v" };
    inline const juce::Identifier length { "l" };
    inline const juce::Identifier slide { "g" };
    inline const juce::Identifier seed { "seed" };
} // namespace StateIDs

inline constexpr int stateFormatVersion = 2;

// Appends one "N" child per note, in order.
void writeNoteChildren (juce::ValueTree& parent, const std::vector<PatternNote>& notes);

// The notes of the element's direct "N" children, with the defaults and clamps of a note, finalised for the bars.
std::vector<PatternNote> readNoteChildren (const juce::ValueTree& element, int bars);

// Reads key, scale, octave and bars (snapped to 1, 2, 4 or 8) over the header's own values, which are the defaults.
void readPatternHeader (const juce::ValueTree& element, PatternHeader& header);

// An integer property: absent or not finite gives the fallback, anything else is truncated and clamped.
int32_t getIntProperty (const juce::ValueTree& element, const juce::Identifier& name,
                        int32_t min, int32_t max, int32_t fallback);

// A seed property: absent gives the fallback; a value outside 1..4294967295 reads as 0 (no seed).
uint32_t getSeedProperty (const juce::ValueTree& element, const juce::Identifier& name, uint32_t fallback);

} // namespace zavromel
