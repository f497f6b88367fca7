#include "PluginProcessor.h"

// The store is shared with the audio thread, which only ever tries the lock once per block. So nothing here
// allocates or frees while holding it: copies go into room reserved beforehand (grown with the lock released),
// commits swap vectors in, and the previous pattern is freed after unlocking.

namespace
{
// The largest finished pattern: eight bars of sixteen steps, one note per step.
constexpr size_t initialRoom = 128;

using Notes = std::vector<zavromel::PatternNote>;

// Copies without allocating: the caller has made sure the room suffices.
void copyIntoRoom (Notes& destination, const Notes& source)
{
    jassert (source.size() <= destination.capacity());
    destination.assign (source.begin(), source.end());
}

void growRoom (Notes& notes)
{
    notes.reserve (std::max (initialRoom, notes.capacity() * 2));
}

void releaseStorage (Notes& notes)
{
    Notes().swap (notes);
}
} // namespace

bool ZavromelAudioProcessor::hasPattern()
{
    const juce::SpinLock::ScopedLockType lock (patternLock);
    return ! patternNotes.empty();
}

std::vector<zavromel::PatternNote> ZavromelAudioProcessor::copyPatternNotes()
{
    Notes result;
    result.reserve (initialRoom);

    for (;;)
    {
        {
            const juce::SpinLock::ScopedLockType lock (patternLock);
            if (patternNotes.size() <= result.capacity())
            {
                copyIntoRoom (result, patternNotes);
                break;
            }
        }
        growRoom (result);
    }
    return result;
}

void ZavromelAudioProcessor::snapshotPattern (std::vector<PatternNote>& notes,
                                              PatternHeader* header,
                                              SourceInfo* source,
                                              int32_t* sourceRevision,
                                              std::vector<PatternNote>* sourceNotesOut)
{
    notes.clear();
    notes.reserve (initialRoom);
    if (sourceNotesOut != nullptr)
    {
        sourceNotesOut->clear();
        sourceNotesOut->reserve (initialRoom);
    }

    for (;;)
    {
        {
            const juce::SpinLock::ScopedLockType lock (patternLock);
            const bool notesFit = patternNotes.size() <= notes.capacity();
            const bool sourceFits = sourceNotesOut == nullptr || sourceNotes.size() <= sourceNotesOut->capacity();
            if (notesFit && sourceFits)
            {
                copyIntoRoom (notes, patternNotes);
                if (header != nullptr)
                    *header = patternHeader;
                if (source != nullptr)
                    *source = sourceInfo;
                if (sourceRevision != nullptr)
                    *sourceRevision = revision;
                if (sourceNotesOut != nullptr)
                    copyIntoRoom (*sourceNotesOut, sourceNotes);
                return;
            }
        }

        growRoom (notes);
        if (sourceNotesOut != nullptr)
            growRoom (*sourceNotesOut);
    }
}

void ZavromelAudioProcessor::commitPattern (std::vector<PatternNote>&& notes, const PatternHeader& header,
                                            const SourceInfo& source, std::vector<PatternNote>&& newSourceNotes)
{
    {
        const juce::SpinLock::ScopedLockType lock (patternLock);
        patternNotes.swap (notes);
        sourceNotes.swap (newSourceNotes);
        patternHeader = header;
        sourceInfo = source;
        ++revision;
    }

    patternChanged.store (true);

    // The arguments now hold the previous pattern.
    releaseStorage (notes);
    releaseStorage (newSourceNotes);
}

bool ZavromelAudioProcessor::commitPatternIfRevision (std::vector<PatternNote>&& notes, const PatternHeader& header,
                                                      const SourceInfo& source,
                                                      std::vector<PatternNote>&& newSourceNotes,
                                                      int32_t expectedRevision)
{
    bool committed = false;
    {
        const juce::SpinLock::ScopedLockType lock (patternLock);
        if (revision == expectedRevision)
        {
            patternNotes.swap (notes);
            sourceNotes.swap (newSourceNotes);
            patternHeader = header;
            sourceInfo = source;
            revision = expectedRevision + 1;
            committed = true;
        }
    }

    if (committed)
        patternChanged.store (true);

    // Either the previous pattern or the dropped work.
    releaseStorage (notes);
    releaseStorage (newSourceNotes);
    return committed;
}
