/*
 * Exposes the processor's private fields by reference, so tests can read and overwrite live state
 * directly. It also forwards calls to a few private methods, and setPattern writes notes through
 * commitPattern instead of going through generation.
 */
#pragma once

#include "PluginProcessor.h"

// Reaches the processor's private members from tests (declared a friend of the processor).
struct ZavromelProcessorTestAccess
{
    using P = ZavromelAudioProcessor;

    static std::vector<zavromel::PatternNote>& patternNotes (P& p) { return p.patternNotes; }
    static zavromel::PatternHeader& patternHeader (P& p) { return p.patternHeader; }
    static zavromel::SourceInfo& sourceInfo (P& p) { return p.sourceInfo; }
    static int32_t& revision (P& p) { return p.revision; }
    static std::vector<zavromel::PatternNote>& sourceNotes (P& p) { return p.sourceNotes; }
    // Returned by reference, so a test locks the processor's own SpinLock rather than a copy.
    static juce::SpinLock& patternLock (P& p) { return p.patternLock; }
    static int32_t& engineForNewPatterns (P& p) { return p.engineForNewPatterns; }

    static double& bpm (P& p) { return p.bpm; }
    static double& sampleRate (P& p) { return p.sampleRate; }
    static std::atomic<double>& exportBpm (P& p) { return p.exportBpm; }
    // A fixed-size array of maxPendingNoteOffs entries, meant to be read together with
    // pendingCount.
    static std::array<zavromel::PendingNoteOff, P::maxPendingNoteOffs>& pendingNoteOffs (P& p) { return p.pendingNoteOffs; }
    static int32_t& pendingCount (P& p) { return p.pendingCount; }
    static std::atomic<bool>& flushRequested (P& p) { return p.flushRequested; }

    static void flushNoteOffs (P& p, juce::MidiBuffer& midi) { p.flushNoteOffs (midi); }
    static void timerCallback (P& p) { p.timerCallback(); }
    static void generateWithSearchSeed (P& p, uint32_t searchSeed) { p.generateWithSearchSeed (searchSeed); }

    // Puts notes straight into the store, bypassing generation; the header's bars set the loop length.
    static void setPattern (P& p, std::vector<zavromel::PatternNote> notes, zavromel::PatternHeader header)
    {
        // Passes a default SourceInfo and an empty final argument alongside the caller's notes and
        // header.
        p.commitPattern (std::move (notes), header, zavromel::SourceInfo {}, {});
    }
};
