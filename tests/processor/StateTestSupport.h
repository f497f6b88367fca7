/*
 * Helpers for tests that round-trip processor state. saveState and loadState wrap the processor's
 * state calls in a MemoryBlock. makeStateBlock builds a block by hand so any XML text can be fed
 * to a load, and parseStateBlock reads a block back. ObservedState gathers everything a load may
 * change, so a test can compare it before and after with ==.
 */
#pragma once

#include "ProcessorTestAccess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace zavromel::test
{

inline juce::MemoryBlock saveState (ZavromelAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

inline void loadState (ZavromelAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// A state block around any text: magic, little-endian length, the text, a terminating zero.
inline juce::MemoryBlock makeStateBlock (const juce::String& xmlText)
{
    // The length written next counts UTF-8 bytes, not characters.
    const auto utf8 = xmlText.toStdString();
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356); // "VC2!"
    // MemoryOutputStream writes integers little-endian. The terminating zero below is not counted
    // in this length.
    out.writeInt ((int) utf8.size());
    out.write (utf8.data(), utf8.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

inline std::unique_ptr<juce::XmlElement> parseStateBlock (const juce::MemoryBlock& block)
{
    // JUCE returns null here when the block does not parse as a state.
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

// Everything a load may change, as seen from outside plus the store itself.
struct ObservedState
{
    // The saved bytes are included so that state not otherwise exposed is also compared.
    juce::MemoryBlock saved;
    std::vector<PatternNote> notes, sourceNotes;
    PatternHeader header;
    SourceInfo source;
    int32_t revision = 0;
    uint32_t currentSeed = 0;
    std::array<bool, 8> barLocks {};

    static ObservedState of (ZavromelAudioProcessor& p)
    {
        ObservedState s;
        s.saved = saveState (p);
        // snapshotPattern fills these through out-parameters.
        p.snapshotPattern (s.notes, &s.header, &s.source, &s.revision, &s.sourceNotes);
        s.currentSeed = p.currentSeed.load();
        // Only bars 0 to 7 are compared.
        for (int i = 0; i < 8; ++i)
            s.barLocks[(size_t) i] = p.isBarLocked (i);
        return s;
    }

    bool operator== (const ObservedState& o) const
    {
        // revision is compared too, so a load that only bumps the revision still counts as a
        // change.
        return saved == o.saved && notes == o.notes && sourceNotes == o.sourceNotes && header == o.header
               && source == o.source && revision == o.revision && currentSeed == o.currentSeed && barLocks == o.barLocks;
    }
};

} // namespace zavromel::test
